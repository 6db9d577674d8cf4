"""Launch at login and the URL-scheme handler on the real program: what the first
start writes into the user's XDG folders, that a later start respects the
learner's choice, and that real launchers run the entries it writes: xdg-open in
its generic mode (no known desktop) and gio open for a quillo: address, and dex for
the launch-at-login entry, also for a program installed under a path that needs
quoting (a blank, "$", "%" and a backtick), which the entries reach through a link."""
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from harness import PATIENCE, UserHome, BINARY, WebDriver, end, start, wait_until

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
        # The build's path holds no reserved character, so it is written bare.
        self.assertIn(f'\nExec={program}\n', autostart)
        self.assertNotIn("Hidden=true", autostart)

        scheme = read(self.scheme_entry)
        self.assertIsNotNone(scheme, "no URL-scheme handler entry")
        self.assertIn(f'\nExec={program} %u\n', scheme)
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


def launcher_env(home: UserHome, browser_marker) -> dict:
    """The learner's environment on a desktop xdg-open does not know (i3, Openbox, LXDE...),
    with a stand-in web browser that only notes that it was called."""
    browser = home.path / "fallback-browser"
    browser.write_text(f'#!/bin/sh\necho "$@" >> "{browser_marker}"\n')
    browser.chmod(0o755)
    no_system_entries = home.path / "no-system-config"
    no_system_entries.mkdir(exist_ok=True)
    env = dict(home.env, BROWSER=str(browser), XDG_CONFIG_DIRS=str(no_system_entries))
    for variable in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
                     "KDE_SESSION_VERSION", "MATE_DESKTOP_SESSION_ID"):
        env.pop(variable, None)
    return env


def command_lines(home: UserHome) -> list[list[str]]:
    lines = []
    for pid in home.processes():
        try:
            lines.append(open(f"/proc/{pid}/cmdline", "rb").read().decode().split("\0")[1:-1])
        except OSError:
            continue
    return lines


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class RealLaunchers(unittest.TestCase):
    URL = "quillo://callback?code=abc&state=xyz"

    def install(self):
        """The program the launchers are to start."""
        return BINARY

    def setUp(self):
        self.home = UserHome()
        self.addCleanup(self.home.cleanup)
        self.program = self.install()
        self.browser_marker = self.home.path / "browser-called"
        self.env = launcher_env(self.home, self.browser_marker)
        self.scheme_entry = self.home.path / "data" / "applications" / f"{IDENTIFIER}.desktop"
        self.autostart_entry = self.home.path / "config" / "autostart" / "Quillo.desktop"
        # A first start writes both entries; the launchers then run what it wrote.
        first = subprocess.Popen([str(self.program)], env=self.home.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        try:
            self.assertTrue(wait_until(lambda: self.scheme_entry.exists() and self.autostart_entry.exists(), PATIENCE),
                            "the first start wrote no entries")
        finally:
            first.terminate()
            first.wait(PATIENCE)
        self.assertTrue(wait_until(lambda: not self.home.processes(), PATIENCE))

    def launch(self, *command: str) -> subprocess.Popen:
        # A launcher may run the program in the foreground: never wait for it here.
        process = subprocess.Popen(list(command), env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(end, process)
        return process

    def test_xdg_open_of_a_quillo_address_starts_the_program_when_none_runs(self):
        self.launch("xdg-open", self.URL)
        started = wait_until(lambda: [line for line in command_lines(self.home) if line == [self.URL]], PATIENCE)
        self.assertTrue(started, f"no program started with the address; browser got: {self.browser_marker.exists()}")
        self.assertFalse(self.browser_marker.exists(), "xdg-open gave the address to the web browser")

    def test_xdg_open_of_a_quillo_address_hands_it_to_the_running_program(self):
        home = self.home
        home.env["QUILLO_AUTOMATION_TEST_MODE"] = "1"
        self.env["QUILLO_AUTOMATION_TEST_MODE"] = "1"
        driver = WebDriver(home, binary=self.program)
        self.addCleanup(driver.close)
        self.assertTrue(wait_until(lambda: driver.run("return document.readyState") == "complete", PATIENCE))
        running = set(home.processes())

        opener = self.launch("xdg-open", self.URL)
        self.assertTrue(wait_until(lambda: driver.invoke("plugin:deep-link|get_current") == ["ok", [self.URL]], PATIENCE),
                        driver.invoke("plugin:deep-link|get_current"))
        # The later start handed over and ended; so did xdg-open, which waited for it.
        self.assertEqual(wait_until(lambda: opener.poll() is not None) and opener.returncode, 0)
        self.assertEqual(set(home.processes()), running)
        self.assertFalse(self.browser_marker.exists(), "xdg-open gave the address to the web browser")

    def test_gio_open_of_a_quillo_address_starts_the_program(self):
        self.launch("gio", "open", self.URL)
        started = wait_until(lambda: [line for line in command_lines(self.home) if line == [self.URL]], PATIENCE)
        self.assertTrue(started, "gio open started no program with the address")

    def test_dex_runs_the_launch_at_login_entry(self):
        self.launch("dex", "--autostart")
        self.assertTrue(wait_until(lambda: [] in command_lines(self.home), PATIENCE), "dex started no program")


class RealLaunchersFromAPathThatNeedsQuoting(RealLaunchers):
    """The same launchers for a program whose folder holds a blank, "$", "%" and a backtick."""

    def install(self):
        folder = Path(tempfile.mkdtemp(prefix="quillo-install-")) / "Quillo Apps $HOME 100% `id`"
        folder.mkdir()
        self.addCleanup(shutil.rmtree, folder.parent, True)
        program = folder / BINARY.name
        shutil.copy2(BINARY, program)
        return program

    def test_the_entries_name_a_plain_link_to_the_program(self):
        link = self.home.path / "data" / IDENTIFIER / "launcher" / "quillo-desktop"
        self.assertEqual(os.readlink(link), str(self.program))
        self.assertIn(f"\nExec={link} %u\n", read(self.scheme_entry))
        self.assertIn(f"\nExec={link}\n", read(self.autostart_entry))


if __name__ == "__main__":
    unittest.main()
