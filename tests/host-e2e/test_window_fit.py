"""The windows fit the screen they open on: on an 800 x 600 screen, and at GDK_SCALE=2 on a
2560 x 1600 one (1280 x 800 in the toolkit's pixels), the main window (1280 x 832 by its
configuration) is cut to the screen and lies wholly on it, window buttons included; the capture
panel shown by the shortcut lies on it too. When the screen shrinks under a running program,
both windows are cut to it again.
"""
import subprocess
import unittest

from capture_page import geometry, press
from harness import BINARY, PATIENCE, UserHome, copy, end, start, visible_windows, wait_until
from private_display import PrivateDisplay, ResizableDisplay

CASES = (
    # screen size, GDK_SCALE, the main window's expected size in screen pixels
    ("800x600", "1", (800, 600)),
    ("2560x1600", "2", (2560, 1600)),
    ("1920x1080", "1", (1280, 832)),  # room enough: the configured size, centred
)


def on_screen(box, screen_width, screen_height) -> bool:
    x, y, width, height = box
    return x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class WindowFitTest(unittest.TestCase):
    def test_the_main_window_and_the_panel_lie_on_the_screen(self):
        for size, scale, main_size in CASES:
            with self.subTest(screen=size, scale=scale):
                display = PrivateDisplay(size)
                home = UserHome(DISPLAY=display.name, GDK_SCALE=scale)
                try:
                    self.check_windows_on(home, size, main_size)
                finally:
                    # Each screen has a program of its own: a later start must not hand over to it.
                    home.cleanup()
                    display.stop()

    def check_windows_on(self, home: UserHome, size: str, main_size: tuple[int, int]) -> None:
        screen_width, screen_height = (int(v) for v in size.split("x"))
        process = start(home)
        try:
            windows = wait_until(lambda: visible_windows(pid=process.pid))
            self.assertTrue(windows, "the main window did not appear")
            main = windows[0]
            box = geometry("-id", main)
            self.assertEqual(box[2:], main_size, box)
            self.assertTrue(on_screen(box, screen_width, screen_height), f"{box} is not on {size}")
            if main_size[0] < screen_width:
                self.assertEqual(box[0], (screen_width - main_size[0]) // 2, "not centred")

            copy("A quiet morning by the river.")
            press("ctrl+shift+v")
            panel = wait_until(lambda: [w for w in visible_windows(pid=process.pid) if w != main])
            self.assertTrue(panel, "the capture panel did not appear")
            self.assertTrue(
                wait_until(lambda: on_screen(geometry("-id", panel[0]), screen_width, screen_height), PATIENCE),
                f"the panel at {geometry('-id', panel[0])} is not on {size}")
        finally:
            end(process)

    def test_the_windows_follow_a_screen_that_shrinks(self):
        display = ResizableDisplay("1280x800")
        home = UserHome(DISPLAY=display.name)
        process = start(home)
        try:
            windows = wait_until(lambda: visible_windows(pid=process.pid))
            self.assertTrue(windows, "the main window did not appear")
            main = windows[0]
            self.assertEqual(geometry("-id", main)[2:], (1280, 800))

            display.resize(800, 600)
            self.assertTrue(wait_until(lambda: geometry("-id", main) == (0, 0, 800, 600), PATIENCE),
                            f"the main window at {geometry('-id', main)} after the screen became 800x600")

            copy("A quiet morning by the river.")
            press("ctrl+shift+v")
            panel = wait_until(lambda: [w for w in visible_windows(pid=process.pid) if w != main])
            self.assertTrue(panel, "the capture panel did not appear")
            self.assertTrue(wait_until(lambda: on_screen(geometry("-id", panel[0]), 800, 600), PATIENCE),
                            f"the panel at {geometry('-id', panel[0])} is not on 800x600")

            # Narrower than the panel itself.
            display.resize(640, 480)
            self.assertTrue(wait_until(lambda: on_screen(geometry("-id", panel[0]), 640, 480), PATIENCE),
                            f"the panel at {geometry('-id', panel[0])} after the screen became 640x480")
            self.assertTrue(wait_until(lambda: geometry("-id", main) == (0, 0, 640, 480), PATIENCE),
                            f"the main window at {geometry('-id', main)} after the screen became 640x480")
        finally:
            end(process)
            home.cleanup()
            display.stop()


if __name__ == "__main__":
    unittest.main()
