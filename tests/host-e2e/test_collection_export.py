"""Exporting CSV from the collection on the real program: the learner selects two words in the
vocabulary tab, exports them as CSV, and the host's save dialog (answered by the test) writes
the file byte for byte as the page built it from the stand-in's words.

The page is driven with WebKitWebDriver in the host's automation test mode, signed in with a
token the test gets from the stand-in over HTTP.
"""
import re
import unittest

from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PRESENT, answer_save_dialog, wait_for, wait_until
from signed_in import PASSWORD, store_session
from stand_in import access_token, service_request

EMAIL = "collector@quillo.test"

CLICK = "const el = document.querySelector(arguments[0]); if (!el || el.disabled) return false; el.click(); return true;"
CLICK_NTH = (
    "const el = document.querySelectorAll(arguments[0])[arguments[1]];"
    "if (!el || el.disabled) return false; el.click(); return true;"
)
FORMULA_START = ("=", "+", "-", "@", "\t", "\r")


def csv_field(value: str) -> str:
    """RFC 4180, with formula-like fields kept as text by a leading apostrophe."""
    if value.startswith(FORMULA_START):
        return "\"'" + value.replace('"', '""') + '"'
    if any(char in value for char in '",\n\r'):
        return '"' + value.replace('"', '""') + '"'
    return value


def expected_csv(entries) -> bytes:
    lines = [["Word", "Definition", "Context", "CEFR Level", "Example"]]
    for entry in entries:
        word = entry["vocabulary"]
        # The generated words' contexts have no labels, so the tag itself is shown.
        lines.append([word["lemma"], word["definition"], word["context"], word["cefrLevel"].upper(), word.get("sourceText", "")])
    return "\n".join(",".join(csv_field(field) for field in line) for line in lines).encode("utf-8")


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class CollectionExportTest(DrivenProgramWithStandInTest):
    accessible = True

    def test_csv_of_two_selected_words_is_written_through_the_save_dialog(self):
        token = access_token(EMAIL, PASSWORD)
        newest = service_request("GET", "/v1/user-vocabularies?page=1&limit=2", token)["data"]
        origin = self.start_program()
        store_session(self.driver, token)
        self.driver.navigate(f"{origin}/vocabularys")
        self.assertTrue(wait_for(self.driver, "[data-row-id]"), "the word list never showed")

        for index in (0, 1):
            self.assertTrue(self.driver.run(CLICK_NTH, '[data-testid="word-list"] [data-row-id] [data-testid="row-check"]', index))
        self.assertTrue(wait_until(lambda: self.driver.run(
            "return document.querySelector('[data-testid=\"selection-count\"]')?.textContent;") == "2 items selected", interval=0.2))
        # DONE, SELECT ALL, EXPORT, DELETE
        self.assertTrue(self.driver.run(CLICK_NTH, '[data-testid="selection-bar"] button', 2))
        self.assertTrue(wait_for(self.driver, '[data-export-format="csv"]'))

        target = self.home.path / "two words.csv"
        answer_save_dialog(self.home, lambda: self.driver.run(CLICK, '[data-export-format="csv"]'),
                           ("expect", re.compile(r"quillo-export-\d+\.csv")), ("fill", str(target)),
                           ("expect", str(target)), "Return")
        self.assertTrue(wait_until(target.exists), sorted(p.name for p in self.home.path.iterdir()))
        self.assertTrue(wait_until(lambda: target.read_bytes() == expected_csv(newest)),
                        f"{target.read_bytes()!r} != {expected_csv(newest)!r}")
        # The sheet closes once the host has the file.
        self.assertTrue(wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="bottom-sheet"][data-open="true"]'), interval=0.2))


if __name__ == "__main__":
    unittest.main()
