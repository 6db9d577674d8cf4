"""The capture panel's first frames on the real program. The first press after start maps a panel
that shows something, whatever its page has drawn: the test freezes the web process the moment
the panel's window is mapped, before the page could draw the capture, and reads the window's
pixels: the host's own panel must show there until the page has drawn the capture, which then
takes its place. And every frame of the panel from its map, read over and over by a small X
client (the program itself held still at the map, so that a window mapped before it was drawn
cannot escape the first read), is the host's panel or the page: never what lies beneath (an
undrawn window) nor black, on a screen with no compositor.

The program is started by WebKitWebDriver in the host's automation test mode.
"""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from capture_page import PANEL_TEXT, PANEL_WIDTH, capture_page_handle, press, visible_panel_window
from driven_program import DrivenProgramTest
from harness import BINARY, HERE, PATIENCE, ROOT, copy, distinct_colours, screenshot, wait_until
from web_process import NOTICE_COLOUR, continue_processes, share_of_colour, web_processes

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))


class XTool:
    """One of the small X clients beside this file, built and started with `args`; it says
    "ready" once it watches the screen."""

    def __init__(self, name: str, *args: str):
        self.folder = Path(tempfile.mkdtemp(prefix=f"{name}-"))
        binary = self.folder / name
        subprocess.run(["cc", "-O2", "-o", str(binary), str(HERE / f"{name}.c"), "-lX11"], check=True)
        self.process = subprocess.Popen([str(binary), *args], stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError(f"{name} did not start")

    def close(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        subprocess.run(["rm", "-rf", str(self.folder)], check=False)


class StopOnMap(XTool):
    """stop_on_map.c: stops `pids` as soon as a window `width` pixels wide is mapped."""

    def __init__(self, width: int, pids: list[int]):
        super().__init__("stop_on_map", str(width), *map(str, pids))

    def stopped_window(self) -> str:
        """The X id of the window whose map stopped the processes."""
        line = self.process.stdout.readline().split()
        self.process.wait()
        if len(line) != 2 or line[0] != "stopped":
            raise AssertionError(f"stop_on_map said {line}")
        return hex(int(line[1]))


class PanelFrames(XTool):
    """panel_frames.c: every frame of the next window `width` pixels wide from its map, in runs
    of the same kind ("backdrop": undrawn, "black", "panel": the host's, "page")."""

    def __init__(self, width: int, host: int):
        super().__init__("panel_frames", str(width), str(host))
        self.ending = ""  # why the reads ended: "page" (shown for a while), "gone" or "guard"

    def runs(self) -> list[tuple[str, int, float]]:
        """(kind, frames, ms after the map) for each run of frames, once the reads have ended."""
        try:
            out, _ = self.process.communicate(timeout=PATIENCE)
        except subprocess.TimeoutExpired as error:
            raise AssertionError("no panel was mapped") from error
        lines = out.splitlines()
        if not lines or not lines[-1].startswith("end"):
            raise AssertionError(f"panel_frames ended early: {lines}")
        self.ending = lines[-1].split()[1]
        return [(kind, int(frames), float(start)) for kind, frames, start in (line.split() for line in lines[:-1])]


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


    def test_every_frame_of_the_panel_from_its_map_is_the_hosts_panel_or_the_page(self):
        self.start_program()
        programs = self.home.processes()
        self.assertEqual(len(programs), 1, "not one program")
        main = self.driver.command("GET", "/window")
        # Once created, then shown again: both maps.
        for press_number, text in enumerate(("The tide came in at noon.", "Gulls argued over the pier."), 1):
            frames = PanelFrames(PANEL_WIDTH, programs[0])
            self.addCleanup(frames.close)
            copy(text)
            press("ctrl+shift+v")
            runs = frames.runs()
            kinds = [kind for kind, _, _ in runs]
            self.assertNotIn("backdrop", kinds, f"press {press_number}: the panel showed what lay beneath it: {runs}")
            self.assertNotIn("black", kinds, f"press {press_number}: the panel showed black: {runs}")
            self.assertEqual(frames.ending, "page", f"press {press_number}: the panel never showed its page: {runs}")
            self.driver.command("POST", "/window", {"handle": capture_page_handle(self.driver, main)})
            self.assertTrue(wait_until(lambda: text.split()[1] in self.driver.run(PANEL_TEXT), interval=0.2),
                            "the capture never reached the panel's page")
            self.assertEqual(self.driver.invoke("hide_capture_panel"), ["ok", True])
            self.assertTrue(wait_until(lambda: visible_panel_window() is None), "the panel stayed shown")
            self.driver.command("POST", "/window", {"handle": main})

if __name__ == "__main__":
    unittest.main()
