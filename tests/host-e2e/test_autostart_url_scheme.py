"""Launch at login and the URL-scheme handler on the real program: what the first
start writes into the user's XDG folders, and that a later start respects the
learner's choice."""
import json
import time
import unittest

from harness import PATIENCE, UserHome, BINARY, start, wait_until

IDENTIFIER = "org.quillo.quillo.desktop"


def read(path):
    try:
        return path.read_text(encoding="utf-8")
    except FileNotFoundError:
        return None


class FirstStartRegistrations(unittest.TestCase):
    def setUp(self):
        self.home = UserHome()
        config, data = self.home.path / "config", self.home.path / "data"
        self.autostart_entry = config / "autostart" / "Quillo.desktop"
        self.scheme_entry = data / "applications" / f"{IDENTIFIER}.desktop"
        self.mimeapps = config / "mimeapps.list"
        self.settings = config / IDENTIFIER / "desktop-settings.json"
        self.app = None

    def tearDown(self):
        self.stop()
        self.home.cleanup()

    def stop(self):
        if self.app is not None and self.app.poll() is None:
            self.app.terminate()
            self.app.wait(PATIENCE)
        self.app = None

    def wait_for(self, predicate, what):
        def done_or_ended():
            return predicate() or self.app.poll() is not None

        wait_until(done_or_ended)
        self.assertIsNone(self.app.poll(), f"the program ended before {what}")
        self.assertTrue(predicate(), f"timed out waiting for {what}")

    def settings_mark(self):
        text = read(self.settings)
        return text is not None and json.loads(text).get("autostartConfigured") is True

    def test_first_start_registers_both_and_a_later_start_keeps_launch_at_login_off(self):
        self.mimeapps.parent.mkdir(parents=True)
        self.mimeapps.write_text("[Default Applications]\ntext/html=firefox.desktop\n", encoding="utf-8")

        self.app = start(self.home)
        self.wait_for(self.settings_mark, "the first start's autostartConfigured mark")
        program = BINARY.resolve()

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
        # and the scheme entry goes missing: the next start writes the scheme entry
        # again but leaves launch at login off.
        self.autostart_entry.unlink()
        self.scheme_entry.unlink()
        self.app = start(self.home)
        self.wait_for(lambda: read(self.scheme_entry) is not None, "the scheme entry written again")
        # The first-run step comes later in the setup step than the scheme; give it time.
        time.sleep(1)
        self.assertIsNone(read(self.autostart_entry))
        self.assertEqual(read(self.settings), '{"autostartConfigured":true}')


if __name__ == "__main__":
    unittest.main()
