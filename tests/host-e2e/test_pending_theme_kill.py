"""A theme the screen promised to retry survives the program being killed the moment it says so.

On the real program, with the service's answers to preference changes lost (the stand-in drops
every PATCH /v1/preferences once it has it), the learner picks a palette in the theme sheet. The
device's storage is slow: a transaction of the test's own holds the store of pending preference
changes, so the app's write of the choice waits behind it until the save's answer is lost. As
soon as "It's applied here, and we'll send it again" shows, the program and all its web processes
are frozen and killed. Started again with the service back, the choice reaches the service.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import unittest
import uuid

from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, page_state, wait_for, wait_until
from program_kill import app_processes, kill_program, process_names
from queue_database import DATABASE_STORES, QUEUE_STORES
from signed_in import PASSWORD, SHELL, store_session
from stand_in import access_token, dev_control, service_request

PREFERENCES = "/v1/preferences"
PALETTE = "garnet"
SAVE_FAILED = "return document.querySelector('[data-testid=\"theme-save-failed\"]')?.textContent ?? null;"
# Holds the store of pending preference changes with a read-write transaction that keeps itself
# busy until the page's __releasePreferences is set: every other write to that store waits.
# Keeping it busy floods the web view's storage with requests; on a loaded machine that can
# starve the page's own requests, the choice's PATCH among them, so the hold ends by itself
# after a while: the test then sees the plain order (the lost answer, then the write), still
# checked.
HOLD_PREFERENCE_STORE = """
const request = indexedDB.open('quillo-offline');
request.onerror = () => done(String(request.error));
request.onsuccess = () => {
  const db = request.result;
  const tx = db.transaction('pending-preferences', 'readwrite');
  const store = tx.objectStore('pending-preferences');
  window.__releasePreferences = false;
  const until = performance.now() + 15000;
  const held = () => !window.__releasePreferences && performance.now() < until;
  const spin = () => { if (held()) store.get('held-by-test').onsuccess = spin; };
  spin();
  tx.oncomplete = () => db.close();
  done(true);
};
"""


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class PendingThemeKillTest(DrivenProgramWithStandInTest):
    # Tokens outlive the test, so that no refresh is needed after the restart.
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def patches_seen(self) -> int:
        return dev_control("GET", "/dev/requests").get(f"PATCH {PREFERENCES}", 0)

    def test_a_theme_promised_for_a_retry_reaches_the_service_after_a_kill(self):
        email = f"theme-{uuid.uuid4().hex[:12]}@quillo.test"
        dev_control("POST", "/dev/users", {"email": email})
        token = access_token(email, PASSWORD)
        before = service_request("GET", PREFERENCES, token)["data"].get("colorPalette")
        self.assertNotEqual(before, PALETTE)

        origin = self.start_program()
        store_session(self.driver, token)
        self.driver.navigate(f"{origin}/(protected)/profile?sheet=theme")
        self.assertTrue(wait_for(self.driver, f'[data-testid="palette-{PALETTE}"]'),
                        f"the theme sheet never showed: {page_state(self.driver)}")
        self.assertTrue(wait_until(lambda: self.driver.run_async(DATABASE_STORES) == QUEUE_STORES, PATIENCE, 0.5),
                        "the queue database was never made")

        self.add_fault({"pathPrefix": PREFERENCES, "method": "PATCH", "mode": "drop"})
        self.assertTrue(self.driver.run_async(HOLD_PREFERENCE_STORE))
        patches = self.patches_seen()
        pids = app_processes(self.home)
        self.driver.run(f"document.querySelector('[data-testid=\"palette-{PALETTE}\"]').click();")
        self.assertTrue(wait_until(lambda: self.patches_seen() > patches, PATIENCE, 0.02),
                        f"the choice was never sent: {page_state(self.driver)}")
        # While the write is held the screen must not promise a retry; a screen that does is
        # killed right there, and the restart below shows what its promise was worth.
        shown_while_held = wait_until(lambda: self.driver.run(SAVE_FAILED), 2, 0.02)
        if not shown_while_held:
            self.driver.run("window.__releasePreferences = true;")
            self.assertTrue(wait_until(lambda: self.driver.run(SAVE_FAILED), PATIENCE, 0.02),
                            f"the failed save was never told: {page_state(self.driver)}")
        shown = self.driver.run(SAVE_FAILED)
        kill_program(self.home, pids)
        print(f"killed {process_names(pids)} when the sheet said {shown!r}"
              f"{' while the write was still held' if shown_while_held else ''}")
        # The device is online and the answer was lost: whether the save was stored is unknown.
        self.assertEqual(shown, "We couldn't confirm your theme was saved. It's applied here, and we'll send it again.")
        self.end_killed_program()
        self.assertEqual(service_request("GET", PREFERENCES, token)["data"].get("colorPalette"), before)

        self.lift_faults(PREFERENCES)
        self.start_program()
        self.assertTrue(wait_for(self.driver, SHELL), f"not signed in again: {page_state(self.driver)}")
        self.assertTrue(
            wait_until(lambda: service_request("GET", PREFERENCES, token)["data"].get("colorPalette") == PALETTE, 60, 0.5),
            f"the chosen palette never reached the service: {service_request('GET', PREFERENCES, token)['data'].get('colorPalette')}",
        )


if __name__ == "__main__":
    unittest.main()
