"""`save_export_file` on the real program: the page calls it, the learner answers the save dialog.

Runs inside `dbus-run-session` and Xvfb. WebKitWebDriver drives the page (the program's
automation test mode) and xdotool answers GTK's save dialog.
"""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINARY = os.environ.get("QUILLO_BINARY", os.path.join(ROOT, "build", "quillo-desktop"))

SAVE_SCRIPT = """
const done = arguments[arguments.length - 1];
window.__DESKTOP_HOST__.core.invoke('save_export_file', {suggestedName: arguments[0], contents: arguments[1]})
  .then(saved => done({saved}), error => done({error: String(error)}));
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def visible_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".*"],
                         capture_output=True, text=True, check=False).stdout
    return set(out.split())


class WebDriverSession:
    """One WebKitWebDriver session on the program, over the WebDriver HTTP API."""

    def __init__(self, env):
        self.port = free_port()
        self.driver = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self._wait_until_listening()
            capabilities = {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": BINARY, "args": []}}}
            self.id = self.request("POST", "/session", {"capabilities": capabilities})["sessionId"]
        except BaseException:
            self.driver.kill()
            self.driver.wait(10)
            raise

    def _wait_until_listening(self):
        deadline = time.monotonic() + 10
        while True:
            try:
                self.request("GET", "/status")
                return
            except (urllib.error.URLError, ConnectionError):
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)

    def request(self, method, path, body=None, timeout=30):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(req, timeout=timeout) as response:
            return json.loads(response.read())["value"]

    def execute_async(self, script, args, timeout):
        return self.request("POST", f"/session/{self.id}/execute/async", {"script": script, "args": args}, timeout)

    def close(self):
        try:
            self.request("DELETE", f"/session/{self.id}", timeout=10)
        except (urllib.error.URLError, ConnectionError, TimeoutError):
            pass  # the program may already be gone
        self.driver.kill()
        self.driver.wait(10)


class ExportSave(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quillo-export-e2e-")
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"), NO_AT_BRIDGE="1",
                   QUILLO_AUTOMATION_TEST_MODE="1")
        self.session = WebDriverSession(env)

    def tearDown(self):
        self.session.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def save_answering_dialog_with(self, suggested_name, contents, *keys, typed=None):
        """Calls the command from the page and answers the dialog that opens; the page's outcome."""
        before = visible_windows()
        outcome = {}
        call = threading.Thread(target=lambda: outcome.update(
            self.session.execute_async(SAVE_SCRIPT, [suggested_name, contents], timeout=60)))
        call.start()
        deadline = time.monotonic() + 15
        while not (visible_windows() - before):
            self.assertLess(time.monotonic(), deadline, "no save dialog appeared")
            time.sleep(0.1)
        time.sleep(0.5)  # let the dialog take its focus
        dialog = sorted(visible_windows() - before)[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=True)
        if typed is not None:
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
            subprocess.run(["xdotool", "type", "--delay", "5", typed], check=True)
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
        call.join(30)
        self.assertFalse(call.is_alive(), "the page's call did not settle")
        return outcome

    def test_writes_the_chosen_file_byte_for_byte(self):
        target = os.path.join(self.home, "chosen.csv")
        contents = "word,context\r\nl\u00e9ger,\"un mot\"\n\tfin"
        outcome = self.save_answering_dialog_with("quillo-export-1700000000000.csv", contents, "Return",
                                                  typed=target)
        self.assertEqual(outcome, {"saved": True})
        with open(target, "rb") as f:
            self.assertEqual(f.read(), contents.encode("utf-8"))

    def test_escape_answers_false_and_writes_nothing(self):
        outcome = self.save_answering_dialog_with("quillo-export-1.json", "[]", "Escape")
        self.assertEqual(outcome, {"saved": False})
        written = [name for _, _, files in os.walk(self.home) for name in files if name == "quillo-export-1.json"]
        self.assertEqual(written, [])


if __name__ == "__main__":
    unittest.main()
