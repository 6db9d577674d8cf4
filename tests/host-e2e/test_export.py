"""Saving from the page on the real program: `save_export_file` and downloads of generated pages.

WebKitWebDriver drives the page (the program's automation test mode) and xdotool answers
GTK's save dialog.
"""
import subprocess
import threading
import time
import unittest

from harness import UserHome, WebDriver, visible_windows, wait_until


class ExportSave(unittest.TestCase):
    def setUp(self):
        self.home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
        self.driver = WebDriver(self.home)

    def tearDown(self):
        self.driver.close()
        self.home.cleanup()

    def run_answering_dialog(self, page_action, *keys_and_texts):
        """Runs `page_action` on a thread, waits for the save dialog it opens and answers it:
        each entry is a key name, or ("type", text). Returns what `page_action` returned."""
        before = set(visible_windows(".*"))
        outcome = []
        call = threading.Thread(target=lambda: outcome.append(page_action()))
        call.start()
        deadline = time.monotonic() + 15
        while not set(visible_windows(".*")) - before:
            self.assertLess(time.monotonic(), deadline, "no save dialog appeared")
            time.sleep(0.1)
        time.sleep(0.5)  # the dialog takes its focus once mapped
        dialog = sorted(set(visible_windows(".*")) - before)[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=True)
        for entry in keys_and_texts:
            if isinstance(entry, tuple):
                subprocess.run(["xdotool", "type", "--delay", "5", entry[1]], check=True)
            else:
                subprocess.run(["xdotool", "key", "--clearmodifiers", entry], check=True)
        call.join(30)
        self.assertFalse(call.is_alive(), "the page's call did not settle")
        return outcome[0]

    def save_answering_dialog_with(self, suggested_name, contents, *keys_and_texts):
        return self.run_answering_dialog(
            lambda: self.driver.invoke("save_export_file", {"suggestedName": suggested_name, "contents": contents}),
            *keys_and_texts)

    def test_writes_the_chosen_file_byte_for_byte(self):
        target = self.home.path / "chosen.csv"
        contents = "word,context\r\nl\u00e9ger,\"un mot\"\n\tfin"
        outcome = self.save_answering_dialog_with("quillo-export-1700000000000.csv", contents,
                                                  "ctrl+a", ("type", str(target)), "Return")
        self.assertEqual(outcome, ["ok", True])
        self.assertEqual(target.read_bytes(), contents.encode("utf-8"))

    def test_escape_answers_false_and_writes_nothing(self):
        outcome = self.save_answering_dialog_with("quillo-export-1.json", "[]", "Escape")
        self.assertEqual(outcome, ["ok", False])
        self.assertEqual(list(self.home.path.rglob("quillo-export-1.json")), [])

    def test_a_page_download_is_saved_where_the_learner_says_under_a_safe_name(self):
        start_download = """
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob(['<h1>At the caf\u00e9</h1>'], {type: 'text/html'}));
            link.download = '../../At the caf\u00e9.html';
            document.body.appendChild(link);
            link.click();
            done(true);"""
        # The dialog's name field holds the offered name: put the folder in front of it.
        self.run_answering_dialog(lambda: self.driver.run_async(start_download),
                                  "Home", ("type", f"{self.home.path}/"), "Return")
        saved = self.home.path / "At the caf\u00e9.html"
        self.assertTrue(wait_until(saved.exists, 10), sorted(p.name for p in self.home.path.iterdir()))
        self.assertTrue(wait_until(lambda: saved.read_text(encoding="utf-8") == "<h1>At the caf\u00e9</h1>", 5))


if __name__ == "__main__":
    unittest.main()
