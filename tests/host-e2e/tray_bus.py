"""The tray over D-Bus for end-to-end tests: a small fake StatusNotifierWatcher stands in for a
desktop's tray host, so the app indicator exports its menu (com.canonical.dbusmenu), which the
tests read and click. Needs a session bus (`dbus-run-session`).
"""
import threading
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from driven_program import DrivenProgramTest  # noqa: E402
from harness import PATIENCE, WebDriver  # noqa: E402

DBUS_TIMEOUT_MS = int(PATIENCE * 1000)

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
        if not self._ready.wait(PATIENCE):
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

    def wait_for_item(self, home, timeout=PATIENCE):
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
        registered = [(name, path, self._pid_of(name)) for name, path in items]
        raise AssertionError(f"our program (processes {sorted(home.processes())}) registered no tray item; "
                             f"registered: {registered}")

    def _pid_of(self, bus_name):
        """The process behind a bus name; None once that program has left the bus."""
        try:
            return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (bus_name,)),
                                      GLib.VariantType("(u)"), 0, DBUS_TIMEOUT_MS, None).unpack()[0]
        except GLib.Error:
            return None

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
                             GLib.VariantType("(v)"), 0, DBUS_TIMEOUT_MS, None).unpack()[0]
        self.path = menu

    def items(self):
        """Top-level items as dicts: id, label, enabled, separator."""
        layout = self.bus.call_sync(self.name, self.path, "com.canonical.dbusmenu", "GetLayout",
                                    GLib.Variant("(iias)", (0, -1, [])), None, 0, DBUS_TIMEOUT_MS, None).unpack()[1]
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
        """Clicks the item shown with this label."""
        item = next((item for item in self.items() if item["label"] == label), None)
        if item is None:
            raise AssertionError(f"no menu item {label!r} in {self.labels()}")
        self.click_id(item["id"])

    def click_id(self, item_id):
        self.bus.call_sync(self.name, self.path, "com.canonical.dbusmenu", "Event",
                           GLib.Variant("(isvu)", (item_id, "clicked", GLib.Variant("s", ""), 0)),
                           None, 0, DBUS_TIMEOUT_MS, None)


class DrivenProgramWithTrayTest(DrivenProgramTest):
    """The program, started by WebKitWebDriver in the host's automation test mode while the fake
    watcher stands in for a tray host, and the menu its tray item exports (`self.menu`)."""

    def setUp(self):
        self.watcher = FakeStatusNotifierWatcher()
        self.addCleanup(self.watcher.stop)
        super().setUp()
        self.driver = WebDriver(self.home)
        name, path = self.watcher.wait_for_item(self.home)
        self.menu = TrayMenu(self.watcher.bus, name, path)
