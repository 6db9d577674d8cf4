"""What the learner did offline survives the program being killed the moment it shows as queued.

On the real program, with the learning service unreachable (the stand-in drops every /v1/
connection), the learner answers two practice items in the main window and saves a captured
word in the capture panel. As soon as the screens show them queued (the pending segments, the
panel's "PENDING SYNC"), the program and all its web processes are frozen and killed at once.
Started again with the service back, each of the three reaches the stand-in exactly once, the
word with the sentence it was captured in.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import json
import os
import secrets
import signal
import string
import subprocess
import time
import unittest
from pathlib import Path
from urllib.parse import quote, urlsplit

from harness import BINARY, PATIENCE, UserHome, WebDriver, copy, process_tree, wait_until
from stand_in import StandIn, access_token, dev_control, service_request

EMAIL = "ada@quillo.test"
PASSWORD = "quillo-test"
OFFLINE_PREFIX = "/v1/"

PRESENT = "return !!document.querySelector(arguments[0]);"
PANEL_TEXT = "const root = document.querySelector('[data-testid=\"capture-panel\"]'); return root ? root.textContent : '';"
CLICK_PANEL_BUTTON = (
    "const root = document.querySelector('[data-testid=\"capture-panel\"]');"
    "const button = root && [...root.querySelectorAll('button')].find("
    "  (b) => (b.getAttribute('aria-label') || b.textContent || '').trim() === arguments[0]);"
    "if (!button || button.disabled) return false; button.click(); return true;"
)
CLICK_OPTION = (
    "const option = [...document.querySelectorAll('[data-testid=\"choice-option\"]')]"
    "  .find((el) => el.textContent.includes(arguments[0]));"
    "if (!option || option.disabled) return false; option.click(); return true;"
)
SEGMENT_RESULT = (
    "const segment = document.querySelectorAll('[data-testid=\"progress-segment\"]')[arguments[0]];"
    "return segment ? segment.dataset.result : null;"
)
POSITION = "return document.querySelector('[data-testid=\"runner-position\"]')?.textContent ?? '';"
# How many entries the client's offline queues still hold, read from its IndexedDB.
QUEUED = """
const request = indexedDB.open('quillo-offline');
request.onupgradeneeded = () => request.transaction.abort();
request.onerror = () => done(request.error && request.error.name === 'AbortError' ? 0 : String(request.error));
request.onsuccess = () => {
  const db = request.result;
  const stores = ['pending-vocabularies', 'pending-attempts', 'pending-completions'];
  const tx = db.transaction(stores);
  let total = 0;
  for (const name of stores) tx.objectStore(name).count().onsuccess = (event) => { total += event.target.result; };
  tx.oncomplete = () => { db.close(); done(total); };
  tx.onerror = () => done(String(tx.error));
};
"""


def made_up_word() -> str:
    return "zy" + "".join(secrets.choice(string.ascii_lowercase) for _ in range(8))


def app_processes(home: UserHome) -> list[int]:
    """The program and every process it started (its web and network processes among them)."""
    found = set(process_tree(*home.processes()))
    # WebKit's helper processes carry the program's environment, wherever they were started from.
    marker = f"HOME={home.path}".encode()
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            name = Path(os.readlink(entry / "exe")).name
            if name.startswith("WebKit") and name != "WebKitWebDriver" and marker in (entry / "environ").read_bytes().split(b"\0"):
                found.add(int(entry.name))
        except OSError:
            continue
    return sorted(found)


def process_names(pids: list[int]) -> str:
    names = []
    for pid in pids:
        try:
            names.append(Path(f"/proc/{pid}/comm").read_text().strip())
        except OSError:
            names.append("?")
    return ", ".join(sorted(names))


def freeze_and_kill(pids: list[int]) -> None:
    """Stops every process first, so that none writes anything while the others die, then kills them."""
    for sig in (signal.SIGSTOP, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class OfflineQueueTest(unittest.TestCase):
    def setUp(self):
        # Tokens outlive the test, so that no refresh is needed after the restart.
        self.service = StandIn(ACCESS_TOKEN_TTL="3600")
        self.home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
        self.driver = None
        self.offline = False

    def tearDown(self):
        if self.offline:
            dev_control("DELETE", f"/dev/faults?pathPrefix={quote(OFFLINE_PREFIX, safe='')}")
        if self.driver:
            self.driver.close()
        self.home.cleanup()
        self.service.stop()

    def wait_for(self, selector: str, timeout: float) -> bool:
        return bool(wait_until(lambda: self.driver.run(PRESENT, selector), timeout, 0.2))

    def page_state(self) -> str:
        return json.dumps(self.driver.run("return [location.href, (document.body.innerText || '').slice(0, 300)];"))

    def start_signed_in(self):
        """Starts the program; answers the main page's handle and the app's origin."""
        self.driver = WebDriver(self.home, session_timeout=90)
        main = self.driver.command("GET", "/window")
        self.assertTrue(self.wait_for("#root", PATIENCE), "the page never loaded")
        return main, "{0.scheme}://{0.netloc}".format(urlsplit(self.driver.url()))

    def switch_to(self, handle: str) -> None:
        self.driver.command("POST", "/window", {"handle": handle})

    def panel_page(self, main: str) -> str:
        others = wait_until(lambda: [h for h in self.driver.command("GET", "/window/handles") if h != main], 20)
        self.assertTrue(others, "no capture panel page")
        return others[0]

    def test_queued_items_survive_a_kill_and_reach_the_service_once(self):
        token = access_token(EMAIL, PASSWORD)
        session = dev_control("POST", "/dev/practice/sessions", {"email": EMAIL, "types": ["MultipleChoice", "Register", "Cloze"]})
        session_id = session["data"]["id"]
        word = made_up_word()
        sentence = f"The {word} waited quietly by the harbour wall."

        main, origin = self.start_signed_in()
        self.driver.run("localStorage.setItem('quillo_access_token', arguments[0]);", token)
        self.driver.navigate(f"{origin}/practice/{session_id}")
        self.assertTrue(wait_until(lambda: self.driver.run(POSITION) == "1 / 3", PATIENCE, 0.2),
                        f"the practice never showed: {self.page_state()}")

        # The word is looked up online; only its save happens offline.
        copy(f"  {sentence}\n")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        panel = self.panel_page(main)
        self.switch_to(panel)
        self.assertTrue(wait_until(lambda: "harbour" in self.driver.run(PANEL_TEXT), PATIENCE, 0.2),
                        f"the panel does not show the copied text: {self.page_state()}")
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, word), PATIENCE, 0.2))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "LOOK UP"), PATIENCE, 0.2))
        self.assertTrue(wait_until(lambda: f'The word "{word}"' in self.driver.run(PANEL_TEXT), PATIENCE, 0.2),
                        "the analysis never arrived")

        dev_control("POST", "/dev/faults", {"pathPrefix": OFFLINE_PREFIX, "mode": "drop"})
        self.offline = True

        self.switch_to(main)
        self.assertTrue(self.driver.run(CLICK_OPTION, "candid"))
        self.assertTrue(wait_until(lambda: self.driver.run(SEGMENT_RESULT, 0) == "pending", PATIENCE, 0.1),
                        f"the first answer was not queued: {self.page_state()}")
        self.assertTrue(wait_until(lambda: self.driver.run(POSITION) == "2 / 3", PATIENCE, 0.1))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_OPTION, "obtain"), PATIENCE, 0.1))
        self.assertTrue(wait_until(lambda: self.driver.run(SEGMENT_RESULT, 1) == "pending", PATIENCE, 0.02),
                        f"the second answer was not queued: {self.page_state()}")
        answered = time.monotonic()
        pids = app_processes(self.home)
        self.switch_to(panel)
        self.assertTrue(self.driver.run(CLICK_PANEL_BUTTON, "SAVE TO QUILLO"))
        self.assertTrue(wait_until(lambda: "PENDING SYNC" in self.driver.run(PANEL_TEXT), PATIENCE, 0.02),
                        f"the save was not queued: {self.page_state()}")
        saved_at = time.monotonic()
        freeze_and_kill(pids)
        print(f"killed {process_names(pids)} {time.monotonic() - saved_at:.3f} s after the save showed queued, "
              f"{time.monotonic() - answered:.3f} s after the second answer did")
        self.assertTrue(wait_until(lambda: not self.home.processes(), PATIENCE), "the program outlived SIGKILL")
        driver, self.driver = self.driver, None
        driver.close()
        self.assertEqual(dev_control("GET", f"/dev/practice/sessions/{session_id}/log")["data"]["events"], [],
                         "an answer reached the service while it was unreachable")

        dev_control("DELETE", f"/dev/faults?pathPrefix={quote(OFFLINE_PREFIX, safe='')}")
        self.offline = False
        main, _ = self.start_signed_in()
        self.assertTrue(self.wait_for('[data-testid="protected-shell"]', PATIENCE), f"not signed in again: {self.page_state()}")

        def attempts():
            events = dev_control("GET", f"/dev/practice/sessions/{session_id}/log")["data"]["events"]
            return [event.get("itemId") for event in events if event["kind"] == "attempt"]

        def saved():
            return service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{word}&limit=100", token)["data"]

        wait_until(lambda: len(attempts()) >= 2 and len(saved()) >= 1, 60, 0.5)
        # Both windows drain at start; once the queues are empty nothing more can be sent.
        self.assertTrue(wait_until(lambda: self.driver.run_async(QUEUED) == 0, PATIENCE, 0.5),
                        f"the queues never emptied: {self.driver.run_async(QUEUED)}")
        self.driver.run("document.dispatchEvent(new Event('visibilitychange'));")
        items = attempts()
        self.assertEqual(len(items), 2, f"answers received: {items} (processes killed: {len(pids)})")
        self.assertEqual(len(set(items)), 2, items)
        entries = saved()
        self.assertEqual(len(entries), 1, f"saves received: {len(entries)} (processes killed: {len(pids)})")
        self.assertEqual(entries[0]["vocabulary"].get("sourceText"), sentence)


if __name__ == "__main__":
    unittest.main()
