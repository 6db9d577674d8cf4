"""The real host against hostile input and a hostile neighbourhood: another user squatting the
instance socket, a flood of connections to it, oversized hand-overs, a deeply nested bridge
message, hostile settings files, text that is not UTF-8, navigations nobody asked for and
relative XDG folders.

Each file of this suite runs in its own network namespace (run_all.py), so the abstract
instance socket of these tests is theirs alone."""
from __future__ import annotations

import contextlib
import os
import resource
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from harness import BINARY, PATIENCE, UserHome, WebDriver, end, start, visible_windows, wait_until

IDENTIFIER = "org.quillo.quillo.desktop"
SOCKET_NAME = f"{IDENTIFIER}.instance-{os.getuid()}"  # abstract: a NUL byte goes before it
SPARE_UID = 4242  # no such user: a stranger on the same machine
SETTINGS_LINE = "ignoring the settings file"


def launcher(home: UserHome, *args: bytes) -> Path:
    """A program for WebKitWebDriver to start: the host with exactly these raw arguments."""
    path = home.path / "quillo-with-args"
    quoted = " ".join("'" + a.decode("latin-1").replace("'", "'\\''") + "'" for a in args)
    path.write_bytes(f'#!/bin/sh\nexec "{BINARY}" {quoted}\n'.encode("latin-1"))
    path.chmod(0o755)
    return path


def cpu_seconds(pid: int) -> float:
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def connect_instance(timeout: float = 1.0) -> socket.socket | None:
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.settimeout(timeout)
    try:
        client.connect("\0" + SOCKET_NAME)
    except OSError:
        client.close()
        return None
    return client


