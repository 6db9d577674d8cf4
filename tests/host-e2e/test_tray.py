"""The tray icon's menu on the real program, read and clicked over D-Bus.

Runs inside `dbus-run-session` and Xvfb. A small fake StatusNotifierWatcher stands in
for a desktop's tray host, so the app indicator exports its menu (com.canonical.dbusmenu).
"""
import subprocess
import threading
import time
import unittest

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from harness import UserHome, WebDriver, start, visible_windows, wait_until  # noqa: E402

WATCHER_XML = """<node><interface name="org.kde.StatusNotifierWatcher">
<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
<method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
<property name="RegisteredStatusNotifierItems" type="as" access="read"/>
<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
<property name="ProtocolVersion" type="i" access="read"/>
<signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
<signal name="StatusNotifierHostRegistered"/>
</interface></node>"""


class FakeStatusNotifierWatcher:
    """Owns org.kde.StatusNotifierWatcher on the session bus and records who registers."""

    def __init__(self):
        self.items = []  # (bus name, object path)
        self._lock = threading.Lock()
        self._context = GLib.MainContext.new()
        self._loop = GLib.MainLoop.new(self._context, False)
        self._ready = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        if not self._ready.wait(10):
            raise RuntimeError("the fake watcher did not start")

    def _run(self):
        self._context.push_thread_default()
        # A connection of its own, so closing it gives the name back for the next test.
        address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
        self.bus.register_object("/StatusNotifierWatcher", node.interfaces[0], self._call, self._get, None)
        Gio.bus_own_name_on_connection(self.bus, "org.kde.StatusNotifierWatcher", 0,
                                       lambda *_: self._ready.set(), None)
        self._loop.run()

    def _call(self, _conn, sender, _path, _iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            service = params.unpack()[0]
            path = service if service.startswith("/") else "/StatusNotifierItem"
            with self._lock:
                self.items.append((sender, path))
        invocation.return_value(None)

    def _get(self, _conn, _sender, _path, _iface, prop):
        if prop == "RegisteredStatusNotifierItems":
            with self._lock:
                return GLib.Variant("as", [name + path for name, path in self.items])
        if prop == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    def wait_for_item(self, home, timeout):
        """The item that our program, started with `home`, registered (another's does not count)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self._lock:
                items = list(self.items)
            ours = set(home.processes())
            for name, path in items:
                if self._pid_of(name) in ours:
                    return name, path
            time.sleep(0.05)
        raise AssertionError("our program registered no tray item (a running instance of this user "
                             "takes over a new start)")

    def _pid_of(self, bus_name):
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "GetConnectionUnixProcessID", GLib.Variant("(s)", (bus_name,)),
                                  GLib.VariantType("(u)"), 0, 5000, None).unpack()[0]

    def stop(self):
        self._context.invoke_full(GLib.PRIORITY_DEFAULT, self._loop.quit)
        self._thread.join(5)
        self.bus.close_sync(None)


class TrayMenu:
    """The exported menu of one StatusNotifierItem."""

    def __init__(self, bus, name, item_path):
        self.bus, self.name = bus, name
        menu = bus.call_sync(name, item_path, "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")),
                             GLib.VariantType("(v)"), 0, 5000, None).unpack()[0]
        self.path = menu

    def items(self):
        """Top-level items as dicts: id, label, enabled, separator."""
        layout = self.bus.call_sync(self.name, self.path, "com.canonical.dbusmenu", "GetLayout",
                                    GLib.Variant("(iias)", (0, -1, [])), None, 0, 5000, None).unpack()[1]
        items = []
        for _id, props, _children in layout[2]:
            if not props.get("visible", True):
                continue
            items.append({
                "id": _id,
                "label": props.get("label", ""),
                "enabled": props.get("enabled", True),
                "separator": props.get("type") == "separator",
            })
        return items

    def labels(self):
        return ["---" if i["separator"] else i["label"] for i in self.items()]

    def click(self, label):
        for item in self.items():
            if item["label"] == label:
                self.bus.call_sync(self.name, self.path, "com.canonical.dbusmenu", "Event",
                                   GLib.Variant("(isvu)", (item["id"], "clicked", GLib.Variant("s", ""), 0)),
                                   None, 0, 5000, None)
                return
        raise AssertionError(f"no menu item {label!r} in {self.labels()}")


def copy_to_clipboard(text):
    # xclip stays in the background to serve the selection until another owner takes it.
    subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).communicate(text.encode(), timeout=5)


class TrayMenuOverDBus(unittest.TestCase):
    def setUp(self):
        self.home = UserHome()
        self.watcher = FakeStatusNotifierWatcher()
        self.app = None

    def start_app(self):
        self.app = start(self.home)
        name, path = self.watcher.wait_for_item(self.home, 20)
        self.menu = TrayMenu(self.watcher.bus, name, path)
        self.assertTrue(wait_until(lambda: "Quit Quillo" in self.menu.labels(), 10), "no first tray menu")

    def quit_from_menu(self):
        """Clicks "quit" and answers the program's standard error."""
        self.menu.click("Quit Quillo")
        _, errors = self.app.communicate(timeout=10)
        self.assertEqual(self.app.returncode, 0)
        return errors.decode("utf-8", "replace")

    def tearDown(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.communicate(timeout=10)
        self.watcher.stop()
        self.home.cleanup()

    def test_menu_lists_clipboard_texts_captures_and_quits(self):
        self.start_app()
        self.assertEqual(self.menu.labels(),
                         ["Nothing copied yet", "---", "Open Quillo", "Look Up Clipboard\t\u2318\u21e7V", "Quit Quillo"])
        self.assertFalse(self.menu.items()[0]["enabled"])

        copy_to_clipboard("  serendipity\nsecond line")
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "serendipity", 5), self.menu.labels())
        self.assertEqual(self.menu.labels()[1], "---")
        self.assertTrue(self.menu.items()[0]["enabled"])

        visible_before = len(visible_windows())
        self.menu.click("Look Up Clipboard\t\u2318\u21e7V")
        self.assertTrue(wait_until(lambda: len(visible_windows()) > visible_before, 10), "no capture panel")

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


