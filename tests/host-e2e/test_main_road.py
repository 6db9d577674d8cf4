"""The main road on the real program, with the stand-in service: the program starts signed
out, the learner signs in through the system browser (a test browser registered as the
http(s) handler of the temporary HOME, which returns to the program as a second start), the
main window ends on the tabs; then a copied sentence and the capture shortcut open the
capture panel, a word is looked up and saved, and the stand-in holds the saved word.

The pages are driven with WebKitWebDriver in the host's automation test mode. Screenshots
of the main window and the panel are kept under build/test-artifacts/main-road/.
"""
import json
import os
import secrets
import string
import subprocess
import unittest
from pathlib import Path

from capture_page import visible_main_window, visible_panel_window
from harness import BINARY, PATIENCE, ROOT, UserHome, WebDriver, copy, screenshot, wait_until
from signed_in import CLICK_ENABLED, PRESENT, register_test_browser
from stand_in import StandIn, service_request

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts" / "main-road"))
EMAIL = "ada@quillo.test"
PASSWORD = "quillo-test"


def made_up_word() -> str:
    """A word the stand-in has never stored, so that the check counts this run's save only."""
    return "zy" + "".join(secrets.choice(string.ascii_lowercase) for _ in range(8))


def saved_entries(access_token: str, lemma: str) -> int:
    answer = service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{lemma}&limit=100", access_token)
    return answer["pagination"]["total"]


# Page-side helpers, run through WebDriver.
CLICK_BUTTON_NAMED = (
    "const root = document.querySelector('[data-testid=\"capture-panel\"]');"
    "const button = root && [...root.querySelectorAll('button')].find("
    "  (b) => (b.getAttribute('aria-label') || b.textContent || '').trim() === arguments[0]);"
    "if (!button || button.disabled) return false; button.click(); return true;"
)
PANEL_TEXT = "const root = document.querySelector('[data-testid=\"capture-panel\"]'); return root ? root.textContent : '';"


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class MainRoadTest(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.service = StandIn()
        self.home = UserHome(
            QUILLO_AUTOMATION_TEST_MODE="1",
            QUILLO_BINARY=str(BINARY),
            QUILLO_TEST_LOGIN_EMAIL=EMAIL,
            QUILLO_TEST_LOGIN_PASSWORD=PASSWORD,
        )
        register_test_browser(self.home)
        self.driver = None

    def tearDown(self):
        log = self.home.path / "fake-browser.log"
        if log.exists():
            (ARTIFACTS / "fake-browser.log").write_text(log.read_text(encoding="utf-8"), encoding="utf-8")
        if self.driver:
            self.driver.close()
        self.home.cleanup()
        self.service.stop()

    def wait_for(self, selector: str, timeout: float = PATIENCE) -> bool:
        return bool(wait_until(lambda: self.driver.run(PRESENT, selector), timeout, 0.2))

    def page_state(self) -> str:
        """Where the current page is and what it shows, for a failure message."""
        return json.dumps(self.driver.run("return [location.href, (document.body.innerText || '').slice(0, 300)];"))

    def test_sign_in_capture_look_up_and_save(self):
        self.driver = WebDriver(self.home)
        main = self.driver.command("GET", "/window")

        # Signed out at start: the protected start sends the learner to the sign-in page.
        self.assertTrue(self.wait_for('[data-testid="login-screen"]'), f"no sign-in page: {self.page_state()}")
        wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
        window = visible_main_window()
        if window:
            screenshot(ARTIFACTS / "sign-in.png", window)
        self.assertTrue(
            wait_until(lambda: self.driver.run(CLICK_ENABLED, '[data-testid="sign-in-main"]'), interval=0.2),
            "the sign-in button never became usable",
        )
        signed_in = self.wait_for('[data-testid="protected-shell"]')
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

        others = wait_until(lambda: [h for h in self.driver.command("GET", "/window/handles") if h != main])
        self.assertTrue(others, "no capture panel page")
        self.driver.command("POST", "/window", {"handle": others[0]})
        self.assertTrue(
            wait_until(lambda: "harbour" in self.driver.run(PANEL_TEXT), interval=0.2),
            f"the panel does not show the copied text: {self.page_state()}",
        )
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_BUTTON_NAMED, word), interval=0.2))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_BUTTON_NAMED, "LOOK UP"), interval=0.2))
        definition = f'The word "{word}" as it is used in this text.'
        self.assertTrue(
            wait_until(lambda: definition in self.driver.run(PANEL_TEXT), interval=0.2), "the analysis never arrived"
        )
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_BUTTON_NAMED, "SAVE TO QUILLO"), interval=0.2))
        self.assertTrue(
            wait_until(lambda: "SAVED TO QUILLO" in self.driver.run(PANEL_TEXT), interval=0.2), "the save was not confirmed"
        )
        window = visible_panel_window()
        if window:
            screenshot(ARTIFACTS / "capture-panel.png", window)
        self.assertEqual(saved_entries(access_token, word), 1)


if __name__ == "__main__":
    unittest.main()
