"""The onboarding on the real program, with the stand-in service: a fresh sign-in of the test
learner who has not been through the onboarding lands on it, every step is answered in the
main window at its minimum size, and the learner reaches the tabs with the answers stored.

Screenshots of every step are kept under build/test-artifacts/onboarding-host/.
"""
import os
import subprocess
import unittest
from pathlib import Path

from capture_page import visible_main_window
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, PRESENT, ROOT, WebDriver, page_state, screenshot, visible_windows, wait_until
from signed_in import PASSWORD, SHELL
from stand_in import access_token, service_request

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts" / "onboarding-host"))
EMAIL = "new@quillo.test"
MIN_WIDTH, MIN_HEIGHT = 1024, 700

STEP = "const el = document.querySelector('[data-testid=\"onboarding-step\"]'); return el ? el.dataset.step : null;"
CLICK_NEXT = (
    "const el = document.querySelector('[data-testid=\"onboarding-next\"]');"
    "if (!el || el.disabled) return false; el.click(); return true;"
)
# Cards are checkboxes named by their label (and meta); pick the first whose name starts so.
CLICK_CARD = (
    "const card = [...document.querySelectorAll('[role=\"checkbox\"]')].find("
    "  (el) => (el.getAttribute('aria-label') || el.textContent || '').startsWith(arguments[0]));"
    "if (!card || card.getAttribute('aria-disabled') === 'true') return false; card.click(); return true;"
)
CLICK_BUTTON_TEXT = (
    "const button = [...document.querySelectorAll('button')].find((el) => el.textContent.trim() === arguments[0]);"
    "if (!button || button.disabled) return false; button.click(); return true;"
)
CLICK_TEST_ID = (
    "const el = document.querySelector(`[data-testid=\"${arguments[0]}\"]`);"
    "if (!el || el.disabled) return false; el.click(); return true;"
)
# React listens for input events; the value must go through the element's own setter.
TYPE_INTO = (
    "const input = document.querySelector(arguments[0]); if (!input) return false;"
    "Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);"
    "input.dispatchEvent(new Event('input', { bubbles: true })); return true;"
)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class OnboardingTest(DrivenProgramWithStandInTest):
    email = EMAIL

    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        super().setUp()
        self.home.env.update(LANG="en_GB.UTF-8", LANGUAGE="en_GB", TZ="Europe/Berlin")
        self.window = None

    def page_state(self) -> str:
        return page_state(self.driver, 400)

    def act(self, script: str, *args, timeout: float = PATIENCE) -> None:
        self.assertTrue(wait_until(lambda: self.driver.run(script, *args), timeout, 0.2), f"{args}: {self.page_state()}")

    def at_step(self, index: int) -> None:
        self.assertTrue(
            wait_until(lambda: self.driver.run(STEP) == str(index), interval=0.2), f"not at step {index}: {self.page_state()}"
        )

    def picture(self, name: str) -> None:
        # Let the card transitions settle before the picture.
        wait_until(lambda: False, 0.4)
        screenshot(ARTIFACTS / f"{name}.png", self.window)

    def test_fresh_sign_in_goes_through_the_onboarding_to_the_tabs(self):
        self.driver = WebDriver(self.home)
        self.assertTrue(wait_until(lambda: self.driver.run(PRESENT, '[data-testid="login-screen"]'), interval=0.2))
        self.window = visible_main_window()
        self.assertTrue(self.window, "no main window")
        subprocess.run(["xdotool", "windowsize", self.window, str(MIN_WIDTH), str(MIN_HEIGHT)], check=True)
        wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
        self.act(CLICK_TEST_ID, "sign-in-main")

        self.assertTrue(
            wait_until(lambda: self.driver.run(PRESENT, '[data-testid="onboarding-step"]'), interval=0.2),
            f"the onboarding never showed: {self.page_state()}",
        )
        self.assertTrue(self.driver.run("return location.pathname;").endswith("/onboarding"))
        self.assertEqual(self.driver.run("return [innerWidth, innerHeight];"), [MIN_WIDTH, MIN_HEIGHT])

        self.at_step(0)
        # The device's region (en_GB) preselects the country; the picker changes it.
        self.act(CLICK_CARD, "United Kingdom")
        self.act(TYPE_INTO, '[data-testid="country-picker"] input', "germ")
        self.act(CLICK_CARD, "Germany, DE")
        self.assertTrue(wait_until(lambda: not self.driver.run(PRESENT, '[data-testid="country-picker"]'), interval=0.2))
        self.picture("0-country")
        self.act(CLICK_NEXT)

        self.at_step(1)
        self.act(CLICK_CARD, "German")
        self.picture("1-language")
        self.act(CLICK_NEXT)

        self.at_step(2)
        self.act(CLICK_CARD, "English")
        self.picture("2-target-language")
        self.act(CLICK_NEXT)

        self.at_step(3)
        self.act(CLICK_CARD, "Reading")
        self.act(CLICK_CARD, "An exam")
        self.act(TYPE_INTO, 'input[aria-label="WHICH EXAM?"]', "TOEFL")
        self.picture("3-purpose")
        self.act(CLICK_NEXT)

        self.at_step(4)
        self.act(CLICK_CARD, "A2")
        self.act(CLICK_BUTTON_TEXT, "I understand, and I'd like to continue")
        self.picture("4-level")
        self.act(CLICK_NEXT)

        self.at_step(5)
        self.act(CLICK_CARD, "Technology")
        self.act(CLICK_CARD, "Science")
        self.picture("5-interests")
        self.act(CLICK_NEXT)

        self.at_step(6)
        self.act(CLICK_CARD, "5 words")
        self.picture("6-rhythm")
        self.act(CLICK_NEXT)

        self.at_step(7)
        self.act(CLICK_TEST_ID, "palette-alpine")
        self.picture("7-colour")
        self.act(CLICK_NEXT)

        self.assertTrue(
            wait_until(lambda: self.driver.run(PRESENT, SHELL), interval=0.2),
            f"the tabs never showed: {self.page_state()}",
        )
        # The tip arrives as the host's message dialog; it is closed like a learner would.
        dialog = wait_until(lambda: visible_windows("^A tip before you start$"))
        self.assertTrue(dialog, "the tip was not shown")
        screenshot(ARTIFACTS / "8-tip.png")
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog[0]], check=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
        self.assertTrue(wait_until(lambda: not visible_windows("^A tip before you start$")))
        self.picture("9-tabs")

        preferences = service_request("GET", "/v1/preferences", access_token(EMAIL, PASSWORD))["data"]
        self.assertTrue(preferences["onboardingCompletedAt"])
        self.assertEqual(
            {key: preferences.get(key) for key in ("nativeLanguage", "targetLanguage", "colorPalette", "dailyGoalWords")},
            {"nativeLanguage": "de", "targetLanguage": "en", "colorPalette": "alpine", "dailyGoalWords": 5},
        )


if __name__ == "__main__":
    unittest.main()
