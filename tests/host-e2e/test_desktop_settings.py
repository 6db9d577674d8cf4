"""The desktop settings sheet on the real program: recording a new capture shortcut makes
that combination the working global shortcut and the one the tray menu shows, and the
launch-at-login switch removes and recreates the autostart entry. The recorder takes the
Super key as this web view reports it; a page reloaded while recording gives the shortcut
back, as does a recording left for another program's window or ended by hiding the window; and
under a Cyrillic-only keyboard layout a refused recording leaves the old shortcut working, then
and after switching back; under a German layout a dead key is refused and the recording goes on.

The learner signs in through the test browser; the sheet is driven with WebKitWebDriver and
the keys are real X key presses from xdotool.
"""
import subprocess
import unittest

from capture_page import visible_main_window, visible_panel_window
from harness import BINARY, PATIENCE, PRESENT, WebDriver, copy, page_state, visible_windows, wait_for, wait_until
from shortcut_recorder import KEY_TEXT, UNRECORDABLE, keycode_of, start_recording
from signed_in import sign_in, signing_in_home
from stand_in import StandIn
from tray_bus import FakeStatusNotifierWatcher, TrayMenu

SWITCH_STATE = (
    "const el = document.querySelector('[role=\"switch\"][aria-label=\"' + arguments[0] + '\"]');"
    "return el ? el.getAttribute('aria-checked') : null;"
)
CLICK_SWITCH = (
    "const el = document.querySelector('[role=\"switch\"][aria-label=\"' + arguments[0] + '\"]');"
    "if (!el) return false; el.click(); return true;"
)
NEW_PAGE_SHELL = (
    "return window.__quilloBeforeReload === undefined"
    " && document.querySelector('[data-testid=\"protected-shell\"]') !== null;"
)
LAUNCH_AT_LOGIN = "Launch at Login"


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class DesktopSettingsSheet(unittest.TestCase):
    def setUp(self):
        # Cleanups, not tearDown: a start that fails half-way must not leave the stand-in running.
        self.service = StandIn()
        self.addCleanup(self.service.stop)
        self.home = signing_in_home("ada@quillo.test")
        self.addCleanup(self.home.cleanup)
        self.watcher = FakeStatusNotifierWatcher()
        self.addCleanup(self.watcher.stop)
        self.driver = WebDriver(self.home)
        self.addCleanup(self.driver.close)
        self.addCleanup(subprocess.run, ["setxkbmap", "us"], check=False)
        name, path = self.watcher.wait_for_item(self.home)
        self.menu = TrayMenu(self.watcher.bus, name, path)
        self.autostart_entry = self.home.path / "config" / "autostart" / "Quillo.desktop"

    def open_desktop_sheet(self):
        self.driver.run("window.location.assign('/profile?sheet=desktop');")
        self.assertTrue(wait_for(self.driver, '[data-testid="desktop-sheet"]'), page_state(self.driver))

    def capture_item(self):
        return next((label for label in self.menu.labels() if label.startswith("Look Up Clipboard")), None)

    def record(self, keys: str) -> None:
        """Starts recording and presses `keys` (xdotool names) as the learner would."""
        start_recording(self, self.driver)
        subprocess.run(["xdotool", "key", keys], check=True)

    def assert_opens_the_panel(self, keys: str, why: str) -> None:
        copy("A quiet morning by the river.")
        subprocess.run(["xdotool", "key", keys], check=True)
        self.assertTrue(wait_until(visible_panel_window, PATIENCE), f"{keys} did not open the panel: {why}")
        self.assertEqual(self.driver.invoke("hide_capture_panel"), ["ok", True])
        self.assertTrue(wait_until(lambda: not visible_panel_window(), PATIENCE))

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
        self.assertEqual(self.capture_item(), "Look Up Clipboard\t\u2303\u21e7V")
        start_recording(self, self.driver)
        subprocess.run(["xdotool", "key", "ctrl+alt+k"], check=True)
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u2325K"), self.driver.run(KEY_TEXT))
        self.assertTrue(self.driver.run(PRESENT, '[data-testid="desktop-sheet"]'), "recording closed the sheet")

        # The tray shows the new combination, and pressing it anywhere opens the panel.
        self.assertTrue(
            wait_until(lambda: self.capture_item() == "Look Up Clipboard\t\u2303\u2325K"), self.menu.labels()
        )
        copy("A quiet morning by the river.")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        self.assertFalse(wait_until(visible_panel_window, 2), "the old shortcut still opens the panel")
        subprocess.run(["xdotool", "key", "ctrl+alt+k"], check=True)
        self.assertTrue(wait_until(visible_panel_window), "the recorded shortcut did not open the panel")

        settings = self.home.path / "config" / "org.quillo.quillo.desktop" / "desktop-settings.json"
        self.assertIn('"captureShortcut":"Ctrl+Alt+K"', settings.read_text(encoding="utf-8"))

    def test_super_combinations_are_recorded_and_work_everywhere(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()
        for keys, shown, text in (
            ("super+k", "\u2318K", "Super+K"),
            ("super+ctrl+k", "\u2318\u2303K", "Super+Ctrl+K"),
        ):
            self.record(keys)
            self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == shown, PATIENCE), self.driver.run(KEY_TEXT))
            self.assertTrue(wait_until(lambda: self.capture_item() == f"Look Up Clipboard\t{shown}", PATIENCE),
                            self.menu.labels())
            settings = self.home.path / "config" / "org.quillo.quillo.desktop" / "desktop-settings.json"
            self.assertIn(f'"captureShortcut":"{text}"', settings.read_text(encoding="utf-8"))
            self.assert_opens_the_panel(keys, f"recorded as {text}")

    def test_a_page_reloaded_while_recording_gives_the_shortcut_back(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()
        start_recording(self, self.driver)
        # Pressing the shortcut now would reach the recorder (and end the recording): reload instead.
        # The old page stays up until the new one is committed, and a key pressed meanwhile goes to
        # its recorder: wait for the new page, told apart by a mark the old one carries.
        self.driver.run("window.__quilloBeforeReload = true; window.location.reload();")
        self.assertTrue(wait_until(lambda: self.driver.run(NEW_PAGE_SHELL), PATIENCE), page_state(self.driver))
        self.assert_opens_the_panel("ctrl+shift+v", "the reload left it suspended")

    def test_recording_ends_when_another_window_takes_the_keyboard_or_the_window_hides(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()
        main = wait_until(visible_main_window)
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "Another program"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        other_window = wait_until(lambda: visible_windows("^xmessage$"))
        self.assertTrue(other_window, "the other program's window did not appear")

        subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)
        start_recording(self, self.driver)
        # The learner goes to another program: the card stops listening, and the shortcut works there.
        subprocess.run(["xdotool", "windowfocus", "--sync", other_window[0]], check=True)
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u21e7V", PATIENCE),
                        self.driver.run(KEY_TEXT))
        self.assert_opens_the_panel("ctrl+shift+v", "focus on another program left it suspended")

        subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)
        start_recording(self, self.driver)
        # The main window is hidden while recording (as to the tray): the same.
        self.driver.run("window.__DESKTOP_HOST__.window.getCurrentWindow().hide();")
        self.assertTrue(wait_until(lambda: main not in visible_windows(), PATIENCE), "the main window stayed shown")
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u21e7V", PATIENCE),
                        self.driver.run(KEY_TEXT))
        self.assert_opens_the_panel("ctrl+shift+v", "hiding the main window left it suspended")

    def test_under_a_cyrillic_only_layout_an_unrecordable_key_keeps_the_old_shortcut(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()
        v_key = keycode_of("v")
        subprocess.run(["setxkbmap", "ru"], check=True)
        self.assertNotIn("v", subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True).stdout.split())
        # The grab is on the key: the V key (now typing a Cyrillic letter) still captures.
        self.assert_opens_the_panel(f"ctrl+shift+{v_key}", "under the Cyrillic layout")

        # A Cyrillic letter on a punctuation key has no Latin letter to be recorded as: the recorder
        # says so and keeps listening; Escape ends the recording with the old shortcut in place.
        self.record("ctrl+alt+Cyrillic_zhe")
        self.assertTrue(wait_until(lambda: self.driver.run(PRESENT, '[data-testid="desktop-sheet"]')
                                   and UNRECORDABLE in self.driver.run("return document.body.innerText"), PATIENCE),
                        self.driver.run("return document.body.innerText"))
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u21e7V", PATIENCE),
                        self.driver.run(KEY_TEXT))
        self.assertEqual(self.capture_item(), "Look Up Clipboard\t\u2303\u21e7V")
        self.assert_opens_the_panel(f"ctrl+shift+{v_key}", "after the refused recording, Cyrillic layout")

        subprocess.run(["setxkbmap", "us"], check=True)
        self.assert_opens_the_panel("ctrl+shift+v", "after switching back to the US layout")


    def test_under_a_german_layout_a_dead_key_is_not_recorded_and_the_recording_goes_on(self):
        sign_in(self.driver, self.home)
        self.open_desktop_sheet()
        subprocess.run(["setxkbmap", "de"], check=True)
        self.assertIn("dead_acute", subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True).stdout.split())

        # A dead key names no key the host can grab: the card says so and keeps listening.
        self.record("ctrl+alt+dead_acute")
        self.assertTrue(wait_until(lambda: UNRECORDABLE in self.driver.run("return document.body.innerText"), PATIENCE),
                        self.driver.run("return document.body.innerText"))
        self.assertEqual(self.driver.run(KEY_TEXT), "PRESS")
        self.assertEqual(self.capture_item(), "Look Up Clipboard\t\u2303\u21e7V")

        subprocess.run(["xdotool", "key", "ctrl+alt+k"], check=True)
        self.assertTrue(wait_until(lambda: self.driver.run(KEY_TEXT) == "\u2303\u2325K", PATIENCE), self.driver.run(KEY_TEXT))
        self.assertNotIn(UNRECORDABLE, self.driver.run("return document.body.innerText"))
        self.assertTrue(wait_until(lambda: self.capture_item() == "Look Up Clipboard\t\u2303\u2325K", PATIENCE),
                        self.menu.labels())
        settings = self.home.path / "config" / "org.quillo.quillo.desktop" / "desktop-settings.json"
        self.assertIn('"captureShortcut":"Ctrl+Alt+K"', settings.read_text(encoding="utf-8"))
        self.assert_opens_the_panel("ctrl+alt+k", "recorded after the dead key")

if __name__ == "__main__":
    unittest.main()
