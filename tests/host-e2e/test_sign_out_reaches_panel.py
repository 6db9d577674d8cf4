"""A sign-out in the main window reaches the capture panel's page: it acts no more for the learner
who left, keeps their word for them and shows nothing of theirs.

On the real program, learner A saves a word in the capture panel while the service refuses
saves, so it waits on the device ("PENDING SYNC"). In the main window A signs out with "Sign out
now" (answering the host's native questions), learner B signs in through the test browser and the
service takes saves again. B has a theme choice of their own waiting on the device that the
service keeps refusing, so every page's queue goes on retrying for B: once the panel's page has
been sending it for 60 s by its own clock (its fourth retry, 75 s after the first replay), no
request in A's name has reached the stand-in since the sign-out, A's word is still queued for A, and the
panel shows neither A's text nor "PENDING SYNC".

The pages are driven with WebKitWebDriver in the host's automation test mode; the dialogs'
buttons are pressed over AT-SPI.
"""
import subprocess
import unittest

from capture_page import CLICK_PANEL_BUTTON, PANEL_TEXT, look_up_captured_word, open_capture_page
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, HERE, PATIENCE, origin, page_state, visible_windows, wait_for, wait_until
from queue_database import QUEUED_WORDS
from signed_in import PASSWORD, sign_in
from stand_in import access_token, dev_control, learner_id, made_up_word, service_request

SAVES = "/v1/vocabularies"
PREFERENCES = "/v1/preferences"
B_EMAIL = "talk@quillo.test"
# How long the panel's page goes on retrying for B, by its own clock, before the test looks: the
# queue's growing pause (5, 10, 20, 40 s) reaches past it at the fourth retry.
RETRIED = 60
LOGIN_SCREEN = '[data-testid="login-screen"]'

# Leaves a theme choice of a learner on the device that the service has not stored yet, as an
# earlier sign-in of theirs here would have.
LEAVE_PREFERENCE = """
const learner = arguments[0];
const request = indexedDB.open('quillo-offline');
request.onerror = () => done(String(request.error));
request.onsuccess = () => {
  const db = request.result;
  const tx = db.transaction('pending-preferences', 'readwrite');
  tx.objectStore('pending-preferences').put({ colorPalette: 'garnet' }, learner);
  tx.oncomplete = () => { db.close(); done(true); };
  tx.onerror = () => { db.close(); done(String(tx.error)); };
};
"""
# Records what this page sends (method, path, Authorization, when by the page's clock in ms),
# passing every request on unchanged.
RECORD_SENDS = """
window.__sends = [];
const send = window.fetch;
window.fetch = function (input, init) {
  const url = new URL(typeof input === 'string' ? input : input.url, location.href);
  const authorization = new Headers(init && init.headers).get('Authorization') || '';
  window.__sends.push([(init && init.method) || 'GET', url.pathname, authorization, performance.now()]);
  return send.apply(this, arguments);
};
"""
SENDS = "return window.__sends;"
CLICK_SIGN_OUT = (
    "const button = [...document.querySelectorAll('button')]"
    "  .find((b) => (b.textContent || '').trim().toUpperCase() === 'SIGN OUT');"
    "if (!button || button.disabled) return false; button.click(); return true;"
)


