"""The tests of one file share a network namespace, and with it the program's instance socket: a
program one test leaves behind would take every later start's arguments, and those starts would
end at once. These check the harness's guards against that, and that the program still meets a
network that is up, as on a learner's machine, although the namespace has only its loopback."""
import shutil
import subprocess
import unittest

from driven_program import DrivenProgramTest
from harness import BINARY, UserHome, end, running, start, visible_windows, wait_until


class ProgramsOfEndedTests(unittest.TestCase):
    def test_a_launcher_ends_with_the_program_start_it_was_on_its_way_to(self):
        home = UserHome()
        self.addCleanup(home.cleanup)
        waiting = home.path / "waiting-child"
        # A launcher whose child starts the program only later, as a slow xdg-open does.
        launcher = subprocess.Popen(
            ["sh", "-c", f'sh -c \'echo $$ > "{waiting}"; read _; exec "{BINARY}"\' & wait'],
            stdin=subprocess.PIPE, env=home.env)
        child = wait_until(lambda: waiting.exists() and waiting.read_text().strip())
        self.assertTrue(child, "the launcher's child did not start")
        end(launcher)
        self.assertFalse(running(int(child)), "the launcher's child outlived it")

    def test_a_program_left_behind_does_not_take_the_next_tests_start(self):
        earlier = UserHome()
        left_behind = start(earlier)
        self.addCleanup(end, left_behind)
        self.assertTrue(wait_until(lambda: visible_windows(pid=left_behind.pid)), "the first program showed no window")
        # The earlier test's clean-up did not see it: its home is gone, the program runs on. The
        # home is moved away in one step: the running program may still be writing into it.
        gone = earlier.path.with_name(f"gone-{earlier.path.name}")
        earlier.path.rename(gone)
        self.addCleanup(shutil.rmtree, gone, ignore_errors=True)

        later = UserHome()
        self.addCleanup(later.cleanup)
        self.assertFalse(running(left_behind.pid), "the program left behind still runs")
        own = start(later)
        self.addCleanup(end, own)
        self.assertTrue(wait_until(lambda: visible_windows(pid=own.pid)), "the later start showed no window of its own")


class NetworkSeenByThePages(DrivenProgramTest):
    def test_the_pages_see_the_device_online(self):
        # Offline, every failed read would be told as "You're offline", whatever went wrong.
        self.start_program()
        self.assertIs(self.driver.run("return navigator.onLine;"), True)


if __name__ == "__main__":
    unittest.main()
