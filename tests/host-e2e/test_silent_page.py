"""A page that does not answer, on the real program: with the web process stopped, the capture
shortcut shows the host's own panel (its waiting panel, then its notice: never an empty box), Escape closes it, and
once the page answers again nothing typed meanwhile reaches it: the next capture stays shown. A
page that stops while the panel is shown gets the notice too, once it leaves a key unanswered. A
key the page answers only while the panel waits for it leaves the next key to the page.

The program is started by WebKitWebDriver in the host's automation test mode; its web process
is stopped and continued with SIGSTOP and SIGCONT.
"""
import os
import signal
import subprocess
import unittest
from pathlib import Path

from capture_page import open_capture_page, press, visible_main_window, visible_panel_window
from driven_program import DrivenProgramTest
from harness import BINARY, PATIENCE, QUEUED_TASKS_RUN, ROOT, WebDriver, copy, distinct_colours, screenshot, wait_until
from web_process import NOTICE_COLOUR, continue_processes, share_of_colour, signal_processes, web_processes

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))
# The shortcut's own Control and Shift go to the focused page before the host can know that it
# does not answer: only the other keys are recorded.
RECORD_KEYS = (
    "window.__keys = []; window.addEventListener('keydown', (e) => {"
    "  if (!['Control', 'Shift'].includes(e.key)) window.__keys.push(e.key); }, true); return true;"
)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class SilentPage(DrivenProgramTest):
    def setUp(self):
        super().setUp()
        self.driver = WebDriver(self.home)
        self.main = open_capture_page(self.driver)
        self.panel_page = self.driver.command("GET", "/window")
        # What each page is given from the keyboard.
        self.assertTrue(self.driver.run(RECORD_KEYS))
        self.driver.command("POST", "/window", {"handle": self.main})
        self.assertTrue(self.driver.run(RECORD_KEYS))

    def keys_after_round_trip(self, handle: str) -> list[str]:
        """The keys the page `handle` was given, once everything it had before has run and its
        commands have reached the host."""
        self.driver.command("POST", "/window", {"handle": handle})
        self.assertTrue(self.driver.run_async(QUEUED_TASKS_RUN))
        self.assertEqual(self.driver.invoke("get_capture_shortcut")[0], "ok")
        return self.driver.run("return window.__keys")

    def stop_web_processes(self) -> list:
        """Stops the program's web processes; they are continued whatever happens, or the
        program cannot end."""
        stopped = web_processes(self.home)
        self.assertTrue(stopped, "the program has no web process")
        signal_processes(stopped, signal.SIGSTOP)
        self.addCleanup(continue_processes, stopped)
        return stopped

    def shown_panel(self, shot_name: str):
        """The panel's window once it shows, and where its screenshots go."""
        window = wait_until(visible_panel_window)
        self.assertIsNotNone(window, "the panel never showed")
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        return window, ARTIFACTS / shot_name

    def test_a_stopped_page_gets_the_hosts_notice_escape_closes_it_and_nothing_is_replayed(self):
        stopped = self.stop_web_processes()

        copy("while the page sleeps")
        press("ctrl+shift+v")
        window, shot = self.shown_panel("capture-panel-silent-page.png")

        def colours():
            screenshot(shot, window)
            return distinct_colours(shot)

        self.assertTrue(wait_until(lambda: colours() > 2, interval=0.5), f"{shot}: an empty box")
        # Keys in either window while the page does not answer are the host's: typing is dropped,
        # and Escape, in the main window too, closes the panel.
        press("x")
        main_window = visible_main_window()
        self.assertIsNotNone(main_window, "the main window is not shown")
        subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
        press("y")
        press("Escape")
        self.assertTrue(wait_until(lambda: visible_panel_window() is None), "Escape did not close the panel")

        signal_processes(stopped, signal.SIGCONT)
        self.assertEqual(self.keys_after_round_trip(self.main), [], "keys from the stall reached the main page")
        self.assertEqual(self.keys_after_round_trip(self.panel_page), [], "keys from the stall reached the panel")
        copy("after the page woke up")
        press("ctrl+shift+v")
        self.assertTrue(wait_until(visible_panel_window), "the next capture showed no panel")
        self.assertTrue(wait_until(lambda: {"text": "after the page woke up", "sourceUrl": None}
                                   in (self.driver.run("return window.__captures") or []), PATIENCE))
        self.keys_after_round_trip(self.main)
        self.keys_after_round_trip(self.panel_page)
        self.assertIsNotNone(visible_panel_window(), "the new capture was hidden by input from before")

    def test_a_page_that_stops_while_the_panel_is_shown_gets_the_notice_and_escape_closes_it(self):
        self.driver.command("POST", "/window", {"handle": self.panel_page})
        copy("shown before the stall")
        press("ctrl+shift+v")
        self.assertTrue(wait_until(lambda: {"text": "shown before the stall", "sourceUrl": None}
                                   in (self.driver.run("return window.__captures") or [])))
        window, shot = self.shown_panel("capture-panel-stopped-while-shown.png")

        def notice_shown():
            screenshot(shot, window)
            return share_of_colour(shot, NOTICE_COLOUR) > 0.5

        # The host's panel stands over the page only until the page has drawn the capture.
        self.assertTrue(wait_until(lambda: not notice_shown(), interval=0.5),
                        f"{shot}: the host's panel stayed over a page that answers")
        stopped = self.stop_web_processes()
        # The page is given a key it cannot take: the host finds it silent and says so.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        press("x")
        self.assertTrue(wait_until(notice_shown, interval=0.5), f"{shot}: no notice over a page that stopped")
        press("Escape")
        self.assertTrue(wait_until(lambda: visible_panel_window() is None), "Escape did not close the panel")
        signal_processes(stopped, signal.SIGCONT)
        self.assertNotIn("Escape", self.keys_after_round_trip(self.panel_page), "the Escape reached the page")

    def test_a_key_the_page_answers_while_the_panel_waits_leaves_the_next_key_to_the_page(self):
        # WebKit hands a key its page left unhandled back to the window, and gives the next key
        # the window passes on to the window instead of the page: it takes that to be the key
        # handed back. Here the main page leaves Control unhandled and takes Shift, so Control
        # alone comes back, and late: the page is stopped until the panel shows and waits for it.
        self.assertTrue(self.driver.run(
            "window.addEventListener('keydown', (e) => { if (e.key === 'Shift') e.preventDefault(); }, true);"
            " return true;"))
        main_window = visible_main_window()
        self.assertIsNotNone(main_window, "the main window is not shown")
        subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
        # The host asked whether the page answers as the window took the keyboard: answered, so
        # the keys below go on to the stopped page rather than being held as a stall's.
        self.assertEqual(self.driver.invoke("get_capture_shortcut")[0], "ok")
        stopped = self.stop_web_processes()
        copy("answered late")
        press("ctrl+shift+v")
        self.assertTrue(wait_until(visible_panel_window), "the capture showed no panel")
        signal_processes(stopped, signal.SIGCONT)

        self.driver.command("POST", "/window", {"handle": self.panel_page})
        self.assertTrue(wait_until(lambda: {"text": "answered late", "sourceUrl": None}
                                   in (self.driver.run("return window.__captures") or [])))
        self.assertEqual(self.driver.invoke("hide_capture_panel"), ["ok", True])
        self.assertTrue(wait_until(lambda: visible_panel_window() is None), "the panel stayed shown")
        subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
        press("x")
        press("y")
        self.driver.command("POST", "/window", {"handle": self.main})
        self.assertTrue(wait_until(lambda: "y" in self.driver.run("return window.__keys")),
                        self.driver.run("return window.__keys"))
        self.assertEqual(self.driver.run("return window.__keys"), ["x", "y"], "the first key after the panel was lost")


if __name__ == "__main__":
    unittest.main()
