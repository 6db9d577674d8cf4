"""The desktop settings sheet on the real program: recording a new capture shortcut makes
that combination the working global shortcut and the one the tray menu shows, and the
launch-at-login switch removes and recreates the autostart entry.

The learner signs in through the test browser; the sheet is driven with WebKitWebDriver and
the keys are real X key presses from xdotool.
"""
import subprocess
import unittest

from harness import BINARY, WebDriver, wait_until
from signed_in import PRESENT, page_state, sign_in, signing_in_home, wait_for
from stand_in import StandIn
from test_main_road import copy, panel_window
from tray_bus import FakeStatusNotifierWatcher, TrayMenu

SWITCH_STATE = (
    "const el = document.querySelector('[role=\"switch\"][aria-label=\"' + arguments[0] + '\"]');"
    "return el ? el.getAttribute('aria-checked') : null;"
)
CLICK_SWITCH = (
    "const el = document.querySelector('[role=\"switch\"][aria-label=\"' + arguments[0] + '\"]');"
    "if (!el) return false; el.click(); return true;"
)
KEY_TEXT = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); return el ? el.textContent : null;"
CLICK_KEY = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); if (!el) return false; el.click(); return true;"
LAUNCH_AT_LOGIN = "Launch at Login"


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class DesktopSettingsSheet(unittest.TestCase):
    def setUp(self):
        self.service = StandIn()
        self.home = signing_in_home("ada@quillo.test")
        self.watcher = FakeStatusNotifierWatcher()
        self.driver = WebDriver(self.home)
        name, path = self.watcher.wait_for_item(self.home)
        self.menu = TrayMenu(self.watcher.bus, name, path)
        self.autostart_entry = self.home.path / "config" / "autostart" / "Quillo.desktop"

    def tearDown(self):
        self.driver.close()
        self.watcher.stop()
        self.home.cleanup()
        self.service.stop()

    def open_desktop_sheet(self):
        self.driver.run("window.location.assign('/profile?sheet=desktop');")
        self.assertTrue(wait_for(self.driver, '[data-testid="desktop-sheet"]'), page_state(self.driver))

    def capture_item(self):
        return next((label for label in self.menu.labels() if label.startswith("Look Up Clipboard")), None)

    def test_recorded_shortcut_works_everywhere_and_launch_at_login_toggles_the_entry(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()

        # The first start turned launch at login on.
        self.assertTrue(self.autostart_entry.exists())
        self.assertTrue(wait_until(lambda: self.driver.run(SWITCH_STATE, LAUNCH_AT_LOGIN) == "true"))
        self.assertTrue(self.driver.run(CLICK_SWITCH, LAUNCH_AT_LOGIN))
        self.assertTrue(wait_until(lambda: not self.autostart_entry.exists()), "the autostart entry stayed")
        self.assertTrue(wait_until(lambda: self.driver.run(SWITCH_STATE, LAUNCH_AT_LOGIN) == "false"))
        self.assertTrue(self.driver.run(CLICK_SWITCH, LAUNCH_AT_LOGIN))
        self.assertTrue(wait_until(self.autostart_entry.exists), "the autostart entry was not written again")
        self.assertTrue(wait_until(lambda: self.driver.run(SWITCH_STATE, LAUNCH_AT_LOGIN) == "true"))

        # Record Ctrl+Alt+K with real key presses in the main window.
        self.assertEqual(self.capture_item(), "Look Up Clipboard\t\u2318\u21e7V")
        self.assertTrue(self.driver.run(CLICK_KEY))
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "PRESS"), self.driver.run(KEY_TEXT))
        subprocess.run(["xdotool", "key", "ctrl+alt+k"], check=True)
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u2325K"), self.driver.run(KEY_TEXT))
        self.assertTrue(self.driver.run(PRESENT, '[data-testid="desktop-sheet"]'), "recording closed the sheet")

        # The tray shows the new combination, and pressing it anywhere opens the panel.
        self.assertTrue(
            wait_until(lambda: self.capture_item() == "Look Up Clipboard\t\u2303\u2325K"), self.menu.labels()
        )
        copy("A quiet morning by the river.")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        self.assertFalse(wait_until(panel_window, 2), "the old shortcut still opens the panel")
        subprocess.run(["xdotool", "key", "ctrl+alt+k"], check=True)
        self.assertTrue(wait_until(panel_window), "the recorded shortcut did not open the panel")

        settings = self.home.path / "config" / "org.quillo.quillo.desktop" / "desktop-settings.json"
        self.assertIn('"captureShortcut":"Ctrl+Alt+K"', settings.read_text(encoding="utf-8"))


if __name__ == "__main__":
    unittest.main()
