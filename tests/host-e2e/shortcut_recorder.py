"""The capture shortcut's recorder in the desktop settings sheet, and which key of the current X
keyboard map types a letter, for tests that record shortcuts with real key presses."""
import subprocess

KEY_TEXT = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); return el ? el.textContent : null;"
CLICK_KEY = "const el = document.querySelector('[data-testid=\"shortcut-key-button\"]'); if (!el) return false; el.click(); return true;"
UNRECORDABLE = "That key can't be recorded - press another combination. Esc cancels."


def keycode_of(keysym: str) -> str:
    """The key that types `keysym` in the current keyboard map."""
    table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
    for line in table.splitlines():
        code, _, symbols = line.partition("=")
        if keysym in symbols.split():
            return code.split()[1]
    raise AssertionError(f"no key types {keysym}")
