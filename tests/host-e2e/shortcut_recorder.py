"""The capture shortcut's recorder in the desktop settings sheet, and which key of the current X
keyboard map types a letter, for tests that record shortcuts with real key presses."""
import subprocess
import unittest

from harness import PATIENCE, WebDriver, wait_until

KEY_TEXT = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); return el ? el.textContent : null;"
CLICK_KEY = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); if (!el) return false; el.click(); return true;"
UNRECORDABLE = "That key can't be recorded - press another combination. Esc cancels."
# The recorder stops when the window loses the keyboard or goes out of sight, and a new sheet
# starts stopped: a test that finds it stopped can say which of these happened.
WATCH_WINDOW = """window.__windowEvents = [];
window.__watchedKeyButton = document.querySelector('[data-testid="shortcut-key-button"]');
window.addEventListener('blur', () => window.__windowEvents.push('blur'));
window.addEventListener('focus', () => window.__windowEvents.push('focus'));
document.addEventListener('visibilitychange', () => window.__windowEvents.push(document.visibilityState));
return true;"""
WINDOW_STATE = ("return 'focused: ' + document.hasFocus() + ', ' + document.visibilityState"
                " + ', events since the watch: ' + JSON.stringify(window.__windowEvents || null)"
                " + ', the same key button: ' + (document.querySelector('[data-testid=\"shortcut-key-button\"]') === window.__watchedKeyButton);")


def start_recording(test: unittest.TestCase, driver: WebDriver) -> None:
    """Presses the shortcut's key button and waits until the card listens. Whether the page holds
    the keyboard is only reported: after the capture panel hides, the page can count itself
    unfocused while the keys still reach it."""
    test.assertTrue(driver.run(WATCH_WINDOW))
    test.assertTrue(driver.run(CLICK_KEY))
    test.assertTrue(wait_until(lambda: driver.run(KEY_TEXT) == "PRESS", PATIENCE),
                    f"{driver.run(KEY_TEXT)}; {driver.run(WINDOW_STATE)}")


def keycode_of(keysym: str) -> str:
    """The key that types `keysym` in the current keyboard map."""
    table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
    for line in table.splitlines():
        code, _, symbols = line.partition("=")
        if keysym in symbols.split():
            return code.split()[1]
    raise AssertionError(f"no key types {keysym}")
