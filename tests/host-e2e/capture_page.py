"""Helpers for end-to-end tests of captures: the clipboard, the shortcut's keys, the capture
panel's window and a listener for captures inside the panel's page (the program must run in
the host's automation test mode, started by WebKitWebDriver).
"""
import subprocess
import threading
from pathlib import Path

from harness import HERE, PRESENT, QUEUED_TASKS_RUN, copy, page_state, visible_windows, wait_until

# The captures the panel's page is sent, in window.__captures; the serial the host gives each
# capture it shows is kept apart, in window.__serials, so that tests compare what was captured.
LISTEN = (
    "window.__captures = []; window.__serials = [];"
    "window.__DESKTOP_HOST__.event.listen('clipboard-capture', (e) => {"
    "  const { serial, ...capture } = e.payload; window.__captures.push(capture); window.__serials.push(serial); })"
    ".then(() => done(true), (error) => done(String(error)));"
)

# What the capture panel's page shows until a capture arrives.
IDLE_PANEL = '[data-testid="capture-panel-idle"]'
SHORTENED_NOTICE = (
    "const el = document.querySelector('[data-testid=\"capture-shortened\"]'); return el ? el.textContent : null;"
)
PANEL_TEXT = "const root = document.querySelector('[data-testid=\"capture-panel\"]'); return root ? root.textContent : '';"
# Clicks the panel's button named so (by its label, else its text), once it is there and enabled.
CLICK_PANEL_BUTTON = (
    "const root = document.querySelector('[data-testid=\"capture-panel\"]');"
    "const button = root && [...root.querySelectorAll('button')].find("
    "  (b) => (b.getAttribute('aria-label') || b.textContent || '').trim() === arguments[0]);"
    "if (!button || button.disabled) return false; button.click(); return true;"
)


def take_pending_capture(driver):
    """The host's answer to take_pending_capture, as `WebDriver.invoke` gives it, with the serial
    of a capture checked (a whole number above zero) and left out."""
    answer = driver.invoke("take_pending_capture")
    if answer[0] == "ok" and isinstance(answer[1], dict):
        capture = dict(answer[1])
        serial = capture.pop("serial", None)
        if not isinstance(serial, int) or serial < 1:
            raise AssertionError(f"the pending capture has no serial: {answer[1]}")
        return ["ok", capture]
    return answer


