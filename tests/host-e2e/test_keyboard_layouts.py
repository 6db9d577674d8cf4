"""The capture shortcut under changing keyboard layouts, on the real program with real X key
presses: a program started under a Cyrillic-only layout answers its shortcut there and after a
switch to a Latin one; a letter recorded while a Cyrillic group is active is recorded by its
place, as the letter the first Latin group of the map has on that key, and works under every
group; and a shortcut recorded under one Latin layout follows its letter to another, so the
card names the key that works.

The layouts are set with setxkbmap (the display must not reset when its last client leaves, or
a layout set before the program starts is lost).
"""
import subprocess
import unittest

from capture_page import visible_panel_window
from harness import BINARY, PATIENCE, PRESENT, WebDriver, copy, page_state, wait_for, wait_until
from shortcut_recorder import KEY_TEXT, UNRECORDABLE, keycode_of, start_recording
from signed_in import sign_in, signing_in_home
from stand_in import StandIn

SETTINGS_SHORTCUT = '"captureShortcut":"{}"'
INFO_TEXT = "const el = document.querySelector('[data-testid=\"shortcut-info\"]'); return el ? el.textContent : null;"


def layout(*names: str) -> None:
    subprocess.run(["setxkbmap", "-layout", ",".join(names)], check=True)


def typed_symbols() -> set[str]:
    table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
    return {symbol for line in table.splitlines() for symbol in line.partition("=")[2].split()}


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class ShortcutUnderKeyboardLayouts(unittest.TestCase):
    def setUp(self):
        self.addCleanup(layout, "us")
        self.home = signing_in_home("ada@quillo.test")
        self.addCleanup(self.home.cleanup)

    def start(self) -> WebDriver:
        driver = WebDriver(self.home)
        self.addCleanup(driver.close)
        return driver

    def start_signed_in_at_the_sheet(self) -> WebDriver:
        # The page reads the sign-in configuration as it loads: the service comes first.
        service = StandIn()
        self.addCleanup(service.stop)
        driver = self.start()
        sign_in(driver, self.home)
        driver.run("window.location.assign('/profile?sheet=desktop');")
        self.assertTrue(wait_for(driver, '[data-testid="desktop-sheet"]'), page_state(driver))
        return driver

    def assert_opens_the_panel(self, driver: WebDriver, keys: str, why: str) -> None:
        copy("A quiet morning by the river.")
        subprocess.run(["xdotool", "key", keys], check=True)
        self.assertTrue(wait_until(visible_panel_window, PATIENCE), f"{keys} did not open the panel: {why}")
        self.assertEqual(driver.invoke("hide_capture_panel"), ["ok", True])
        self.assertTrue(wait_until(lambda: not visible_panel_window(), PATIENCE))

    def record(self, driver: WebDriver, keys: str, shown: str, stored: str) -> None:
        start_recording(self, driver)
        subprocess.run(["xdotool", "key", keys], check=True)
        self.assertTrue(wait_until(lambda: driver.run(KEY_TEXT) == shown, PATIENCE),
                        f"{driver.run(KEY_TEXT)}: {page_state(driver)}")
        settings = self.home.path / "config" / "org.quillo.quillo.desktop" / "desktop-settings.json"
        self.assertTrue(wait_until(lambda: SETTINGS_SHORTCUT.format(stored) in settings.read_text(encoding="utf-8")),
                        settings.read_text(encoding="utf-8"))

    def test_started_under_a_cyrillic_only_layout_the_shortcut_works_there_and_after_a_switch(self):
        v_place = keycode_of("v")
        layout("ru")
        self.assertNotIn("v", typed_symbols())
        driver = self.start()
        self.assertEqual(driver.invoke("get_capture_shortcut"), ["ok", "CmdOrCtrl+Shift+V"])
        # No group has a V: the key at V's place serves.
        self.assert_opens_the_panel(driver, f"ctrl+shift+{v_place}", "Cyrillic layout from the start")

        layout("us")
        self.assert_opens_the_panel(driver, "ctrl+shift+v", "after switching to the US layout")
        layout("ru", "us")
        self.assert_opens_the_panel(driver, "ctrl+shift+Cyrillic_em", "Cyrillic group of ru,us")
        self.assert_opens_the_panel(driver, "ctrl+shift+v", "Latin group of ru,us")

    def test_a_letter_recorded_in_a_cyrillic_group_is_taken_by_its_place_and_works_in_every_group(self):
        layout("ru", "us")
        driver = self.start_signed_in_at_the_sheet()
        # The Cyrillic group types "ф" on the key whose Latin letter is A.
        self.record(driver, "ctrl+alt+Cyrillic_ef", "\u2303\u2325A", "Ctrl+Alt+A")
        self.assertTrue(driver.run(PRESENT, '[data-testid="desktop-sheet"]'))
        self.assert_opens_the_panel(driver, "ctrl+alt+Cyrillic_ef", "in the Cyrillic group")
        self.assert_opens_the_panel(driver, "ctrl+alt+a", "in the Latin group")

    def test_a_letter_recorded_in_a_cyrillic_group_takes_the_letter_of_the_first_latin_group(self):
        layout("ru", "de")
        driver = self.start_signed_in_at_the_sheet()
        # The Cyrillic group types "н" on the key that is Y on a US keyboard and Z in the German
        # group: the German Z is recorded, the letter the map has on the key pressed.
        self.record(driver, "ctrl+alt+Cyrillic_en", "\u2303\u2325Z", "Ctrl+Alt+Z")
        self.assert_opens_the_panel(driver, "ctrl+alt+Cyrillic_en", "in the Cyrillic group")
        self.assert_opens_the_panel(driver, "ctrl+alt+z", "in the German group")

    def test_under_a_cyrillic_only_layout_a_letter_is_taken_by_its_place_and_a_key_with_no_letter_place_is_refused(self):
        layout("ru")
        driver = self.start_signed_in_at_the_sheet()
        # No group has a Latin letter anywhere: "ф" is taken as the letter of its place.
        self.record(driver, "ctrl+alt+Cyrillic_ef", "\u2303\u2325A", "Ctrl+Alt+A")
        self.assert_opens_the_panel(driver, "ctrl+alt+Cyrillic_ef", "recorded by its place")

        # "ж" sits where a US keyboard has the semicolon: nothing the host can register.
        start_recording(self, driver)
        subprocess.run(["xdotool", "key", "ctrl+alt+Cyrillic_zhe"], check=True)
        self.assertTrue(wait_until(lambda: driver.run(INFO_TEXT) == UNRECORDABLE, PATIENCE), page_state(driver))
        self.assertEqual(driver.run(KEY_TEXT), "PRESS")
        # Escape still cancels, and the shortcut recorded before is back.
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        self.assertTrue(wait_until(lambda: driver.run(KEY_TEXT) == "\u2303\u2325A", PATIENCE), driver.run(KEY_TEXT))
        self.assertTrue(driver.run(PRESENT, '[data-testid="desktop-sheet"]'))
        self.assert_opens_the_panel(driver, "ctrl+alt+Cyrillic_ef", "after the refused key")

    def test_a_shortcut_recorded_under_one_latin_layout_follows_its_letter_to_another(self):
        layout("de")
        driver = self.start_signed_in_at_the_sheet()
        z_under_de = keycode_of("z")
        self.record(driver, "ctrl+alt+z", "\u2303\u2325Z", "Ctrl+Alt+Z")
        self.assert_opens_the_panel(driver, "ctrl+alt+z", "under the German layout")

        layout("us")
        self.assertNotEqual(keycode_of("z"), z_under_de, "the layouts put Z on the same key")
        # The card names Z, and Z is the key that works: the German Z key now types Y and does not.
        self.assert_opens_the_panel(driver, "ctrl+alt+z", "after switching to the US layout")
        self.assertEqual(driver.run(KEY_TEXT), "\u2303\u2325Z")
        copy("Another line.")
        subprocess.run(["xdotool", "key", f"ctrl+alt+{z_under_de}"], check=True)
        self.assertFalse(wait_until(visible_panel_window, 2), "the key that now types Y still captures")


if __name__ == "__main__":
    unittest.main()
