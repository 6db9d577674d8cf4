"""The main window when the web process behind its page stops or dies, on the real program.

Stopped (SIGSTOP): a click in the main window or the tray's "Open Quillo" finds the page silent
and the host's own notice covers the window; once the process goes on (SIGCONT) the page shows
again. With no input at all the host finds the page silent by itself; its notice reloads the page
(a new web process) from the keyboard, and its own strip closes the window while the page cannot.
Killed: both windows load their pages again, the learner is still signed in and the main
window is back on the route it showed, and a capture opens the panel with the captured text.
Killed three times within a minute: the host stops loading the pages into a process that keeps
dying and says so, and its "Try again" loads them again.

The program is started by WebKitWebDriver in the host's automation test mode.
"""
import os
import signal
import subprocess
import unittest
from pathlib import Path

from capture_page import IDLE_PANEL, capture_page_handle, press, visible_main_window, visible_panel_window
from driven_program import DrivenProgramTest, DrivenProgramWithStandInTest
from harness import BINARY, PRESENT, ROOT, WebDriver, copy, page_state, screenshot, wait_for, wait_until
from screen_reader import accessibility_tree, documents
from signed_in import PASSWORD, sign_in
from stand_in import access_token, service_request
from tray_bus import DrivenProgramWithTrayTest
from web_process import (CLOSE_BUTTON_COLOUR, NOTICE_COLOUR, continue_processes, share_of_colour, signal_processes,
                         web_processes, where_colour)

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))
EMAIL = "ada@quillo.test"
ROUTE = "/statistics"
# The statistics tab once its data has come: only a signed-in learner's.
STATISTICS = '[data-testid="source-row"]'
# Goes to the statistics tab as the learner does, by the side rail's button: the page changes
# its route without loading a new document.
OPEN_STATISTICS = (
    "const button = document.querySelector('[data-testid=\"side-rail\"] button[aria-label=\"Statistics\"]');"
    "if (!button) return false; button.click(); return true;"
)


def signed_in_statistics(page: str) -> bool:
    """Whether a page's text (read as drawn: titles in capitals) is the statistics tab with a
    signed-in learner's data."""
    text = page.upper()
    return all(title in text for title in ("ORIGIN", "QUALITY", "AVG / DAY")) and "CONTINUE WITH QUILLO" not in text


def click(window: str) -> None:
    """A click in the middle of the window's left edge, where the sign-in page has nothing to press."""
    subprocess.run(["xdotool", "mousemove", "--window", window, "12", "400", "click", "1"], check=True)


class NoticeWatch:
    """Screenshots of a window, read for the host's notice."""

    def __init__(self, window: str, name: str):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.window = window
        self.shot = ARTIFACTS / name

    def shown(self) -> bool:
        screenshot(self.shot, self.window)
        return share_of_colour(self.shot, NOTICE_COLOUR) > 0.5

    def gone(self) -> bool:
        return not self.shown()


