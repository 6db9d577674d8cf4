"""Helpers for end-to-end tests of captures: the clipboard, the shortcut's keys, the capture
panel's window and a listener for captures inside the panel's page (the program must run in
the host's automation test mode, started by WebKitWebDriver).
"""
import subprocess

from harness import QUEUED_TASKS_RUN, visible_windows, wait_until

LISTEN = (
    "window.__captures = [];"
    "window.__DESKTOP_HOST__.event.listen('clipboard-capture', (e) => window.__captures.push(e.payload))"
    ".then(() => done(true), (error) => done(String(error)));"
)


def press(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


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


def open_capture_page(driver):
    """Switches the session to the capture panel's page, created about 4 s after start."""
    main = driver.command("GET", "/window")
    others = wait_until(lambda: [h for h in driver.command("GET", "/window/handles") if h != main])
    if not others:
        raise AssertionError("the capture panel was never created")
    driver.command("POST", "/window", {"handle": others[0]})
    wait_until(lambda: driver.run("return !!window.__DESKTOP_HOST__"))
    # The page takes a capture that waits for it once, as it starts: let it start before the test
    # makes one, so that the capture reaches the page as an event and stays pending for the test.
    # Once its first screen's effects have run they have asked; the listener's own call goes over
    # the same bridge after that ask, so once it is answered the host has seen both.
    wait_until(lambda: driver.run("return !!document.querySelector('[data-testid=\"capture-panel-idle\"]')"))
    driver.run_async(QUEUED_TASKS_RUN)
    if driver.run_async(LISTEN) is not True:
        raise AssertionError("could not listen for captures in the panel's page")
    return main
