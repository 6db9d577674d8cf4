"""A program killed while a session refresh is on its way keeps the learner signed in, and a
restart whose stored session the provider then refuses ends in the sign-in screen.

On the real program the learner brief@ (access tokens of 8 s, refresh tokens that rotate) is signed
in. Once the access token has run out, the page refreshes: the provider exchanges the refresh token,
and its answer is held in the page (the page's fetch passes the request on and never hands the
answer back), so the program still holds the token just exchanged. Both pages (the main window's and
the capture panel's) share the session, and either may be the one that refreshes: the answers are
held in both. The program and all its web processes are frozen and killed right then. Started again,
it presents that token once more; the provider takes it within its reuse grace, and the learner
stays signed in with a grant that still works. Started again after the grace (a slow restart), the
provider refuses the token: both windows' pages refresh at once, and the main one shows the sign-in.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import base64
import json
import re
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from driven_program import DrivenProgramWithStandInTest
from capture_page import capture_page_handle
from harness import BINARY, PATIENCE, ROOT, PRESENT, page_state, wait_for, wait_until
from program_kill import app_processes, kill_program, process_names
from signed_in import PASSWORD, SHELL, store_session
from stand_in import ISSUER, dev_control, sign_in_tokens

EMAIL = "brief@quillo.test"
SIGNED_OUT = '[data-testid="brand-hero"]'
# Every refresh from here on reaches the provider, but its answer never reaches the page.
HOLD_REFRESH_ANSWERS = """
const original = window.fetch;
window.__refreshHeld = false;
window.fetch = async function (input, init) {
  const url = input instanceof Request ? input.url : String(input);
  const body = init && init.body !== undefined ? String(init.body) : '';
  if (url.endsWith('/openid-connect/token') && body.includes('grant_type=refresh_token')) {
    await original.call(this, input, init);
    window.__refreshHeld = true;
    return new Promise(() => undefined);
  }
  return original.call(this, input, init);
};
"""

# The lock the client's pages share while one of them refreshes the session, by the client's own name.
REFRESH_LOCK = re.search(r"const REFRESH_LOCK = '([^']+)';", (ROOT / "client/api/auth/refresh.ts").read_text()).group(1)
# Whether any page of the program runs a session refresh (it holds, or waits for, their shared lock).
REFRESH_RUNNING = f"""
navigator.locks.query().then((state) => done(
  [...state.held, ...state.pending].some((lock) => lock.name === {json.dumps(REFRESH_LOCK)})));
