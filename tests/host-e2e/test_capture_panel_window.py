"""The capture panel's window on the real program: it follows the height of what its page
shows, in either direction, when the learner goes from a looked-up word back to the words,
and nothing of the earlier view stays visible below the content.

The learner signs in through the test browser; the panel's page is driven with WebKitWebDriver
and screenshots of the panel are kept under build/test-artifacts/.
"""
import os
import unittest
from pathlib import Path

from capture_page import CLICK_PANEL_BUTTON, PANEL_TEXT, geometry, open_capture_page, press, visible_panel_window
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, ROOT, copy, screenshot, visible_pixels_from_row, wait_until

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))
PANEL_BOTTOM = (
    "const panel = document.querySelector('[data-testid=\"capture-panel\"]');"
    "return panel ? Math.ceil(panel.getBoundingClientRect().bottom) : 0;"
)
# The window is the content's height and a small margin the page adds (the page asks for whole pixels).
FIT = 4


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class PanelWindowFollowsTheView(DrivenProgramWithStandInTest):
    email = "ada@quillo.test"

    def setUp(self):
        super().setUp()
        self.start_signed_in()
        open_capture_page(self.driver)

    def fitted(self, window: str) -> bool:
        bottom = self.driver.run(PANEL_BOTTOM)
        return bool(bottom) and 0 <= geometry("-id", window)[3] - bottom <= FIT

    def test_look_up_then_back_fits_the_window_to_the_words_and_shows_nothing_below_them(self):
        copy("The harbour wall was quiet at dawn.")
        press("ctrl+shift+v")
        window = wait_until(visible_panel_window)
        self.assertIsNotNone(window, "the capture panel is not visible")
        self.assertTrue(wait_until(lambda: "harbour" in self.driver.run(PANEL_TEXT), interval=0.2))
        self.assertTrue(wait_until(lambda: self.fitted(window)), "the panel never fitted the words")
        words_height = geometry("-id", window)[3]

        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "harbour"), interval=0.2))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "LOOK UP"), interval=0.2))
        self.assertTrue(wait_until(lambda: "SAVE TO QUILLO" in self.driver.run(PANEL_TEXT), interval=0.2),
                        "the analysis never arrived")
        self.assertTrue(wait_until(lambda: self.fitted(window) and geometry("-id", window)[3] > words_height + 40),
                        f"the panel did not grow to the result: {geometry('-id', window)[3]} px")
        result_height = geometry("-id", window)[3]

        self.assertTrue(self.driver.run(CLICK_PANEL_BUTTON, "Back"))
        self.assertTrue(wait_until(lambda: "LOOK UP" in self.driver.run(PANEL_TEXT), interval=0.2))
        self.assertTrue(wait_until(lambda: self.fitted(window), interval=0.2),
                        f"after Back the window stayed {geometry('-id', window)[3]} px for content of "
                        f"{self.driver.run(PANEL_BOTTOM)} px (the result's was {result_height})")

        # Nothing of the result stays below the words: WebKit keeps earlier frames where a page
        # turns transparent without a new size, so the window must have followed.
        bottom = self.driver.run(PANEL_BOTTOM)
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        shot = ARTIFACTS / "capture-panel-after-back.png"

        def visible_below_words():
            screenshot(shot, window)
            return visible_pixels_from_row(shot, bottom + 1)

        self.assertTrue(wait_until(lambda: visible_below_words() == 0, PATIENCE, interval=0.5),
                        f"{shot}: {visible_below_words()} pixels below the words ({bottom} px) are not transparent")


if __name__ == "__main__":
    unittest.main()
