"""The tray icon's menu on the real program, read and clicked over D-Bus.

Runs inside `dbus-run-session` and Xvfb. A small fake StatusNotifierWatcher stands in
for a desktop's tray host, so the app indicator exports its menu (com.canonical.dbusmenu).
"""
import subprocess
import unittest

from harness import HERE, PATIENCE, QUEUED_TASKS_RUN, UserHome, copy, start, visible_windows, wait_until
from tray_bus import DrivenProgramWithTrayTest, FakeStatusNotifierWatcher, TrayMenu


class TrayMenuOverDBus(unittest.TestCase):
    def setUp(self):
        self.home = UserHome()
        self.watcher = FakeStatusNotifierWatcher()
        self.app = None
        # The program reads the clipboard as it starts: what an earlier test copied would be its
        # first entry.
        copy("")

    def start_app(self):
        self.app = start(self.home)
        try:
            name, path = self.watcher.wait_for_item(self.home)
        except AssertionError as missing:
            self.app.kill()
            _, errors = self.app.communicate(timeout=PATIENCE)
            raise AssertionError(f"{missing}; the program's standard error: {errors.decode('utf-8', 'replace')}") from None
        self.menu = TrayMenu(self.watcher.bus, name, path)
        self.assertTrue(wait_until(lambda: "Quit Quillo" in self.menu.labels()), "no first tray menu")

    def quit_from_menu(self):
        """Clicks "quit" and answers the program's standard error."""
        self.menu.click("Quit Quillo")
        _, errors = self.app.communicate(timeout=PATIENCE)
        self.assertEqual(self.app.returncode, 0)
        return errors.decode("utf-8", "replace")

    def tearDown(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.communicate(timeout=PATIENCE)
        self.watcher.stop()
        self.home.cleanup()

    def test_menu_lists_clipboard_texts_captures_and_quits(self):
        self.start_app()
        self.assertEqual(self.menu.labels(),
                         ["Nothing copied yet", "---", "Open Quillo", "Look Up Clipboard\t\u2303\u21e7V", "Quit Quillo"])
        self.assertFalse(self.menu.items()[0]["enabled"])

        copy("  serendipity\nsecond line")
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "serendipity"), self.menu.labels())
        self.assertEqual(self.menu.labels()[1], "---")
        self.assertTrue(self.menu.items()[0]["enabled"])
        # A later copy is seen as well: every copy makes its program the clipboard's new owner.
        copy("ephemeral")
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "ephemeral"), self.menu.labels())
        self.assertIn("serendipity", self.menu.labels())

        visible_before = len(visible_windows())
        self.menu.click("Look Up Clipboard\t\u2303\u21e7V")
        self.assertTrue(wait_until(lambda: len(visible_windows()) > visible_before), "no capture panel")

        self.quit_from_menu()

    def test_a_copy_keeps_the_ids_of_the_items_it_leaves_so_a_click_sent_meanwhile_lands(self):
        self.start_app()
        capture = "Look Up Clipboard\t\u2303\u21e7V"
        before = {item["label"]: item["id"] for item in self.menu.items() if not item["separator"]}
        copy("harbour")
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "harbour"), self.menu.labels())
        copy("lighthouse")
        self.assertTrue(wait_until(lambda: self.menu.labels()[:2] == ["lighthouse", "harbour"]), self.menu.labels())
        after = {item["label"]: item["id"] for item in self.menu.items() if not item["separator"]}
        for label in ("Open Quillo", capture, "Quit Quillo"):
            self.assertEqual(after[label], before[label], label)

        # A tray host that read the menu before the copies clicks with the ids it read then.
        visible_before = len(visible_windows())
        self.menu.click_id(before[capture])
        self.assertTrue(wait_until(lambda: len(visible_windows()) > visible_before), "no capture panel")
        self.quit_from_menu()

    def test_a_tray_host_seen_before_the_session_bus_is_still_reached(self):
        # The indicator library links up with the tray host when the host's name shows up, using
        # a bus connection it asks for at the same time; here that connection comes late.
        shim = self.home.path / "late_session_bus.so"
        subprocess.run(["sh", "-c", f'cc -shared -fPIC -o "{shim}" "{HERE / "late_session_bus.c"}" '
                        "$(pkg-config --cflags --libs gio-2.0) -ldl"], check=True)
        self.home.env["LD_PRELOAD"] = str(shim)
        self.start_app()
        self.assertIn("Open Quillo", self.menu.labels())
        self.quit_from_menu()

    def test_a_failed_scheme_registration_prints_one_line_and_setup_goes_on(self):
        # The user's data folder is a plain file, so the scheme handler's desktop entry cannot be written.
        blocked = self.home.path / "not-a-folder"
        blocked.touch()
        self.home.env["XDG_DATA_HOME"] = str(blocked)
        self.start_app()
        self.assertEqual(self.menu.labels()[0], "Nothing copied yet")
        errors = self.quit_from_menu()
        lines = [line for line in errors.splitlines()
                 if line.startswith("could not register the quillo:// scheme handler: ")]
        self.assertEqual(len(lines), 1, errors)


class TrayTextsFromThePage(DrivenProgramWithTrayTest):
    """The page sends its tray texts with `set_tray_menu`; "quit-onboarding" comes back to it."""

    def test_texts_replace_the_menu_and_quit_onboarding_reaches_the_main_page(self):
        self.assertTrue(wait_until(lambda: "Quit Quillo" in self.menu.labels()), "no first tray menu")
        # The client sends its own tray texts once its first screen is up; let that happen before
        # the test's texts, or the page's later call would replace them. Once the screen's effects
        # have run, the page has called, and the bridge takes calls in order.
        self.assertTrue(wait_until(
            lambda: self.driver.run("return !!document.querySelector('[data-testid=\"brand-hero\"]')")),
            "the sign-in screen never appeared")
        self.driver.run_async(QUEUED_TASKS_RUN)
        self.driver.run_async(
            "window.__quitOnboarding = [];"
            "window.__DESKTOP_HOST__.event.listen('quit-onboarding', (e) => window.__quitOnboarding.push(e))"
            ".then(() => done(true));")
        labels = {"open": "Ouvrir Quillo", "capture": "Chercher", "quit": "Quitter", "empty": "Rien de copi\u00e9",
                  "quitOnboarding": "Quitter l'accueil", "showQuitOnboarding": True}
        self.assertEqual(self.driver.invoke("set_tray_menu", {"labels": labels}), ["ok", None])
        # The history part depends on what an earlier test left on this display's clipboard;
        # the page's texts show in the fixed items after the separator.
        french_items = ["---", "Ouvrir Quillo", "Chercher\t\u2303\u21e7V", "Quitter l'accueil", "Quitter"]

        def fixed_items():
            labels_now = self.menu.labels()
            return labels_now[labels_now.index("---"):] if "---" in labels_now else labels_now

        self.assertTrue(wait_until(lambda: fixed_items() == french_items), self.menu.labels())
        if len(self.menu.labels()) == len(french_items) + 1 and not self.menu.items()[0]["enabled"]:
            self.assertEqual(self.menu.labels()[0], "Rien de copi\u00e9")

        rejected = self.driver.invoke("set_tray_menu", {"labels": dict(labels, showQuitOnboarding="true")})
        self.assertEqual(rejected[0], "error")
        self.assertEqual(fixed_items(), french_items)

        self.menu.click("Quitter l'accueil")
        events = wait_until(lambda: self.driver.run("return window.__quitOnboarding"))
        self.assertEqual([(e["event"], e["payload"]) for e in events], [("quit-onboarding", None)])


if __name__ == "__main__":
    unittest.main()
