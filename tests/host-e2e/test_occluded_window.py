"""A window that other windows cover wholly hides its page, on a desktop without a window manager
(as these tests run): the page's visibility state turns "hidden", so its loops and drawing stop,
and turns "visible" again once any of the window shows, with the keyboard where it was. A window
covered only in part keeps its page shown. The covering windows are xmessage windows.
"""
import subprocess
import unittest

from capture_page import geometry, visible_main_window
from driven_program import DrivenProgramTest
from harness import BINARY, wait_until

VISIBILITY = "return document.visibilityState;"
RECORD_KEYS = "window.__keys = []; window.addEventListener('keydown', (e) => window.__keys.push(e.key), true); return true;"


def cover(name: str, box: tuple[int, int, int, int]) -> subprocess.Popen:
    """A plain window without a border over the given part of the screen, shown until it is ended."""
    x, y, width, height = box
    window = subprocess.Popen(["xmessage", "-title", name, "-bw", "0", "-geometry", f"{width}x{height}+{x}+{y}", name],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                                      capture_output=True).returncode == 0 or window.poll() is not None)
    return window


def uncover(window: subprocess.Popen) -> None:
    window.terminate()
    window.wait(30)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class OccludedWindowTest(DrivenProgramTest):
    def test_a_wholly_occluded_window_hides_its_page_and_shows_it_again_with_the_keyboard(self):
        self.start_program()
        driver = self.driver
        main = wait_until(visible_main_window)
        self.assertTrue(main, "the main window did not appear")
        x, y, width, height = geometry("-id", main)
        self.assertEqual(driver.run(VISIBILITY), "visible")
        driver.run(RECORD_KEYS)

        # In part: over all but the window's last column of pixels.
        partly = cover("partly", (x, y, width - 1, height))
        self.addCleanup(uncover, partly)
        wholly = cover("wholly", (x - 10, y - 10, width + 20, height + 20))
        self.assertTrue(wait_until(lambda: driver.run(VISIBILITY) == "hidden"), "the page stayed visible under another window")

        uncover(wholly)
        self.assertTrue(wait_until(lambda: driver.run(VISIBILITY) == "visible"),
                        "the page stayed hidden with a column of its window showing")
        # The pointer rests over the window (no window manager: the keyboard follows it).
        subprocess.run(["xdotool", "mousemove", str(x + width - 1), str(y + height // 2), "key", "x"], check=True)
        self.assertTrue(wait_until(lambda: "x" in driver.run("return window.__keys;")),
                        "a key pressed after the window showed again did not reach its page")


if __name__ == "__main__":
    unittest.main()
