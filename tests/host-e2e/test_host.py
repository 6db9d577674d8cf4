"""The real host under Xvfb: the main window, the bridge, single instance, deep links, shutdown
and the automation test mode."""
from __future__ import annotations

import signal
import subprocess
import time
import unittest
from pathlib import Path

from harness import (
    APP_ID, BINARY, PATIENCE, ROOT, ForeignSite, UserHome, WebDriver, WebDriverError, distinct_colours, exit_code_within,
    end, screenshot, start, visible_windows, wait_until, window_geometry,
)


def recording_binary(home: UserHome) -> tuple[Path, Path]:
    """A launcher for WebKitWebDriver that runs the host and writes down its exit code."""
    code_file = home.path / "exit-code"
    launcher = home.path / "quillo-recording"
    launcher.write_text(f'#!/bin/sh\n"{BINARY}" "$@"\necho $? > "{code_file}"\n')
    launcher.chmod(0o755)
    return launcher, code_file


class HostTest(unittest.TestCase):
    def setUp(self):
        self.home = UserHome()
        self.addCleanup(self.home.cleanup)

    def start_and_wait_for_main(self, *args: str) -> tuple[subprocess.Popen, str]:
        process = start(self.home, *args)
        self.addCleanup(end, process)
        # Its own window: an instance of the test before may still be on its way out.
        windows = wait_until(lambda: visible_windows(pid=process.pid))
        self.assertTrue(windows, "the main window did not appear")
        return process, windows[0]


