"""A learner who signed in, and made a choice, a moment before the program is stopped in an
orderly way (SIGTERM, as a session's end or a service manager sends it) is still signed in with
that choice at the next start: the pages' storage is on disk before the program ends, even when
what the program leaves running is killed at once.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import os
import signal
import time
import unittest

from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, PATIENCE, PRESENT, page_state, wait_until
from program_kill import app_processes, freeze_and_kill
from signed_in import SHELL
from web_process import starved, web_processes

SIGNED_OUT = '[data-testid="brand-hero"]'


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class OrderlyStopTest(DrivenProgramWithStandInTest):
    email = "ada@quillo.test"

    def test_a_sigterm_just_after_signing_in_and_a_choice_keeps_both(self):
        self.start_signed_in()
        time.sleep(2)
        self.store_choice_and_stop()
        self.assert_kept_after_restart()

    def test_a_stop_keeps_what_a_slow_web_process_stored_a_moment_before(self):
        # The page's write leaves its web process on a thread of its own, which on a busy machine
        # may run only after the script's answer has come back and the stop has begun.
        self.start_signed_in()
        pages = web_processes(self.home)
        self.assertTrue(pages, "no web process to hold back")
        with starved(pages):
            self.store_choice_and_stop()
        self.assert_kept_after_restart()

    def store_choice_and_stop(self) -> None:
        # A choice the page stores the moment before the stop: the web engine commits its
        # storage to disk only a while after a write (longer on a busy machine).
        self.driver.run("localStorage.setItem('quillo-orderly-stop-choice', 'kept');")
        for pid in self.home.processes():
            os.kill(pid, signal.SIGTERM)
        self.assertTrue(wait_until(lambda: not self.home.processes(), PATIENCE, 0.02), "the program outlived SIGTERM")
        # A session's end, or a service manager, kills what the program leaves running once it
        # has ended: the web engine's processes must have written the storage by then.
        freeze_and_kill(app_processes(self.home))
        self.end_driver()

    def assert_kept_after_restart(self) -> None:
        stopped = self.program_stderr()
        self.start_program()
        self.assertTrue(wait_until(lambda: self.driver.run(PRESENT, SIGNED_OUT) or self.driver.run(PRESENT, SHELL),
                                   PATIENCE, 0.2), f"neither signed in nor out: {page_state(self.driver)}")
        self.assertTrue(self.driver.run(PRESENT, SHELL),
                        f"signed out after the restart: {page_state(self.driver)}\nthe stopped program wrote:\n{stopped}")
        self.assertEqual(self.driver.run("return localStorage.getItem('quillo-orderly-stop-choice');"), "kept",
                         f"the stopped program wrote:\n{stopped}")


if __name__ == "__main__":
    unittest.main()