def learner_of(authorization: str) -> str | None:
    return learner_id(authorization.removeprefix("Bearer ")) if authorization.startswith("Bearer ") else None


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class SignOutReachesPanelTest(DrivenProgramWithStandInTest):
    email = "ada@quillo.test"
    # The dialogs' buttons are pressed as assistive technology presses them.
    accessible = True
    # No refresh in the middle: every request in a learner's name carries the token of their sign-in.
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def switch_to(self, handle: str) -> None:
        self.driver.command("POST", "/window", {"handle": handle})

    def answer_dialog(self, title: str, button: str) -> None:
        """Presses `button` in the host's question titled `title`, once it is shown."""
        self.assertTrue(wait_until(lambda: visible_windows(f"^{title}$")), f"no question {title!r}")
        pressed = wait_until(lambda: subprocess.run(
            ["/usr/bin/python3", str(HERE / "press_button.py"), button, *map(str, self.home.processes())],
            timeout=PATIENCE, check=False).returncode == 0, interval=0.5)
        self.assertTrue(pressed, f"no button {button!r} in the question {title!r}")
        self.assertTrue(wait_until(lambda: not visible_windows(f"^{title}$")), f"the question {title!r} stayed")

    def test_a_sign_out_in_the_main_window_stops_the_panel_acting_for_that_learner(self):
        self.start_signed_in()
        ada = learner_id(self.driver.run("return localStorage.getItem('quillo_access_token');"))
        bo = learner_id(access_token(B_EMAIL, PASSWORD))

        main = open_capture_page(self.driver)
        panel = self.driver.command("GET", "/window")
        word = made_up_word()
        look_up_captured_word(self.driver, f"The {word} rested on the window sill.", word)

        self.add_fault({"pathPrefix": SAVES, "method": "POST", "mode": "error", "status": 503})
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "SAVE TO QUILLO"), interval=0.2))
        self.assertTrue(wait_until(lambda: "PENDING SYNC" in self.driver.run(PANEL_TEXT), interval=0.2),
                        f"the save was not queued: {page_state(self.driver)}")
        self.assertTrue(wait_until(lambda: self.driver.run_async(QUEUED_WORDS) == [[ada, word]], interval=0.2),
                        f"the word is not queued for its learner: {self.driver.run_async(QUEUED_WORDS)}")
        self.assertIs(self.driver.run_async(LEAVE_PREFERENCE, bo), True)
        self.driver.run(RECORD_SENDS)

        # In the main window A signs out at once, leaving the word on the device.
        self.switch_to(main)
        self.driver.navigate(f"{origin(self.driver)}/(protected)/profile")
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_SIGN_OUT), interval=0.2),
                        f"no sign-out button: {page_state(self.driver)}")
        self.answer_dialog("Sign Out", "Sign Out")
        self.answer_dialog("Not sent yet", "Sign out now")
        self.assertTrue(wait_for(self.driver, LOGIN_SCREEN), f"not signed out: {page_state(self.driver)}")
        in_adas_name = dev_control("GET", f"/dev/requests?learner={ada}")

        # The panel's page hears of it by itself and drops what it showed of A.
        self.switch_to(panel)
        self.assertTrue(
            wait_until(lambda: not any(text in self.driver.run(PANEL_TEXT) for text in (word, "PENDING SYNC")), interval=0.2),
            f"the panel still shows A's capture: {self.driver.run(PANEL_TEXT)[:300]}")

        self.add_fault({"pathPrefix": PREFERENCES, "method": "PATCH", "mode": "error", "status": 503})
        (self.home.path / "test-login-email").write_text(B_EMAIL, encoding="utf-8")
        self.switch_to(main)
        sign_in(self.driver, self.home)
        self.lift_faults(SAVES)

        # The panel's page replays for B now; B's theme keeps being refused, so it keeps retrying.
        self.switch_to(panel)

        def retried_for_bo() -> float:
            """How long, by the page's clock, the panel's page has been sending B's theme (in seconds)."""
            times = [at for method, path, authorization, at in self.driver.run(SENDS)
                     if (method, path) == ("PATCH", PREFERENCES) and learner_of(authorization) == bo]
            return (times[-1] - times[0]) / 1000 if times else -1

        def any_in_adas_name() -> bool:
            return dev_control("GET", f"/dev/requests?learner={ada}") != in_adas_name

        wait_until(lambda: retried_for_bo() >= RETRIED or any_in_adas_name(), PATIENCE + RETRIED, 0.5)
        self.assertEqual(dev_control("GET", f"/dev/requests?learner={ada}"), in_adas_name,
                         "a request in A's name reached the service after A signed out")
        self.assertGreaterEqual(retried_for_bo(), RETRIED, f"the panel's page did not retry for B: {self.driver.run(SENDS)}")
        self.assertTrue(dev_control("GET", f"/dev/requests?learner={bo}").get(f"PATCH {PREFERENCES}"))
        self.assertEqual(self.driver.run_async(QUEUED_WORDS), [[ada, word]])
        shown = self.driver.run(PANEL_TEXT)
        self.assertFalse(word in shown or "PENDING SYNC" in shown, f"the panel shows A's capture again: {shown[:300]}")
        for email in (self.email, B_EMAIL):
            stored = service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{word}&limit=100", access_token(email, PASSWORD))
            self.assertEqual(stored["data"], [], f"A's word reached {email}'s account")


if __name__ == "__main__":
    unittest.main()
