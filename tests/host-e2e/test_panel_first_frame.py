"""The capture panel's first frame on the real program: the first press after start maps a panel
that shows something, whatever its page has drawn. The test freezes the web process the moment
the panel's window is mapped, before the page could draw the capture, and reads the window's
pixels: the host's own panel must show there until the page has drawn the capture, which then
takes its place.

The program is started by WebKitWebDriver in the host's automation test mode.
"""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from capture_page import PANEL_TEXT, PANEL_WIDTH, capture_page_handle, press
from driven_program import DrivenProgramTest
from harness import BINARY, HERE, ROOT, copy, distinct_colours, screenshot, wait_until
from web_process import NOTICE_COLOUR, continue_processes, share_of_colour, web_processes

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))


class StopOnMap:
    """stop_on_map.c: stops `pids` as soon as a window `width` pixels wide is mapped."""

    def __init__(self, width: int, pids: list[int]):
        self.folder = Path(tempfile.mkdtemp(prefix="stop-on-map-"))
        binary = self.folder / "stop_on_map"
        subprocess.run(["cc", "-O2", "-o", str(binary), str(HERE / "stop_on_map.c"), "-lX11"], check=True)
        self.process = subprocess.Popen([str(binary), str(width), *map(str, pids)], stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("stop_on_map did not start")

    def stopped_window(self) -> str:
        """The X id of the window whose map stopped the processes."""
        line = self.process.stdout.readline().split()
        self.process.wait()
        if len(line) != 2 or line[0] != "stopped":
            raise AssertionError(f"stop_on_map said {line}")
        return hex(int(line[1]))

    def close(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        subprocess.run(["rm", "-rf", str(self.folder)], check=False)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class PanelFirstFrame(DrivenProgramTest):
    def test_the_first_press_after_start_never_maps_an_empty_panel(self):
        self.start_program()
        stopped = web_processes(self.home)
        self.assertTrue(stopped, "the program has no web process")
        watch = StopOnMap(PANEL_WIDTH, stopped)
        self.addCleanup(watch.close)
        # Continued whatever happens, or the program cannot end.
        self.addCleanup(continue_processes, stopped)

        copy("The lighthouse keeper counted ships.")
        press("ctrl+shift+v")
        window = watch.stopped_window()
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        shot = ARTIFACTS / "capture-panel-first-frame.png"

        def shows_something():
            screenshot(shot, window)
            return distinct_colours(shot) > 1

        # The page cannot draw while it is stopped: what shows is the host's.
        self.assertTrue(wait_until(shows_something, interval=0.2), f"{shot}: the panel was mapped empty")

        continue_processes(stopped)
        main = self.driver.command("GET", "/window")
        self.driver.command("POST", "/window", {"handle": capture_page_handle(self.driver, main)})
        self.assertTrue(wait_until(lambda: "lighthouse" in self.driver.run(PANEL_TEXT), interval=0.2),
                        "the capture never reached the panel's page")

        def shows_the_page():
            screenshot(shot, window)
            return distinct_colours(shot) > 1 and share_of_colour(shot, NOTICE_COLOUR) < 0.5

        self.assertTrue(wait_until(shows_the_page, interval=0.2), f"{shot}: the host's panel stayed over the page")


if __name__ == "__main__":
    unittest.main()
