"""The home tour on the real program when the home tab's answers come late: the tab's pieces
wait hidden off to their side for the data, then slide in while the tour is already up. The
first step must end up ringing the overview card where it rests, not where it waited.

A screenshot of the main window with the first step is kept under build/test-artifacts/home-tour/.
"""
import os
import unittest
from pathlib import Path

from capture_page import visible_main_window
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, ROOT, screenshot, wait_for, wait_until
from signed_in import PASSWORD
from stand_in import access_token, service_request

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts" / "home-tour"))
EMAIL = "ada@quillo.test"
# The home tab's own reads: its pieces hold back until these have answered.
LATE_PATHS = ("/v1/user-vocabularies", "/v1/exercises/stats", "/v1/motivations")
LATE_MS = 2500

# The ring and its target in window coordinates; the ring is the hole, 4 wider on every side.
# The ring's own place is read, not its pulsing picture (the pulse scales it by up to 6 %).
RING_AND_TARGET = (
    "const ring = document.querySelector('[data-testid=\"spotlight-ring\"]');"
    "const target = document.querySelector('[data-tour-target=\"overview\"]');"
    "if (!ring || !target) return null;"
    "const overlay = ring.parentElement.getBoundingClientRect();"
    "const t = target.getBoundingClientRect();"
    "return [[overlay.left + ring.offsetLeft, overlay.top + ring.offsetTop, ring.offsetWidth, ring.offsetHeight],"
    "        [t.left, t.top, t.width, t.height], innerWidth];"
)


def rings_target(answer) -> bool:
    """The ring sits around the target, and the target is inside the window."""
    if not answer:
        return False
    (rx, ry, rw, rh), (tx, ty, tw, th), width = answer
    if tx < 0 or tx + tw > width:
        return False
    return max(abs(rx + 4 - tx), abs(ry + 4 - ty), abs(rw - 8 - tw), abs(rh - 8 - th)) <= 1


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class HomeTourTest(DrivenProgramWithStandInTest):
    email = EMAIL

    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        super().setUp()
        token = access_token(EMAIL, PASSWORD)
        service_request("PATCH", "/v1/preferences", token, {"completedTours": [], "helpGuideEnabled": True})

    def test_first_step_rings_the_overview_card_after_late_answers(self):
        for prefix in LATE_PATHS:
            self.add_fault({"pathPrefix": prefix, "mode": "delay", "delayMs": LATE_MS})
        self.start_signed_in()
        self.assertTrue(
            wait_for(self.driver, '[data-testid="spotlight-tour"][data-step="overview"]'), "the home tour did not start"
        )
        settled = wait_until(lambda: rings_target(self.driver.run(RING_AND_TARGET)), PATIENCE, 0.2)
        window = visible_main_window()
        if window:
            screenshot(ARTIFACTS / "first-step.png", window)
        self.assertTrue(settled, f"ring and target: {self.driver.run(RING_AND_TARGET)}")


if __name__ == "__main__":
    unittest.main()
