"""The real program started while the learning service accepts every connection and never
answers: the main window shows the app's frame with its wait (never a blank window after the
splash), then the failure with Retry once the request deadline has passed (one deadline, not one
after another), and the home once the service answers again and the learner presses Retry.

The learner signed in before; the program then starts afresh while the stand-in holds every /v1/
answer far past the page's time limit, which the test shortens the way the page allows for tests,
so that the hang is seen in seconds rather than a minute. The page is driven with WebKitWebDriver
in the host's automation test mode. How long the start takes to tell the failure is the machine's
business: bench/stalled-start measures it.
"""
import json
import time
import unittest

from driven_program import DrivenProgramWithStandInTest
from harness import (BINARY, PATIENCE, PRESENT, WebDriver, distinct_colours, page_state, screenshot, visible_windows,
                     wait_for, wait_until)
from signed_in import PASSWORD
from stand_in import access_token, dev_control, service_request

EMAIL = "ada@quillo.test"
SERVICE_PREFIX = "/v1/"
# What every start reads, both pages (the main window's and the capture panel's): the
# preferences, which the gate in front of the tabs waits for, and the device's session.
START_READS = {"/v1/preferences", "/v1/sessions/current"}
# The stand-in's longest hold; the page gives up on an answer after LIMITS' deadline.
HELD_MS = 60_000
TIME_LIMITS_KEY = "@quillo/network-time-limits"
LIMITS = {"requestDeadlineMs": 8_000, "streamIdleMs": 8_000}
WAITING = '[role="status"]'
FAILED = '[data-testid="load-failed"]'
SPLASH = '[data-testid="splash"]'
RETRY = (
    "const button = [...document.querySelectorAll(arguments[0] + ' button')]"
    ".find((b) => b.textContent.trim() === 'Retry');"
    "if (button && arguments[1]) button.click(); return !!button;"
)
# Notes, by the page's clock, when the failure is first drawn.
WATCH_FAILURE = (
    "new MutationObserver(() => { window.__failedAt ??= document.querySelector(arguments[0]) ? Date.now() : undefined; })"
    ".observe(document, { subtree: true, childList: true });"
)
FAILED_AT = "return window.__failedAt;"
SHOWS_WAIT = (
    "const wait = document.querySelector(arguments[0]);"
    "return !!wait && wait.textContent.includes('Loading') && wait.getBoundingClientRect().height > 0;"
)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class StalledStartTest(DrivenProgramWithStandInTest):
    email = EMAIL
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def setUp(self):
        super().setUp()
        # The home under test, not its first-visit tour.
        service_request("PATCH", "/v1/preferences", access_token(EMAIL, PASSWORD), {"helpGuideEnabled": False})

    def home_read_behind_the_wait(self, failed_at: int) -> None:
        """The start's loads run side by side, so one deadline ends both waits: the home asks for
        its data while the gate still waits for the preferences, not once the preferences have
        run out, and no read's deadline runs out twice before the failure shows (a stall is not
        tried again behind the wait). Told by the order in which the stand-in saw the requests
        come and be given up (the page's and the stand-in's clocks are the machine's), not by
        how long that took."""
        held = dev_control("GET", "/dev/faults/held")["data"]
        start_given_up = [entry["givenUpAt"] for entry in held
                          if entry["path"] in START_READS and entry["givenUpAt"] is not None]
        home = [entry for entry in held if entry["path"] not in START_READS]
        self.assertTrue(start_given_up, f"the page gave up none of the start's reads: {held}")
        self.assertTrue(any(entry["heldAt"] < min(start_given_up) for entry in home),
                        f"the home asked nothing before the start's reads ran out: {held}")
        ran_out = [entry["path"] for entry in home if entry["givenUpAt"] is not None and entry["givenUpAt"] <= failed_at]
        self.assertEqual(sorted(ran_out), sorted(set(ran_out)),
                         f"a read ran out twice before the failure showed: {held}")

    def painted(self) -> bool:
        """Whether the main window shows more than one flat colour."""
        windows = visible_windows()
        if not windows:
            return False
        shot = self.home.path / "main.png"
        try:
            screenshot(shot, windows[0])
        except Exception:  # noqa: BLE001 (a window still mapping cannot be read yet)
            return False
        return distinct_colours(shot) > 2

    def test_a_service_that_never_answers_leaves_the_frame_with_its_wait_then_the_failure(self):
        # Signed in once; the program then starts afresh, as the learner starts it the next day.
        self.start_signed_in()
        self.driver.run("localStorage.setItem(arguments[0], arguments[1]);", TIME_LIMITS_KEY, json.dumps(LIMITS))
        self.end_driver()
        self.add_fault({"pathPrefix": SERVICE_PREFIX, "mode": "delay", "delayMs": HELD_MS})

        self.driver = WebDriver(self.home)
        self.assertTrue(wait_until(lambda: self.driver.run(SHOWS_WAIT, WAITING), PATIENCE, 0.2),
                        f"the window shows no wait while the service holds its answers: {page_state(self.driver)}")
        self.driver.run(WATCH_FAILURE, FAILED)
        self.assertTrue(wait_until(lambda: not self.driver.run(PRESENT, SPLASH), PATIENCE, 0.2), "the splash never ended")
        # After the splash the frame still holds the wait (or, on a slow machine, its end: the failure).
        self.assertTrue(self.driver.run(SHOWS_WAIT, WAITING) or wait_for(self.driver, FAILED, 0),
                        f"the window went blank after the splash: {page_state(self.driver)}")
        self.assertTrue(wait_until(self.painted, PATIENCE, 0.5), "the main window stayed blank")

        self.assertTrue(wait_for(self.driver, FAILED, PATIENCE),
                        f"the failure never showed: {page_state(self.driver)}")
        # When the page drew it, or (drawn before the watch began) when the test saw it.
        seen_at = int(time.time() * 1000)
        self.home_read_behind_the_wait(self.driver.run(FAILED_AT) or seen_at)
        self.assertTrue(wait_until(self.painted, PATIENCE, 0.5), "the main window is blank beside the failure")

        self.assertTrue(self.driver.run(RETRY, FAILED, False), f"the failure offers no Retry: {page_state(self.driver)}")
        self.lift_faults(SERVICE_PREFIX)
        # Pressed unless the screen has already tried again by itself.
        self.driver.run(RETRY, FAILED, True)
        self.assertTrue(wait_for(self.driver, '[data-testid="due-number"]', PATIENCE),
                        f"the home did not come back: {page_state(self.driver)}")


if __name__ == "__main__":
    unittest.main()
