"""What the learner did offline survives the program being killed the moment it shows as queued.

On the real program, with the learning service unreachable (the stand-in drops every /v1/
connection), the learner answers two practice items in the main window and saves a captured
word in the capture panel. As soon as the screens show them queued (the pending segments, the
panel's "PENDING SYNC"), the program and all its web processes are frozen and killed at once.
Started again with the service back, each of the three reaches the stand-in exactly once, the
word with the sentence it was captured in.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import subprocess
import time
import unittest
from capture_page import CLICK_PANEL_BUTTON, PANEL_TEXT, capture_page_handle
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, copy, page_state, wait_for, wait_until
from program_kill import app_processes, kill_program, process_names
from queue_database import QUEUED
from signed_in import PASSWORD, SHELL, store_session
from stand_in import access_token, dev_control, made_up_word, service_request

EMAIL = "ada@quillo.test"
OFFLINE_PREFIX = "/v1/"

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


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class OfflineQueueTest(DrivenProgramWithStandInTest):
    # Tokens outlive the test, so that no refresh is needed after the restart.
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def switch_to(self, handle: str) -> None:
        self.driver.command("POST", "/window", {"handle": handle})

    def test_queued_items_survive_a_kill_and_reach_the_service_once(self):
        token = access_token(EMAIL, PASSWORD)
        session = dev_control("POST", "/dev/practice/sessions", {"email": EMAIL, "types": ["MultipleChoice", "Register", "Cloze"]})
        session_id = session["data"]["id"]
        word = made_up_word()
        sentence = f"The {word} waited quietly by the harbour wall."

        origin = self.start_program()
        main = self.driver.command("GET", "/window")
        store_session(self.driver, token)
        self.driver.navigate(f"{origin}/practice/{session_id}")
        self.assertTrue(wait_until(lambda: self.driver.run(POSITION) == "1 / 3", PATIENCE, 0.2),
                        f"the practice never showed: {page_state(self.driver)}")

        # The word is looked up online; only its save happens offline.
        copy(f"  {sentence}\n")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        panel = capture_page_handle(self.driver, main)
        self.assertTrue(panel, "no capture panel page")
        self.switch_to(panel)
        self.assertTrue(wait_until(lambda: "harbour" in self.driver.run(PANEL_TEXT), PATIENCE, 0.2),
                        f"the panel does not show the copied text: {page_state(self.driver)}")
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, word), PATIENCE, 0.2))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "LOOK UP"), PATIENCE, 0.2))
        self.assertTrue(wait_until(lambda: f'The word "{word}"' in self.driver.run(PANEL_TEXT), PATIENCE, 0.2),
                        "the analysis never arrived")

        self.add_fault({"pathPrefix": OFFLINE_PREFIX, "mode": "drop"})

        self.switch_to(main)
        self.assertTrue(self.driver.run(CLICK_OPTION, "candid"))
        self.assertTrue(wait_until(lambda: self.driver.run(SEGMENT_RESULT, 0) == "pending", PATIENCE, 0.1),
                        f"the first answer was not queued: {page_state(self.driver)}")
        self.assertTrue(wait_until(lambda: self.driver.run(POSITION) == "2 / 3", PATIENCE, 0.1))
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_OPTION, "obtain"), PATIENCE, 0.1))
        self.assertTrue(wait_until(lambda: self.driver.run(SEGMENT_RESULT, 1) == "pending", PATIENCE, 0.02),
                        f"the second answer was not queued: {page_state(self.driver)}")
        answered = time.monotonic()
        pids = app_processes(self.home)
        self.switch_to(panel)
        self.assertTrue(self.driver.run(CLICK_PANEL_BUTTON, "SAVE TO QUILLO"))
        self.assertTrue(wait_until(lambda: "PENDING SYNC" in self.driver.run(PANEL_TEXT), PATIENCE, 0.02),
                        f"the save was not queued: {page_state(self.driver)}")
        saved_at = time.monotonic()
        killed = kill_program(self.home, pids)
        print(f"killed {process_names(pids)} {killed - saved_at:.3f} s after the save showed queued, "
              f"{killed - answered:.3f} s after the second answer did")
        self.end_killed_program()
        self.assertEqual(dev_control("GET", f"/dev/practice/sessions/{session_id}/log")["data"]["events"], [],
                         "an answer reached the service while it was unreachable")

        self.lift_faults(OFFLINE_PREFIX)
        self.start_program()
        self.assertTrue(wait_for(self.driver, SHELL), f"not signed in again: {page_state(self.driver)}")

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