class HostileTest(unittest.TestCase):
    def make_home(self, **env: str) -> UserHome:
        home = UserHome(**env)
        self.addCleanup(home.cleanup)
        return home

    def start_host(self, home: UserHome, *args: str, cwd: Path | None = None,
                   errors: Path | None = None) -> subprocess.Popen:
        """Starts the program; its standard error goes to `errors` when given, else to a pipe."""
        with open(errors, "wb") if errors else contextlib.nullcontext(subprocess.PIPE) as stderr:
            process = subprocess.Popen(
                [str(BINARY), *args], env=home.env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=stderr
            )
        self.addCleanup(end, process)
        return process

    def wait_for_main(self, process: subprocess.Popen) -> None:
        # Its own window: another program's that is still going away must not count.
        self.assertTrue(wait_until(lambda: visible_windows(pid=process.pid)), "the main window did not appear")
        self.assertIsNone(process.poll(), "the program ended on its own")

    @staticmethod
    def stop(process: subprocess.Popen) -> str:
        """Ends the program; answers its standard error when that went to a pipe."""
        process.terminate()
        try:
            _, err = process.communicate(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            process.kill()
            _, err = process.communicate()
        return (err or b"").decode("utf-8", "replace")

    def driver(self, home: UserHome, binary: Path = BINARY) -> WebDriver:
        driver = WebDriver(home, binary=binary)
        self.addCleanup(driver.close)
        self.assertTrue(wait_until(lambda: driver.run("return document.readyState") == "complete"))
        return driver


class InstanceSocketTest(HostileTest):
    def test_a_listener_of_another_user_receives_nothing(self):
        received = Path(tempfile.mkdtemp(prefix="quillo-squat-")) / "received"
        self.addCleanup(shutil.rmtree, received.parent, True)
        received.write_bytes(b"")
        os.chown(received, SPARE_UID, SPARE_UID)
        received.parent.chmod(0o755)
        squatter = subprocess.Popen(
            ["setpriv", f"--reuid={SPARE_UID}", f"--regid={SPARE_UID}", "--clear-groups", "/usr/bin/python3", "-c",
             "import socket, sys, time\n"
             "s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)\n"
             # The previous test's program may take a moment to give the name back.
             "deadline = time.monotonic() + float(sys.argv[3])\n"
             "while True:\n"
             "    try: s.bind('\\0' + sys.argv[1]); break\n"
             "    except OSError:\n"
             "        if time.monotonic() > deadline: raise\n"
             "        time.sleep(0.1)\n"
             "s.listen(16)\n"
             "print('ready', flush=True)\n"
             "while True:\n"
             "    c, _ = s.accept(); c.settimeout(5)\n"
             "    try:\n"
             "        while (data := c.recv(65536)): open(sys.argv[2], 'ab').write(data)\n"
             "    except OSError: pass\n"
             "    c.close()\n",
             SOCKET_NAME, str(received), str(PATIENCE)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
        )
        self.addCleanup(squatter.kill)
        self.assertEqual(squatter.stdout.readline().strip(), b"ready")

        home = self.make_home()
        process = self.start_host(home, "quillo://callback?code=secret-code&state=s")
        self.assertEqual(process.wait(PATIENCE), 101)
        err = process.stderr.read().decode()
        self.assertIn("held by a program of another user", err)
        self.assertIn(f"user id {SPARE_UID}", err)
        time.sleep(0.5)
        self.assertEqual(received.read_bytes(), b"", "the stranger received the hand-over")
        self.assertEqual(visible_windows(), [])

    def test_a_connection_flood_leaves_the_host_responsive_and_a_later_start_gets_through(self):
        home = self.make_home(QUILLO_AUTOMATION_TEST_MODE="1")
        driver = self.driver(home)
        pid = home.processes()[0]
        # The flood comes from this process, not the host: it may hold more files than the host.
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))
        self.addCleanup(resource.setrlimit, resource.RLIMIT_NOFILE, (soft, hard))

        self.assertEqual(start(home).wait(PATIENCE), 0, "a later start fails even without a flood")

        # First a line without its end, then a thousand connections that never say anything.
        sent = [0]
        endless = connect_instance()
        self.assertIsNotNone(endless)
        self.addCleanup(endless.close)
        endless.settimeout(10)

        def send_endless_line() -> None:
            block = b"x" * (1 << 20)
            try:
                while sent[0] < 256 << 20:
                    endless.sendall(block)
                    sent[0] += len(block)
            except OSError:
                pass

        sender = threading.Thread(target=send_endless_line, daemon=True)
        sender.start()
        idle: list[socket.socket] = []
        self.addCleanup(lambda: [c.close() for c in idle])
        deadline = time.monotonic() + PATIENCE
        while len(idle) < 1000 and time.monotonic() < deadline:
            client = connect_instance(0.2)
            if client is None:
                time.sleep(0.001)  # the backlog is full for a moment
            else:
                idle.append(client)
        self.assertEqual(len(idle), 1000)

        # A later start gives up on its own after a few seconds (and ends with 101): ending with 0
        # means it got through the flood in time.
        later = start(home)
        self.assertEqual(later.wait(PATIENCE), 0, later.stderr.read().decode())

        before = cpu_seconds(pid)
        time.sleep(2)
        self.assertLess(cpu_seconds(pid) - before, 1.0, "the host spins")
        self.assertEqual(driver.invoke("supports_global_shortcut"), ["ok", True])
        sender.join(PATIENCE)
        self.assertLess(sent[0], 16 << 20, "a line without its end was read far past the limit")

    def test_a_hand_over_over_one_megabyte_is_refused_by_the_later_start(self):
        home = self.make_home()
        first = self.start_host(home)
        self.wait_for_main(first)
        # One argument may not pass 128 KiB: twelve of 100 KB make 1.2 MB.
        later = start(home, *["a" * 100_000 for _ in range(12)])
        self.assertEqual(later.wait(PATIENCE), 101)
        err = later.stderr.read().decode()
        self.assertIn("more than the 1048576", err)
        self.assertIsNone(first.poll(), "the running instance ended")
        self.assertEqual(start(home).wait(PATIENCE), 0, "a normal later start no longer gets through")


class BridgeTest(HostileTest):
    def test_a_deeply_nested_emit_is_answered_with_an_error_and_the_host_lives(self):
        home = self.make_home(QUILLO_AUTOMATION_TEST_MODE="1")
        driver = self.driver(home)
        driver.run_async("window.__DESKTOP_HOST__.event.listen('deep', () => {}).then(() => done(true));")
        # The page's own script sends it: the message carries the session key, as the app's would.
        answer = driver.run_async(
            "const depth = 100000;"
            "const payload = '{\"event\":\"deep\",\"payload\":' + '['.repeat(depth) + ']'.repeat(depth) + '}';"
            "const original = JSON.stringify;"
            "JSON.stringify = (message) => {"
            "  JSON.stringify = original;"
            "  const { args, ...rest } = message;"
            "  return original(rest).slice(0, -1) + ',\"args\":' + payload + '}';"
            "};"
            "window.__DESKTOP_HOST__.core.invoke('plugin:event|emit', {})"
            "  .then((value) => done(['ok', value]), (error) => done(['error', String(error)]));"
        )
        self.assertEqual(answer[0], "error")
        self.assertIn("nested too deeply", answer[1])
        self.assertEqual(len(home.processes()), 1, "the host died")
        self.assertEqual(driver.invoke("plugin:event|emit", {"event": "deep", "payload": [[[1]]]}), ["ok", None])


