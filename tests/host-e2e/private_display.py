"""An Xvfb display of a chosen size, for tests that need a screen other than the suite's."""
from __future__ import annotations

import os
import subprocess
import tempfile

from harness import PATIENCE, wait_until


class PrivateDisplay:
    """Starts Xvfb on a free display number with one screen of `size` ("800x600") and makes it
    this process's DISPLAY until stop(), so that xdotool, xclip and the program all use it."""

    def __init__(self, size: str):
        self._number_file = tempfile.NamedTemporaryFile(prefix="quillo-display-", delete=False)
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(self._number_file.fileno()), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
            pass_fds=(self._number_file.fileno(),), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        number = wait_until(lambda: open(self._number_file.name, encoding="ascii").read().strip())
        if not number:
            self.stop()
            raise AssertionError("Xvfb did not start")
        self.name = f":{number}"
        self._previous = os.environ.get("DISPLAY")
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
