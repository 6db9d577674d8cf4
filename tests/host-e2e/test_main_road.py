"""The main road on the real program, with the stand-in service: the program starts signed
out, the learner signs in through the system browser (a test browser registered as the
http(s) handler of the temporary HOME, which returns to the program as a second start), the
main window ends on the tabs; then a copied sentence and the capture shortcut open the
capture panel, a word is looked up and saved, and the stand-in holds the saved word.

The pages are driven with WebKitWebDriver in the host's automation test mode. Screenshots
of the main window and the panel are kept under build/test-artifacts/main-road/.
"""
import os
import subprocess
import unittest
from pathlib import Path

from capture_page import CLICK_PANEL_BUTTON, PANEL_TEXT, capture_page_handle, visible_main_window, visible_panel_window
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PRESENT, ROOT, WebDriver, copy, page_state, screenshot, wait_for, wait_until
from signed_in import CLICK_ENABLED, SHELL
from stand_in import made_up_word, service_request

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts" / "main-road"))
EMAIL = "ada@quillo.test"


def saved_entries(access_token: str, lemma: str) -> int:
    answer = service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{lemma}&limit=100", access_token)
    return answer["pagination"]["total"]


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class MainRoadTest(DrivenProgramWithStandInTest):
    email = EMAIL

    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        super().setUp()

    def tearDown(self):
        log = self.home.path / "fake-browser.log"
        if log.exists():
            (ARTIFACTS / "fake-browser.log").write_text(log.read_text(encoding="utf-8"), encoding="utf-8")

    def test_sign_in_capture_look_up_and_save(self):
        self.driver = WebDriver(self.home)
        main = self.driver.command("GET", "/window")

        # Signed out at start: the protected start sends the learner to the sign-in page.
        self.assertTrue(wait_for(self.driver, '[data-testid="login-screen"]'), f"no sign-in page: {page_state(self.driver)}")
        wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
        window = visible_main_window()
        if window:
            screenshot(ARTIFACTS / "sign-in.png", window)
        self.assertTrue(
            wait_until(lambda: self.driver.run(CLICK_ENABLED, '[data-testid="sign-in-main"]'), interval=0.2),
            "the sign-in button never became usable",
        )
        signed_in = wait_for(self.driver, SHELL)
        wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
        window = visible_main_window()
        if window:
            screenshot(ARTIFACTS / "main-window.png", window)
        log = self.home.path / "fake-browser.log"
        self.assertTrue(signed_in, f"the tabs never showed; browser log: {log.read_text() if log.exists() else 'none'}")
        self.assertIn("second start ended with 0", log.read_text(encoding="utf-8"))
        access_token = self.driver.run("return localStorage.getItem('quillo_access_token');")
        self.assertTrue(access_token)

        word = made_up_word()
        copy(f"  The {word} waited quietly by the harbour wall.\n")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        self.assertTrue(wait_until(visible_panel_window), "the capture panel did not show")

        panel = capture_page_handle(self.driver, main)
        self.assertTrue(panel, "no capture panel page")
        self.driver.command("POST", "/window", {"handle": panel})
        self.assertTrue(
            wait_until(lambda: "harbour" in self.driver.run(PANEL_TEXT), interval=0.2),
            f"the panel does not show the copied text: {page_state(self.driver)}",
        )
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, word), interval=0.2))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "LOOK UP"), interval=0.2))
        definition = f'The word "{word}" as it is used in this text.'
        self.assertTrue(
            wait_until(lambda: definition in self.driver.run(PANEL_TEXT), interval=0.2), "the analysis never arrived"
        )
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "SAVE TO QUILLO"), interval=0.2))
        self.assertTrue(
            wait_until(lambda: "SAVED TO QUILLO" in self.driver.run(PANEL_TEXT), interval=0.2), "the save was not confirmed"
        )
        window = visible_panel_window()
        if window:
            screenshot(ARTIFACTS / "capture-panel.png", window)
        self.assertEqual(saved_entries(access_token, word), 1)


if __name__ == "__main__":
    unittest.main()