class MainWindowTest(HostTest):
    def test_main_window_opens_at_its_size_and_renders_the_page(self):
        process, window = self.start_and_wait_for_main()
        width, height = window_geometry(window)
        self.assertGreaterEqual(width, 1024)
        self.assertGreaterEqual(height, 700)
        shot = self.home.path / "main.png"
        # The page paints shortly after the window maps.
        def painted() -> bool:
            try:
                screenshot(shot, window)
            except subprocess.CalledProcessError:
                return False  # not readable yet while it maps
            return distinct_colours(shot) > 2

        rendered = wait_until(painted, interval=0.5)
        self.assertTrue(rendered, "the main window stayed blank")
        self.assertIsNone(process.poll(), "the program ended on its own")

    def test_first_start_stores_only_its_launch_at_login_mark(self):
        process, _ = self.start_and_wait_for_main()
        settings = self.home.path / "config" / APP_ID / "desktop-settings.json"
        self.assertTrue(wait_until(settings.exists), "the first start stored nothing")
        self.assertIsNone(process.poll())
        process.terminate()
        process.wait(PATIENCE)
        # The effective capture shortcut is not stored: only a learner's own choice is.
        self.assertEqual([entry.name for entry in settings.parent.iterdir()], ["desktop-settings.json"])
        self.assertEqual(settings.read_text(encoding="utf-8"), '{"autostartConfigured":true}')

    def test_a_start_without_a_display_ends_with_101_and_says_why(self):
        env = {key: value for key, value in self.home.env.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        ended = subprocess.run([str(BINARY)], env=env, capture_output=True, timeout=PATIENCE, check=False)
        self.assertEqual(ended.returncode, 101)
        self.assertEqual(ended.stderr.decode(), "error while running quillo desktop: could not open an X11 display\n")


class SingleInstanceTest(HostTest):
    def test_second_start_hands_over_and_exits_zero(self):
        first, _ = self.start_and_wait_for_main()
        second = start(self.home)
        # A hand-over that hangs fails here; how fast it is belongs to the benchmarks.
        self.assertEqual(exit_code_within(second), 0)
        self.assertIsNone(first.poll(), "the running instance ended")

    def test_eight_simultaneous_starts_leave_one_instance(self):
        processes = [start(self.home) for _ in range(8)]
        for process in processes:
            self.addCleanup(end, process)
        ended = wait_until(lambda: sum(p.poll() is not None for p in processes) >= 7)
        self.assertTrue(ended, "later starts did not hand over")
        time.sleep(1)
        running = [p for p in processes if p.poll() is None]
        self.assertEqual(len(running), 1)
        refused = [(p.returncode, p.stderr.read().decode()) for p in processes if p is not running[0] and p.returncode]
        self.assertEqual(refused, [])
        self.assertTrue(wait_until(visible_windows))
        self.assertEqual(len(visible_windows()), 1)

    def test_start_after_the_running_instance_was_killed_becomes_the_running_instance(self):
        first, _ = self.start_and_wait_for_main()
        first.send_signal(signal.SIGKILL)
        first.wait(PATIENCE)
        second = start(self.home)
        self.addCleanup(end, second)
        # It shows its own window: a start that handed over to the dead instance would have ended.
        self.assertTrue(wait_until(lambda: visible_windows(pid=second.pid)))
        self.assertIsNone(second.poll(), "the new start handed over to a dead instance")


class AutomationTest(HostTest):
    """Pages driven through WebKitWebDriver in the automation test mode."""

    def setUp(self):
        self.home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1", LANGUAGE="de_DE:fr")
        self.addCleanup(self.home.cleanup)
        self.launcher, self.exit_code_file = recording_binary(self.home)
        self.driver = WebDriver(self.home, binary=self.launcher)
        self.addCleanup(self.driver.close)
        self.assertTrue(wait_until(lambda: self.driver.run("return document.readyState") == "complete"))

    def test_reads_the_page_and_calls_a_host_command(self):
        expected_title = (ROOT / "frontend-dist" / "index.html").read_text().split("<title>")[1].split("</title>")[0]
        self.assertEqual(self.driver.title(), expected_title)
        self.assertTrue(self.driver.url().startswith("quillo-app://localhost/"), self.driver.url())
        self.assertEqual(self.driver.invoke("supports_global_shortcut"), ["ok", True])
        label = self.driver.run("return window.__DESKTOP_HOST__.webviewWindow.getCurrentWebviewWindow().label")
        self.assertEqual(label, "main")

    def test_unknown_command_is_rejected_naming_it(self):
        status, text = self.driver.invoke("no_such_command")
        self.assertEqual(status, "error")
        self.assertIn("no_such_command", text)

    def test_framework_commands_follow_the_permission_set(self):
        self.assertEqual(self.driver.invoke("plugin:deep-link|get_current"), ["ok", None])
        status, _ = self.driver.invoke("plugin:window|set_size", {"label": "main"})
        self.assertEqual(status, "error")
        status, _ = self.driver.invoke("plugin:shell|open", {"path": "file:///etc/passwd"})
        self.assertEqual(status, "error")

    def test_serves_the_embedded_files_with_their_types(self):
        answer = self.driver.run_async(
            "const script = document.querySelector('script[src]');"
            "Promise.all([fetch(script.src), fetch('/no/such/route'), fetch('/capture/')])"
            ".then((rs) => done(rs.map((r) => [r.status, r.headers.get('content-type')])));"
        )
        self.assertEqual(answer[0], [200, "text/javascript"])
        self.assertEqual(answer[1], [200, "text/html"])
        self.assertEqual(answer[2], [200, "text/html"])

    def test_page_languages_follow_the_user_locale(self):
        self.assertEqual(self.driver.run("return navigator.languages[0]"), "de-DE")

    def test_later_start_with_a_scheme_url_reaches_the_page(self):
        self.driver.run_async(
            "window.__deepLinks = [];"
            "window.__DESKTOP_HOST__.event.listen('deep-link://new-url', (e) => window.__deepLinks.push(e))"
            ".then(() => done(true));"
        )
        url = "quillo://callback?code=x&state=y"
        second = start(self.home, url)
        self.assertEqual(second.wait(PATIENCE), 0)
        events = wait_until(lambda: self.driver.run("return window.__deepLinks"))
        self.assertEqual(len(events), 1)
        self.assertEqual(events[0]["event"], "deep-link://new-url")
        self.assertEqual(events[0]["payload"], [url])
        self.assertEqual(self.driver.invoke("plugin:deep-link|get_current"), ["ok", [url]])

        # Anything but exactly one scheme URL announces nothing.
        for args in ([], ["https://example.com"], [url, "--more"]):
            self.assertEqual(start(self.home, *args).wait(PATIENCE), 0)
        time.sleep(0.5)
        self.assertEqual(len(self.driver.run("return window.__deepLinks")), 1)

    def test_page_from_another_origin_cannot_call_anything(self):
        site = ForeignSite()
        self.addCleanup(site.close)
        self.driver.navigate(site.url)
        self.assertEqual(self.driver.title(), "elsewhere")
        self.assertEqual(self.driver.run("return typeof window.__DESKTOP_HOST__"), "undefined")
        answer = self.driver.run_async(
            "const handler = window.webkit && window.webkit.messageHandlers.quillo;"
            "if (!handler) { done('no handler'); return; }"
            "handler.postMessage(JSON.stringify({cmd: 'supports_global_shortcut', args: {}}))"
            ".then((reply) => done(JSON.parse(reply)), (error) => done(['rejected', String(error)]));"
        )
        self.assertTrue(answer == "no handler" or answer[0] is not True, answer)

    def test_closing_main_ends_the_program_with_zero(self):
        # Close after answering: the session loses its page with the window.
        self.driver.run_async(
            "setTimeout(() => window.__DESKTOP_HOST__.window.getCurrentWindow().close(), 100); done(true);"
        )
        # The launcher writes the code once the program has ended.
        code = wait_until(lambda: self.exit_code_file.exists() and self.exit_code_file.read_text().strip())
        self.assertEqual(code, "0", "the program did not end")


class AutomationRefusedTest(unittest.TestCase):
    def test_without_the_variable_no_session_can_drive_the_host(self):
        home = UserHome()
        self.addCleanup(home.cleanup)
        with self.assertRaises((WebDriverError, OSError)):
            driver = WebDriver(home, session_timeout=15)
            driver.close()


if __name__ == "__main__":
    unittest.main()
