"""The capture shortcut on the real program: clipboard text in, capture panel out.

Runs inside `dbus-run-session` and Xvfb (one screen). The program is started by
WebKitWebDriver in the host's automation test mode, so the test can listen from inside
the capture panel's page for the event that carries the capture.
"""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINARY = os.environ.get("QUILLO_BINARY", os.path.join(ROOT, "build", "quillo-desktop"))
APP_ID = "org.quillo.quillo.desktop"

LISTEN = """
const done = arguments[arguments.length - 1];
window.__captures = [];
window.__DESKTOP_HOST__.event
  .listen('clipboard-capture', (e) => window.__captures.push(e.payload))
  .then(() => done(true), (error) => done(String(error)));
"""
INVOKE = """
const done = arguments[arguments.length - 1];
window.__DESKTOP_HOST__.core.invoke(arguments[0], arguments[1])
  .then((value) => done({ ok: value }), (error) => done({ error: error }));
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(predicate, timeout, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


class Driver:
    """A WebDriver session on the real program (plain HTTP, no client library)."""

    def __init__(self, home):
        self.port = free_port()
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                   XDG_CACHE_HOME=f"{home}/.cache", NO_AT_BRIDGE="1", QUILLO_AUTOMATION_TEST_MODE="1")
        self.proc = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        if not wait_until(self._up, 10):
            raise RuntimeError("WebKitWebDriver did not start")
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": BINARY, "args": []}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]
        self.main = self.call("GET", "/window")

    def _up(self):
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=1):
                return True
        except OSError:
            return False

    def call(self, method, path, body=None):
        url = self.base + (path if path == "/session" else f"/session/{self.session}{path}")
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as reply:
                return json.loads(reply.read())["value"]
        except urllib.error.HTTPError as error:
            raise AssertionError(f"{method} {path}: {error.read()[:300]!r}") from None

    def script(self, source, *args):
        return self.call("POST", "/execute/sync", {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        return self.call("POST", "/execute/async", {"script": source, "args": list(args)})

    def capture_page(self):
        """Switches to the capture panel's page, which the program creates about 4 s after start."""
        handles = wait_until(lambda: [h for h in self.call("GET", "/window/handles") if h != self.main], 15)
        if not handles:
            raise AssertionError("the capture panel was never created")
        self.call("POST", "/window", {"handle": handles[0]})
        wait_until(lambda: self.script("return !!window.__DESKTOP_HOST__"), 10)

    def invoke(self, command, args):
        return self.async_script(INVOKE, command, args)

    def quit(self):
        try:
            self.call("DELETE", "")
        except (AssertionError, OSError):
            pass  # the program may already be gone; the driver ends it either way
        finally:
            self.proc.terminate()
            self.proc.wait(10)


def copy(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)


def window_geometry(*xwininfo_args):
    """(x, y, width, height) as xwininfo reports them."""
    info = subprocess.run(["xwininfo", *xwininfo_args], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(fields[k].strip()) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def visible_panel():
    """(x, y, width, height) of the visible 680-pixel-wide Quillo window, if any."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quillo$"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        geometry = window_geometry("-id", window)
        if geometry[2] == 680:
            return geometry
    return None


def quillo_windows_gone():
    return not subprocess.run(["xdotool", "search", "--name", "^Quillo$"], capture_output=True, text=True).stdout


class CaptureShortcutTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quillo-capture-e2e-")
        self.driver = None

    def tearDown(self):
        if self.driver:
            self.driver.quit()
        wait_until(quillo_windows_gone, 10)
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self):
        self.driver = Driver(self.home)
        self.driver.capture_page()
        self.assertEqual(self.driver.async_script(LISTEN), True)

    def captures(self, timeout):
        return wait_until(lambda: self.driver.script("return window.__captures"), timeout) or []

    def test_shortcut_shows_the_panel_with_the_trimmed_clipboard_text(self):
        self.start()
        copy("  hello\u00a0world \n")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)

        self.assertEqual(self.captures(5), [{"text": "hello\u00a0world", "sourceUrl": None}])
        panel = wait_until(visible_panel, 5)
        self.assertIsNotNone(panel, "the capture panel is not visible")
        # Centred on the screen under the pointer, 8 % of its height below the top.
        _, _, width, height = window_geometry("-root")
        self.assertEqual(panel[:2], ((width - 680) // 2, int(height * 0.08)))
        self.assertEqual(self.driver.invoke("take_pending_capture", {}),
                         {"ok": {"text": "hello\u00a0world", "sourceUrl": None}})
        self.assertEqual(self.driver.invoke("take_pending_capture", {}), {"ok": None})

    def test_blank_clipboard_shows_nothing(self):
        self.start()
        copy(" \u3000\n")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        time.sleep(1.5)
        self.assertEqual(self.driver.script("return window.__captures"), [])
        self.assertIsNone(visible_panel())

    def test_stored_shortcut_is_the_one_that_works_after_a_restart(self):
        self.start()
        self.assertEqual(self.driver.invoke("set_capture_shortcut", {"shortcut": " Alt+Shift+K "}), {"ok": None})
        settings = os.path.join(self.home, ".config", APP_ID, "desktop-settings.json")
        with open(settings, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["captureShortcut"], "Alt+Shift+K")
        driver, self.driver = self.driver, None
        driver.quit()
        self.assertTrue(wait_until(quillo_windows_gone, 10), "the first run did not end")

        self.start()
        self.assertEqual(self.driver.invoke("get_capture_shortcut", {}), {"ok": "Alt+Shift+K"})
        copy("after restart")
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        time.sleep(1.5)
        self.assertEqual(self.driver.script("return window.__captures"), [])
        subprocess.run(["xdotool", "key", "alt+shift+k"], check=True)
        self.assertEqual(self.captures(5), [{"text": "after restart", "sourceUrl": None}])


if __name__ == "__main__":
    unittest.main()