class SettingsFileTest(HostileTest):
    def settings_file(self, home: UserHome) -> Path:
        folder = home.path / "config" / IDENTIFIER
        folder.mkdir(parents=True, exist_ok=True)
        return folder / "desktop-settings.json"

    def test_hostile_settings_files_give_defaults_and_one_log_line(self):
        def deep(path: Path) -> None:
            path.write_text('{"captureShortcut":' + "[" * 100_000 + "]" * 100_000 + "}")

        def folder_link(path: Path) -> None:
            (path.parent / "elsewhere").mkdir()
            path.symlink_to(path.parent / "elsewhere")

        def large(path: Path) -> None:
            with path.open("wb") as file:
                file.truncate(50_000_000)

        cases = {
            "deep": (deep, "is nested too deeply"),
            "folder": (lambda path: path.mkdir(), "is a folder"),
            "link to a folder": (folder_link, "is a folder"),
            "FIFO": (lambda path: os.mkfifo(path), "is a FIFO"),
            "50 MB": (large, "is larger than 1048576 bytes"),
        }
        for name, (make, reason) in cases.items():
            with self.subTest(name):
                home = UserHome()
                try:
                    make(self.settings_file(home))
                    log = home.path / "errors.log"
                    process = self.start_host(home, errors=log)
                    self.wait_for_main(process)
                    self.assertTrue(wait_until(lambda: SETTINGS_LINE in log.read_text(errors="replace")),
                                    log.read_text(errors="replace"))
                    self.stop(process)
                    err = log.read_text(errors="replace")
                    lines = [line for line in err.splitlines() if SETTINGS_LINE in line]
                    self.assertEqual(len(lines), 1, err)
                    self.assertIn(reason, lines[0])
                finally:
                    home.cleanup()

    def test_temporary_files_left_by_an_interrupted_write_are_removed_at_start(self):
        home = self.make_home()
        settings = self.settings_file(home)
        settings.write_text('{"captureShortcut":"Alt+K"}')
        stale = [settings.parent / ".desktop-settings.json.Ab12Cd", settings.parent / ".desktop-settings.json.zzzzzz"]
        for path in stale:
            path.write_text('{"captureShortcut":"Al')
        unrelated = settings.parent / "notes.txt"
        unrelated.write_text("mine")
        process = self.start_host(home)
        self.wait_for_main(process)
        self.assertTrue(wait_until(lambda: not any(p.exists() for p in stale)), "stale temporaries remain")
        self.assertEqual(unrelated.read_text(), "mine")
        self.assertIn('"captureShortcut":"Alt+K"', settings.read_text())
        self.assertNotIn(SETTINGS_LINE, self.stop(process))