def stop(test: unittest.TestCase, home) -> list[int]:
    """Stops the program's web processes; they are continued whatever happens, or the program
    cannot end."""
    stopped = web_processes(home)
    test.assertTrue(stopped, "the program has no web process")
    signal_processes(stopped, signal.SIGSTOP)
    test.addCleanup(continue_processes, stopped)
    return stopped


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class StoppedWebProcess(DrivenProgramWithTrayTest):
    def test_the_main_window_shows_the_notice_while_its_page_is_stopped_and_its_page_once_it_goes_on(self):
        self.assertTrue(wait_for(self.driver, "#root"), "the page never loaded")
        window = wait_until(visible_main_window)
        self.assertIsNotNone(window, "the main window is not shown")
        notice = NoticeWatch(window, "main-window-stopped-page.png")

        self.assertFalse(notice.shown(), f"{notice.shot}: the notice shows while the page answers")
        for trigger, act in (("the tray's Open Quillo", lambda: self.menu.click("Open Quillo")),
                             ("a click", lambda: click(window))):
            with self.subTest(trigger):
                stopped = stop(self, self.home)
                act()
                self.assertTrue(wait_until(notice.shown, interval=0.5), f"{notice.shot}: no notice after {trigger}")
                continue_processes(stopped)
                self.assertTrue(wait_until(notice.gone, interval=0.5),
                                f"{notice.shot}: the notice stayed after the page went on")
                self.assertTrue(self.driver.run(PRESENT, "#root"), "the page did not answer again")


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class StoppedWithNoInput(DrivenProgramTest):
    def test_a_page_that_stops_unasked_gets_the_notice_which_reloads_it_and_closes_the_window(self):
        self.start_program()
        window = wait_until(visible_main_window)
        self.assertIsNotNone(window, "the main window is not shown")
        notice = NoticeWatch(window, "main-window-stopped-unasked.png")
        self.assertTrue(wait_until(notice.gone, interval=0.5), f"{notice.shot}: the notice shows over a live page")

        # Nothing is pressed, clicked or shown from here on: the host finds the page silent itself.
        first = stop(self, self.home)
        self.assertTrue(wait_until(notice.shown, interval=0.5), f"{notice.shot}: no notice without input")
        # The notice's choices have the keyboard: past "Wait", "Reload".
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        press("Tab")
        press("Return")
        self.assertTrue(wait_until(lambda: web_processes(self.home) and not set(first) & set(web_processes(self.home))),
                        "the reload did not replace the stopped web process")
        self.assertTrue(wait_until(notice.gone, interval=0.5), f"{notice.shot}: the notice stayed after the reload")

        stop(self, self.home)
        self.assertTrue(wait_until(notice.shown, interval=0.5), f"{notice.shot}: no notice the second time")
        # Read from a shot that shows the notice: on a busy machine one shot in a while comes out blank.
        close = wait_until(lambda: notice.shown() and where_colour(notice.shot, CLOSE_BUTTON_COLOUR), interval=0.5)
        self.assertIsNotNone(close, f"{notice.shot}: no close button over the stopped page")
        subprocess.run(["xdotool", "mousemove", "--window", window, str(close[0]), str(close[1]), "click", "1"],
                       check=True)
        self.assertTrue(wait_until(lambda: visible_main_window() is None), "the window's own close did not close it")


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class RepeatedlyKilledWebProcess(DrivenProgramTest):
    # After a kill the driver's session is gone: the pages are read as a screen reader reads them.
    accessible = True

    def main_page_loaded(self) -> bool:
        applications, _ = accessibility_tree(self.home.processes())
        return any("QUILLO" in page.upper() for page in documents(applications))

    def test_the_third_end_within_a_minute_is_told_and_not_reloaded_until_the_learner_tries_again(self):
        log = self.home.path / "program.log"
        self.driver = WebDriver(self.home, log=log)
        self.assertTrue(wait_for(self.driver, "#root"), "the page never loaded")
        # Both windows' pages run in the process (the panel's is made a few seconds after start).
        main = self.driver.command("GET", "/window")
        self.assertIsNotNone(capture_page_handle(self.driver, main), "the capture panel was never created")
        window = wait_until(visible_main_window)
        self.assertIsNotNone(window, "the main window is not shown")
        notice = NoticeWatch(window, "main-window-killed-thrice.png")

        for end in (1, 2, 3):
            killed = web_processes(self.home)
            self.assertTrue(killed, f"no web process before end {end}")
            signal_processes(killed, signal.SIGKILL)
            self.assertTrue(wait_until(lambda: not set(killed) & set(web_processes(self.home))),
                            "the web process lived on")
            if end < 3:
                # Killed again only once loaded again: a process killed while it starts is never told.
                self.assertTrue(wait_until(self.main_page_loaded, interval=0.5),
                                f"not loaded again after end {end}: {log.read_text()[-3000:]}")

        self.assertTrue(wait_until(notice.shown, interval=0.5), f"{notice.shot}: the third end was not told")
        self.assertIn("not loaded again", log.read_text(), "no log line")
        self.assertEqual(web_processes(self.home), [], "the pages were loaded again after the third end")
        self.assertEqual(log.read_text().count("the window main loads"), 2, "not two reloads")

        # "Try again" has the keyboard.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        press("Return")
        self.assertTrue(wait_until(lambda: web_processes(self.home)), "try again started no web process")
        self.assertTrue(wait_until(notice.gone, interval=0.5), f"{notice.shot}: the notice stayed after trying again")
        self.assertTrue(wait_until(lambda: log.read_text().count("the window main loads") == 3), "not loaded again")


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class KilledWebProcess(DrivenProgramWithStandInTest):
    email = EMAIL
    # After the kill the driver's session is gone (it ends with its page): the pages are read
    # as a screen reader reads them.
    accessible = True

    def setUp(self):
        super().setUp()
        # The tab under test, not its first-visit tour.
        service_request("PATCH", "/v1/preferences", access_token(EMAIL, PASSWORD), {"helpGuideEnabled": False})

    def pages(self) -> list[str]:
        applications, _ = accessibility_tree(self.home.processes())
        return documents(applications)

    def test_both_pages_come_back_signed_in_where_they_were_and_a_capture_opens_the_panel(self):
        log = self.home.path / "program.log"
        self.driver = WebDriver(self.home, log=log)
        sign_in(self.driver, self.home)
        main = self.driver.command("GET", "/window")
        self.assertTrue(wait_until(lambda: self.driver.run(OPEN_STATISTICS), interval=0.2), "no statistics button")
        self.assertTrue(wait_for(self.driver, STATISTICS), f"no statistics: {page_state(self.driver)}")
        self.assertEqual(self.driver.run("return location.pathname"), ROUTE)
        panel = capture_page_handle(self.driver, main)
        self.assertIsNotNone(panel, "the capture panel was never created")
        self.driver.command("POST", "/window", {"handle": panel})
        self.assertTrue(wait_for(self.driver, IDLE_PANEL), "the panel's page never stood")
        self.assertTrue(wait_until(lambda: any(signed_in_statistics(page) for page in self.pages()), interval=0.5),
                        f"the statistics are not read out before the kill: {self.pages()}")

        killed = web_processes(self.home)
        self.assertTrue(killed, "the program has no web process")
        signal_processes(killed, signal.SIGKILL)
        self.assertTrue(wait_until(lambda: not set(killed) & set(web_processes(self.home))), "the web process lived on")

        self.assertTrue(wait_until(lambda: any(signed_in_statistics(page) for page in self.pages()), interval=0.5),
                        f"the main page did not come back signed in on its statistics: {self.pages()}")

        copy("The kettle sang after the storm.")
        press("ctrl+shift+v")
        self.assertTrue(wait_until(visible_panel_window), "the capture showed no panel")
        self.assertTrue(wait_until(lambda: any("kettle" in page for page in self.pages()), interval=0.5),
                        f"the panel never showed the capture: {self.pages()}")
        for window in ("main", "capture"):
            self.assertIn(f"the web process of the window {window} ended", log.read_text(), "no log line")


if __name__ == "__main__":
    unittest.main()
