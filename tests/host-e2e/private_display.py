"""X displays of a chosen size, for tests that need a screen other than the suite's."""
from __future__ import annotations

import os
import subprocess
import tempfile

from harness import PATIENCE, wait_until


class _DisplayServer:
    """Starts an X server (`command`, which takes "-displayfd N" after it) on a free display
    number and makes it this process's DISPLAY until stop(), so that xdotool, xclip and the
    program all use it."""

    def __init__(self, command: list[str], arguments: list[str]):
        self._previous = os.environ.get("DISPLAY")
        self._number_file = tempfile.NamedTemporaryFile(prefix="quillo-display-", delete=False)
        self.process = subprocess.Popen(
            [*command, "-displayfd", str(self._number_file.fileno()), *arguments, "-nolisten", "tcp"],
            pass_fds=(self._number_file.fileno(),), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        number = wait_until(lambda: open(self._number_file.name, encoding="ascii").read().strip())
        if not number:
            self.stop()
            raise AssertionError(f"{command[0]} did not start")
        self.name = f":{number}"
        os.environ["DISPLAY"] = self.name

    def stop(self) -> None:
        """Ends the display and gives the previous DISPLAY back; a second call does nothing."""
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(PATIENCE)
        if getattr(self, "name", None):
            if self._previous is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = self._previous
            self.name = None
        if not self._number_file.closed:
            self._number_file.close()
            os.unlink(self._number_file.name)


class PrivateDisplay(_DisplayServer):
    """Xvfb with one screen of `size` ("800x600")."""

    def __init__(self, size: str):
        super().__init__(["Xvfb"], ["-screen", "0", f"{size}x24"])


class ResizableDisplay(_DisplayServer):
    """A nested X server (Xephyr) of `size` inside the current display. resize() changes its
    screen as a monitor change would: the nested server follows its window's size and announces
    the new screen size through RandR. (Xvfb itself refuses every other size, and the modes and
    monitors xrandr adds to it.)"""

    def __init__(self, size: str):
        self._outer = os.environ["DISPLAY"]
        super().__init__(["Xephyr"], ["-resizeable", "-screen", size, "-noreset"])
        # Its window carries no process id; the outer display holds no other Xephyr.
        self._window = wait_until(lambda: self._outer_xdotool("search", "--class", "Xephyr").split(), 10)
        if not self._window:
            self.stop()
            raise AssertionError("Xephyr showed no window")

    def _outer_xdotool(self, *args: str) -> str:
        environment = dict(os.environ, DISPLAY=self._outer)
        return subprocess.run(["xdotool", *args], env=environment, capture_output=True, text=True, check=False).stdout

    def screen_size(self) -> tuple[int, int]:
        info = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
        dimensions = next(line for line in info.splitlines() if "dimensions:" in line).split()[1]
        width, height = dimensions.split("x")
        return int(width), int(height)

    def resize(self, width: int, height: int) -> None:
        """Resizes the screen and waits until the nested server reports the new size."""
        self._outer_xdotool("windowsize", self._window[0], str(width), str(height))
        if not wait_until(lambda: self.screen_size() == (width, height), PATIENCE):
            raise AssertionError(f"the nested screen stayed {self.screen_size()}, not {width}x{height}")