class TrayTextsFromThePage(unittest.TestCase):
    """The page sends its tray texts with `set_tray_menu`; "quit-onboarding" comes back to it."""

    def setUp(self):
        self.home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
        self.watcher = FakeStatusNotifierWatcher()
        self.driver = WebDriver(self.home)
        name, path = self.watcher.wait_for_item(self.home, 20)
        self.menu = TrayMenu(self.watcher.bus, name, path)

    def tearDown(self):
        self.driver.close()
        self.watcher.stop()
        self.home.cleanup()

    def test_texts_replace_the_menu_and_quit_onboarding_reaches_the_main_page(self):
        self.assertTrue(wait_until(lambda: "Quit Quillo" in self.menu.labels(), 10), "no first tray menu")
        # The client sends its own tray texts once its first screen is up; let that happen before
        # the test's texts, or the page's later call would replace them.
        self.assertTrue(wait_until(
            lambda: self.driver.run("return !!document.querySelector('[data-testid=\"brand-hero\"]')"), 20),
            "the sign-in screen never appeared")
        time.sleep(1)
        self.driver.run_async(
            "window.__quitOnboarding = [];"
            "window.__DESKTOP_HOST__.event.listen('quit-onboarding', (e) => window.__quitOnboarding.push(e))"
            ".then(() => done(true));")
        labels = {"open": "Ouvrir Quillo", "capture": "Chercher", "quit": "Quitter", "empty": "Rien de copi\u00e9",
                  "quitOnboarding": "Quitter l'accueil", "showQuitOnboarding": True}
        self.assertEqual(self.driver.invoke("set_tray_menu", {"labels": labels}), ["ok", None])
        # The history part depends on what an earlier test left on this display's clipboard;
        # the page's texts show in the fixed items after the separator.
        french_items = ["---", "Ouvrir Quillo", "Chercher\t\u2318\u21e7V", "Quitter l'accueil", "Quitter"]

        def fixed_items():
            labels_now = self.menu.labels()
            return labels_now[labels_now.index("---"):] if "---" in labels_now else labels_now

        self.assertTrue(wait_until(lambda: fixed_items() == french_items, 5), self.menu.labels())
        if len(self.menu.labels()) == len(french_items) + 1 and not self.menu.items()[0]["enabled"]:
            self.assertEqual(self.menu.labels()[0], "Rien de copi\u00e9")

        rejected = self.driver.invoke("set_tray_menu", {"labels": dict(labels, showQuitOnboarding="true")})
        self.assertEqual(rejected[0], "error")
        self.assertEqual(fixed_items(), french_items)

        self.menu.click("Quitter l'accueil")
        events = wait_until(lambda: self.driver.run("return window.__quitOnboarding"), 5)
        self.assertEqual([(e["event"], e["payload"]) for e in events], [("quit-onboarding", None)])


if __name__ == "__main__":
    unittest.main()