"""


def expires_at(access_token: str) -> int:
    payload = access_token.split(".")[1]
    return json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))["exp"]


def refresh_status(refresh_token: str) -> int:
    form = urllib.parse.urlencode({"client_id": "quillo-mobile", "grant_type": "refresh_token",
                                   "refresh_token": refresh_token}).encode()
    try:
        with urllib.request.urlopen(urllib.request.Request(f"{ISSUER}/protocol/openid-connect/token", data=form),
                                    timeout=PATIENCE) as response:
            return response.status
    except urllib.error.HTTPError as error:
        return error.code


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class RefreshKillTest(DrivenProgramWithStandInTest):
    # The provider's grace for a reused refresh token, long enough that a restart on a busy machine
    # comes within it (the provider's own 30 s do not, at a load of 70 on 8 cores).
    service_env = {"REFRESH_REUSE_GRACE_SECONDS": "3600"}

    def stored_refresh_token(self) -> str | None:
        return self.driver.run("return localStorage.getItem('quillo_refresh_token');")

    def kill_during_a_refresh(self) -> str:
        """Signs brief@ in and kills the program while its refresh answer is on its way; answers
        the refresh token it presented then (the one it signed in with, or on a slow machine the
        one an earlier refresh gave it), which the provider has just exchanged."""
        tokens = sign_in_tokens(EMAIL, PASSWORD)
        origin = self.start_program()
        store_session(self.driver, tokens["access_token"], tokens["refresh_token"])
        self.driver.navigate(f"{origin}/")
        self.assertTrue(wait_for(self.driver, SHELL), f"not signed in: {page_state(self.driver)}")
        # The panel's page reads with the same session, so it may refresh first (on a busy
        # machine it starts after the token has run out): its answers are held too.
        main = self.driver.command("GET", "/window")
        panel = capture_page_handle(self.driver, main)
        self.assertTrue(panel, "the capture panel's page was never created")
        pages = [main, panel]
        for page in pages:
            self.driver.command("POST", "/window", {"handle": page})
            self.driver.run(HOLD_REFRESH_ANSWERS)
        self.driver.command("POST", "/window", {"handle": main})

        def refresh_held() -> bool:
            held_in_a_page = False
            for page in pages:
                self.driver.command("POST", "/window", {"handle": page})
                held_in_a_page = held_in_a_page or bool(self.driver.run("return window.__refreshHeld;"))
            self.driver.command("POST", "/window", {"handle": main})
            return held_in_a_page

        # On a slow machine a page may have refreshed the token it was given before the hold was
        # in place. Such a refresh holds the pages' refresh lock until its new token is stored:
        # once no refresh runs, the token stored is the one the pages hold.
        self.assertTrue(wait_until(lambda: refresh_held() or not self.driver.run_async(REFRESH_RUNNING), PATIENCE, 0.2),
                        f"a refresh from before the hold never ended: {page_state(self.driver)}")
        # That token now runs out; the next screen's reads are refused and a page refreshes.
        self.assertTrue(wait_until(lambda: refresh_held() or time.time() > expires_at(
            self.driver.run("return localStorage.getItem('quillo_access_token');")) + 1, PATIENCE, 0.2))
        self.driver.run("history.pushState({}, '', '/vocabularys'); dispatchEvent(new PopStateEvent('popstate'));")
        self.assertTrue(wait_until(refresh_held, PATIENCE, 0.05), f"no refresh was asked: {page_state(self.driver)}")
        presented = self.stored_refresh_token()
        self.assertIsNotNone(presented)
        pids = app_processes(self.home)
        kill_program(self.home, pids)
        print(f"killed {process_names(pids)} while the refresh answer was on its way")
        self.end_killed_program()
        return presented

    def test_a_kill_during_a_refresh_keeps_the_session(self):
        presented = self.kill_during_a_refresh()
        self.start_program()
        settled = wait_until(lambda: self.driver.run(PRESENT, SIGNED_OUT)
                             or self.stored_refresh_token() not in (None, presented), PATIENCE, 0.2)
        self.assertTrue(settled, f"the restart never refreshed: {page_state(self.driver)}")
        self.assertFalse(self.driver.run(PRESENT, SIGNED_OUT), f"signed out after the restart: {page_state(self.driver)}")
        self.assertTrue(wait_for(self.driver, SHELL), page_state(self.driver))
        self.assertEqual(refresh_status(self.stored_refresh_token()), 200, "the grant was revoked")

    def test_a_restart_after_the_reuse_grace_ends_in_the_sign_in_screen(self):
        presented = self.kill_during_a_refresh()
        # The restart comes after the grace: presented again, the token is refused.
        dev_control("POST", "/dev/refresh-tokens/backdate", {"refreshToken": presented, "seconds": 7200})
        self.start_program()
        # Settled once signed out, or once a refresh was taken (a new refresh token is stored):
        # the shell alone may show while the page still presents its refused token.
        settled = wait_until(lambda: self.driver.run(PRESENT, SIGNED_OUT)
                             or self.stored_refresh_token() not in (None, presented), PATIENCE, 0.2)
        self.assertTrue(settled, f"neither signed out nor refreshed: {page_state(self.driver)}")
        self.assertTrue(self.driver.run(PRESENT, SIGNED_OUT), f"the refused session was kept: {page_state(self.driver)}")
        self.assertIsNone(self.stored_refresh_token())


if __name__ == "__main__":
    unittest.main()
