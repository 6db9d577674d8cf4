"""Launch at login and the URL-scheme handler on the real program: what the first
start writes into the user's XDG folders, and that a later start respects the
learner's choice.

Runs inside `dbus-run-session` and Xvfb with a temporary HOME.
"""
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINARY = os.environ.get("QUILLO_BINARY", os.path.join(ROOT, "build", "quillo-desktop"))
IDENTIFIER = "org.quillo.quillo.desktop"


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def read(path):
    try:
        with open(path, encoding="utf-8") as handle:
            return handle.read()
    except FileNotFoundError:
        return None


class FirstStartRegistrations(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quillo-autostart-e2e-")
        self.config = os.path.join(self.home, ".config")
        self.data = os.path.join(self.home, ".local", "share")
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_DATA_HOME=self.data,
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"), NO_AT_BRIDGE="1")
        self.autostart_entry = os.path.join(self.config, "autostart", "Quillo.desktop")
        self.scheme_entry = os.path.join(self.data, "applications", IDENTIFIER + ".desktop")
        self.mimeapps = os.path.join(self.config, "mimeapps.list")
        self.settings = os.path.join(self.config, IDENTIFIER, "desktop-settings.json")
        self.app = None

    def tearDown(self):
        self.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self):
        self.app = subprocess.Popen([BINARY], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def stop(self):
        if self.app is not None and self.app.poll() is None:
            self.app.terminate()
            try:
                self.app.wait(10)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait(10)
        self.app = None

    def settings_mark(self):
        text = read(self.settings)
        return text is not None and json.loads(text).get("autostartConfigured") is True

    def test_first_start_registers_both_and_a_later_start_keeps_launch_at_login_off(self):
        os.makedirs(self.config)
        with open(self.mimeapps, "w", encoding="utf-8") as handle:
            handle.write("[Default Applications]\ntext/html=firefox.desktop\n")

        self.start()
        wait_until(self.settings_mark, 20, "the first start's autostartConfigured mark")
        program = os.path.realpath(BINARY)

        autostart = read(self.autostart_entry)
        self.assertIsNotNone(autostart, "no autostart entry")
        self.assertIn(f'\nExec="{program}"\n', autostart)
        self.assertNotIn("Hidden=true", autostart)

        scheme = read(self.scheme_entry)
        self.assertIsNotNone(scheme, "no URL-scheme handler entry")
        self.assertIn(f'\nExec="{program}" %u\n', scheme)
        self.assertIn("\nMimeType=x-scheme-handler/quillo;\n", scheme)
        self.assertEqual(read(self.mimeapps),
                         "[Default Applications]\ntext/html=firefox.desktop\n"
                         f"x-scheme-handler/quillo={IDENTIFIER}.desktop\n")
        self.assertEqual(read(self.settings), '{"autostartConfigured":true}')
        self.stop()

        # The learner turns launch at login off (as the desktop's own settings would)
        # and the scheme entry goes stale: the next start rewrites the scheme entry
        # but leaves launch at login off.
        os.remove(self.autostart_entry)
        os.remove(self.scheme_entry)
        self.start()
        wait_until(lambda: read(self.scheme_entry) is not None, 20, "the scheme entry written again")
        time.sleep(1)
        self.assertIsNone(read(self.autostart_entry))
        self.assertEqual(read(self.settings), '{"autostartConfigured":true}')
        self.assertEqual(self.app.poll(), None, "the program ended early")
        self.stop()


if __name__ == "__main__":
    unittest.main()
