"""`save_export_file` on the real program: the page calls it, the learner answers the save dialog.

WebKitWebDriver drives the page (the program's automation test mode) and xdotool answers
GTK's save dialog.
"""
import subprocess
import threading
import time
import unittest

from harness import UserHome, WebDriver, visible_windows


class ExportSave(unittest.TestCase):
    def setUp(self):
        self.home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
        self.driver = WebDriver(self.home)

    def tearDown(self):
        self.driver.close()
        self.home.cleanup()

    def save_answering_dialog_with(self, suggested_name, contents, key, typed=None):
        """Calls the command from the page, answers the dialog that opens, and returns the page's outcome."""
        before = set(visible_windows(".*"))
        outcome = []
        call = threading.Thread(target=lambda: outcome.append(
            self.driver.invoke("save_export_file", {"suggestedName": suggested_name, "contents": contents})))
        call.start()
        deadline = time.monotonic() + 15
        while not set(visible_windows(".*")) - before:
            self.assertLess(time.monotonic(), deadline, "no save dialog appeared")
            time.sleep(0.1)
        time.sleep(0.5)  # the dialog takes its focus once mapped
        dialog = sorted(set(visible_windows(".*")) - before)[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=True)
        if typed is not None:
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
            subprocess.run(["xdotool", "type", "--delay", "5", typed], check=True)
        subprocess.run(["xdotool", "key", key], check=True)
        call.join(30)
        self.assertFalse(call.is_alive(), "the page's call did not settle")
        return outcome[0]

    def test_writes_the_chosen_file_byte_for_byte(self):
        target = self.home.path / "chosen.csv"
        contents = "word,context\r\nl\u00e9ger,\"un mot\"\n\tfin"
        outcome = self.save_answering_dialog_with("quillo-export-1700000000000.csv", contents, "Return",
                                                  typed=str(target))
        self.assertEqual(outcome, ["ok", True])
        self.assertEqual(target.read_bytes(), contents.encode("utf-8"))

    def test_escape_answers_false_and_writes_nothing(self):
        outcome = self.save_answering_dialog_with("quillo-export-1.json", "[]", "Escape")
        self.assertEqual(outcome, ["ok", False])
        self.assertEqual(list(self.home.path.rglob("quillo-export-1.json")), [])


if __name__ == "__main__":
    unittest.main()