class TextThatIsNotUtf8Test(HostileTest):
    def test_an_error_naming_a_folder_that_is_not_utf8_is_answered(self):
        home = self.make_home(QUILLO_AUTOMATION_TEST_MODE="1")
        # The configuration folder is a file with a name that is not UTF-8: every folder below
        # it fails to appear, and the errors name it.
        blocked = home.path / os.fsdecode(b"config-\xff\xfe")
        blocked.write_text("not a folder")
        home.env["XDG_CONFIG_HOME"] = str(blocked)
        driver = self.driver(home)
        status, text = driver.invoke("set_autostart_enabled", {"enabled": True})
        self.assertEqual(status, "error")
        self.assertIn("config-\ufffd\ufffd", text)
        self.assertEqual(driver.invoke("supports_global_shortcut"), ["ok", True])

    def test_a_start_url_that_is_not_utf8_is_no_deep_link(self):
        home = self.make_home(QUILLO_AUTOMATION_TEST_MODE="1")
        driver = self.driver(home, binary=launcher(home, b"quillo://callback?\xff\xfe"))
        self.assertEqual(driver.invoke("plugin:deep-link|get_current"), ["ok", None])
        driver.run_async(
            "window.__links = [];"
            "window.__DESKTOP_HOST__.event.listen('deep-link://new-url', (e) => window.__links.push(e.payload))"
            ".then(() => done(true));"
        )
        later = subprocess.Popen([str(BINARY), os.fsdecode(b"quillo://callback?\xff\xfe")], env=home.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertEqual(later.wait(PATIENCE), 0)
        time.sleep(0.5)
        self.assertEqual(driver.run("return window.__links"), [])
        self.assertEqual(driver.invoke("plugin:deep-link|get_current"), ["ok", None])


class NavigationTest(HostileTest):
    def test_only_a_link_the_learner_activated_opens_the_system_browser(self):
        home = self.make_home(QUILLO_AUTOMATION_TEST_MODE="1")
        opened = home.path / "opened.log"
        browser = home.path / "log-browser"
        browser.write_text(f'#!/bin/sh\necho "$1" >> "{opened}"\n')
        browser.chmod(0o755)
        applications = home.path / "data" / "applications"
        applications.mkdir(parents=True, exist_ok=True)
        (applications / "quillo-log-browser.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Log browser\n"
            f"Exec={browser} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n"
        )
        (home.path / "config").mkdir(parents=True, exist_ok=True)
        (home.path / "config" / "mimeapps.list").write_text(
            "[Default Applications]\nx-scheme-handler/http=quillo-log-browser.desktop\n"
            "x-scheme-handler/https=quillo-log-browser.desktop\n"
        )
        driver = self.driver(home)
        # Nobody clicked: frames, a script's navigation, a refresh and a form.
        driver.run(
            "for (let i = 0; i < 20; i++) {"
            "  const frame = document.createElement('iframe'); frame.src = 'https://example.com/frame' + i;"
            "  document.body.appendChild(frame);"
            "}"
            "const meta = document.createElement('meta'); meta.httpEquiv = 'refresh';"
            "meta.content = '0;url=https://example.com/refresh'; document.head.appendChild(meta);"
            "const form = document.createElement('form'); form.action = 'https://example.com/form';"
            "document.body.appendChild(form); form.submit();"
            "setTimeout(() => { location.href = 'https://example.com/script'; }, 50);"
        )
        time.sleep(3)
        self.assertFalse(opened.exists() and opened.read_text(), opened.exists() and opened.read_text())

        # A refused navigation still under way on a busy machine may put a fresh page in: the
        # link goes into whatever page is there once.
        self.assertTrue(wait_until(lambda: driver.run(
            "if (!document.getElementById('learner-link')) {"
            "  const link = document.createElement('a'); link.id = 'learner-link';"
            "  link.href = 'https://example.com/clicked'; link.textContent = 'a link';"
            "  link.style.cssText = 'position:fixed;left:10px;top:10px;z-index:99999;font-size:40px;background:#fff';"
            "  document.body.appendChild(link);"
            "}"
            "return document.readyState === 'complete' && !!document.getElementById('learner-link');"
        ), interval=0.5))
        element = driver.command("POST", "/element", {"using": "css selector", "value": "#learner-link"})
        driver.command("POST", f"/element/{next(iter(element.values()))}/click", {})
        self.assertTrue(wait_until(opened.exists), "the learner's link did not open")
        time.sleep(1)
        self.assertEqual(opened.read_text().split(), ["https://example.com/clicked"])


class RelativeXdgFoldersTest(HostileTest):
    def test_relative_xdg_folders_are_ignored(self):
        home = self.make_home(XDG_CONFIG_HOME="rel-config", XDG_DATA_HOME="rel-data", XDG_CACHE_HOME="rel-cache")
        working = home.path / "working"
        working.mkdir()
        process = self.start_host(home, cwd=working)
        self.wait_for_main(process)
        config = home.path / ".config"
        self.assertTrue(wait_until(lambda: (config / IDENTIFIER / "desktop-settings.json").exists()))
        self.assertTrue(wait_until(lambda: (config / "autostart").is_dir()))
        self.assertTrue(wait_until(lambda: (home.path / ".local" / "share" / "applications").is_dir()))
        self.stop(process)
        self.assertEqual(sorted(p.name for p in working.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