def press(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def press_repeatedly(keys: str, times: int, pause: float) -> None:
    """`keys` pressed `times` times, `pause` s apart, by one xdotool: one process started for all."""
    subprocess.run(["xdotool", "key", "--delay", str(round(pause * 1000)), *[keys] * times], check=True)


def geometry(*xwininfo_args):
    """(x, y, width, height) as xwininfo reports them."""
    info = subprocess.run(["xwininfo", *xwininfo_args], capture_output=True, text=True, check=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


PANEL_WIDTH = 680


def _shown_quillo_window(is_panel: bool):
    """The first shown Quillo window that is (or is not) the capture panel, by its width. A
    window that closes while it is looked at is passed over: callers poll while windows hide."""
    for window in visible_windows():
        try:
            width = geometry("-id", window)[2]
        except subprocess.CalledProcessError:
            continue
        if (width == PANEL_WIDTH) == is_panel:
            return window
    return None


def visible_panel_window():
    """The X id of the visible capture panel (the 680-pixel-wide Quillo window), if any."""
    return _shown_quillo_window(is_panel=True)


def visible_main_window():
    """The X id of the visible main window (a Quillo window of another width), if any."""
    return _shown_quillo_window(is_panel=False)


def visible_panel():
    """The geometry of the visible capture panel, if any."""
    window = visible_panel_window()
    return geometry("-id", window) if window else None


def capture_page_handle(driver, main):
    """The handle of the capture panel's page, the one beside the main page `main`, created
    about 4 s after start; None when it never comes."""
    others = wait_until(lambda: [h for h in driver.command("GET", "/window/handles") if h != main])
    return others[0] if others else None


def switch_to_capture_page(driver):
    """Switches the session to the capture panel's page once the app in it has started (its idle
    panel stands, unless a capture came first); answers the main page's handle."""
    main = driver.command("GET", "/window")
    panel = capture_page_handle(driver, main)
    if not panel:
        raise AssertionError("the capture panel was never created")
    driver.command("POST", "/window", {"handle": panel})
    wait_until(lambda: driver.run("return !!window.__DESKTOP_HOST__"))
    wait_until(lambda: driver.run(PRESENT, IDLE_PANEL))
    return main


def open_capture_page(driver):
    """Switches the session to the capture panel's page and listens there for captures; answers
    the main page's handle."""
    # The page takes a capture that waits for it once, as it starts: let it start before the test
    # makes one, so that the capture reaches the page as an event and stays pending for the test.
    # Once its first screen's effects have run they have asked; the listener's own call goes over
    # the same bridge after that ask, so once it is answered the host has seen both.
    main = switch_to_capture_page(driver)
    driver.run_async(QUEUED_TASKS_RUN)
    if driver.run_async(LISTEN) is not True:
        raise AssertionError("could not listen for captures in the panel's page")
    return main


def look_up_captured_word(driver, text: str, word: str) -> None:
    """Captures `text` with the shortcut and looks `word` up in the panel's page (the session is
    on it) until its analysis shows; raises AssertionError at a step that never comes."""
    copy(text)
    press("ctrl+shift+v")
    if not wait_until(lambda: word in driver.run(PANEL_TEXT), interval=0.2):
        raise AssertionError(f"the panel does not show the copied text: {page_state(driver)}")
    if not wait_until(lambda: driver.run(CLICK_PANEL_BUTTON, word), interval=0.2):
        raise AssertionError(f"the panel offers no button for {word!r}")
    if not wait_until(lambda: driver.run(CLICK_PANEL_BUTTON, "LOOK UP"), interval=0.2):
        raise AssertionError("the panel offers no look-up")
    if not wait_until(lambda: f'The word "{word}"' in driver.run(PANEL_TEXT), interval=0.2):
        raise AssertionError(f"the analysis never arrived: {page_state(driver)}")


class HeldClipboardOwner:
    """held_clipboard_owner.c, built into `folder`: owns CLIPBOARD with `size` bytes of text
    (`first_word`, then "word " repeated) that it hands over in pieces (of `piece` bytes if given),
    holding each transfer after `hold_after` bytes until `release`; with `one_at_a_time`, a request
    made during a transfer waits for its end; with `told`, every request waits until `answer_one`
    (or `release`); with `wide`, the pieces are 32-bit items, not text. `said` lists what it printed
    so far."""

    def __init__(self, folder: Path, size: int, hold_after: int, one_at_a_time: bool = False,
                 first_word: str = "first", piece: int | None = None, told: bool = False, wide: bool = False):
        binary = folder / "held_clipboard_owner"
        if not binary.exists():
            subprocess.run(["cc", "-O2", "-o", str(binary), str(HERE / "held_clipboard_owner.c"), "-lX11"], check=True)
        mode = ["one-at-a-time"] if one_at_a_time else []
        if told:
            mode.append("told")
        if wide:
            mode.append("wide")
        mode.append(f"first={first_word}")
        if piece:
            mode.append(f"piece={piece}")
        self.process = subprocess.Popen([str(binary), str(size), str(hold_after), *mode], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "owning":
            self.stop()
            raise AssertionError("the held clipboard owner did not take the clipboard")
        self.said = []
        self.reader = threading.Thread(target=self.listen, daemon=True)
        self.reader.start()

    def listen(self) -> None:
        for line in self.process.stdout:
            self.said.append(line.strip())

    def tell(self, line: str) -> None:
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def release(self) -> None:
        self.tell("go")

    def answer_one(self) -> None:
        """Answers the first waiting request, even if its requestor is gone."""
        self.tell("answer")

    def take(self, text: str) -> None:
        """Takes the clipboard again with the same window, for a short `text`, dropping the
        transfers of the old one."""
        owned = self.said.count("owning")
        self.tell(f"take {text}")
        if not wait_until(lambda: self.said.count("owning") > owned):
            raise AssertionError("the held clipboard owner did not take the clipboard again")

    def stop(self) -> None:
        self.process.kill()
        self.process.wait()
        self.reader.join(5)
        self.process.stdin.close()
        self.process.stdout.close()
