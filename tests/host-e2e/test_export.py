"""Saving from the page on the real program: `save_export_file` and downloads of generated pages.

WebKitWebDriver drives the page (the program's automation test mode); the test reads and fills
the save dialog's name field over AT-SPI and answers the dialog with xdotool.
"""
import unittest

from driven_program import DrivenProgramTest
from harness import WebDriver, answer_save_dialog, wait_until


class ExportSave(DrivenProgramTest):
    accessible = True

    def setUp(self):
        super().setUp()
        self.driver = WebDriver(self.home)

    def save_answering_dialog_with(self, suggested_name, contents, *keys_and_texts):
        return answer_save_dialog(
            self.home, lambda: self.driver.invoke("save_export_file", {"suggestedName": suggested_name, "contents": contents}),
            *keys_and_texts)

    def test_writes_the_chosen_file_byte_for_byte(self):
        target = self.home.path / "chosen.csv"
        contents = "word,context\r\nl\u00e9ger,\"un mot\"\n\tfin"
        outcome = self.save_answering_dialog_with("quillo-export-1700000000000.csv", contents,
                                                  ("expect", "quillo-export-1700000000000.csv"), ("fill", str(target)),
                                                  ("expect", str(target)), "Return")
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
        # The dialog's name field offers the safe name; the learner then names another folder
        # than the one the dialog opened on, with that name.
        folder = self.home.path / "chosen"
        folder.mkdir()
        answer_save_dialog(self.home, lambda: self.driver.run_async(start_download),
                           ("expect", "At the caf\u00e9.html"), ("fill", f"{folder}/At the caf\u00e9.html"),
                           ("expect", f"{folder}/At the caf\u00e9.html"), "Return")
        saved = folder / "At the caf\u00e9.html"
        self.assertTrue(wait_until(saved.exists), sorted(str(p) for p in self.home.path.rglob('*') if 'cache' not in p.parts))
        self.assertTrue(wait_until(lambda: saved.read_text(encoding="utf-8") == "<h1>At the caf\u00e9</h1>"))


if __name__ == "__main__":
    unittest.main()
