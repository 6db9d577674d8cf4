"""Helpers for end-to-end tests of the real host under Xvfb: temporary user folders, starting
the program, finding its windows, screenshots and a small WebDriver client for
WebKitWebDriver (the host's automation test mode)."""
from __future__ import annotations

import http.server
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BINARY = Path(os.environ.get("QUILLO_BINARY", ROOT / "build" / "quillo-desktop")).absolute()
HERE = Path(__file__).resolve().parent
APP_ID = "org.quillo.quillo.desktop"  # the application identifier: the settings folder's name
# How long a test waits for a state that is bound to come (a window, an answer, a process that
# ends): long enough for a machine busy with other work, so that running out of it means a hang.
# How fast things are is the benchmarks' business.
PATIENCE = 180.0


def wait_until(predicate, timeout: float = PATIENCE, interval: float = 0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            return value
        time.sleep(interval)


def process_tree(*roots: int) -> list[int]:
    """The processes `roots` and every descendant of them, from /proc."""
    children: dict[int, list[int]] = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                ppid = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(ppid, []).append(int(entry.name))
    found, todo = [], list(roots)
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def _program_homes() -> dict[int, str]:
    """Our program's processes in this network namespace (each test file has its own), with the
    HOME each was started with."""
    own_namespace = os.readlink("/proc/self/ns/net")
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            # A rebuilt binary shows as "quillo-desktop (deleted)".
            if not Path(os.readlink(entry / "exe")).name.startswith(BINARY.name):
                continue
            if os.readlink(entry / "ns" / "net") != own_namespace:
                continue
            variables = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        home = next((v[len(b"HOME="):] for v in variables if v.startswith(b"HOME=")), b"")
        found[int(entry.name)] = home.decode("utf-8", "replace")
    return found


# Marks a test home as in use, for as long as the test has not removed it.
HOME_MARK = ".quillo-test-home"


def end_programs_of_finished_tests() -> None:
    """Ends the programs an earlier test left behind: started with a test home that is gone. A
    launcher a test gave up on can start one after the test's clean-up; it would hold the instance
    socket, and every later start of the file would hand its arguments over to it and end."""
    test_home = str(Path(tempfile.gettempdir()) / "quillo-e2e-")
    # A home is gone when its mark is: a program left running may make the folder again as it
    # writes its cache or storage there, but never the mark.
    leftovers = [pid for pid, home in _program_homes().items() if home.startswith(test_home) and not (Path(home) / HOME_MARK).exists()]
    if leftovers:
        print(f"ending programs an earlier test left behind: {leftovers}", file=sys.stderr, flush=True)
        _kill_and_wait(leftovers)


def _kill_and_wait(pids: list[int]) -> None:
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if not wait_until(lambda: not [pid for pid in pids if running(pid)]):
        raise AssertionError(f"processes {[pid for pid in pids if running(pid)]} outlived SIGKILL")


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class UserHome:
    """A throw-away HOME with its own XDG folders, as a first start of a new user sees it."""

    def __init__(self, **extra_env: str):
        end_programs_of_finished_tests()
        self.path = Path(tempfile.mkdtemp(prefix="quillo-e2e-"))
        (self.path / HOME_MARK).touch()
        runtime = self.path / "run"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ)
        self.env.update(
            HOME=str(self.path),
            XDG_CONFIG_HOME=str(self.path / "config"),
            XDG_DATA_HOME=str(self.path / "data"),
            XDG_CACHE_HOME=str(self.path / "cache"),
            XDG_RUNTIME_DIR=str(runtime),
            NO_AT_BRIDGE="1",
            # A test file's network namespace has only its loopback, so GLib's own monitor finds no
            # route out and the pages would say the device is offline (navigator.onLine false):
            # the program meets a network that is up, as on a learner's machine.
            GIO_USE_NETWORK_MONITOR="base",
        )
        self.env.pop("QUILLO_AUTOMATION_TEST_MODE", None)
        self.env.update(extra_env)

    def processes(self) -> list[int]:
        """Our program's processes started with this HOME (whoever started them)."""
        return [pid for pid, home in _program_homes().items() if home == str(self.path)]

    def end_processes(self, pids: list[int] | None = None) -> None:
        """Kills `pids` (by default our program's processes with this HOME) and waits until they
        are gone. A killed program keeps its instance socket, its windows and its tray item
        until its last thread has ended, which on a busy machine takes a while: the next test's
        start must not find them (it would hand its arguments over to a dying program)."""
        _kill_and_wait(self.processes() if pids is None else pids)

    def cleanup(self) -> None:
        self.end_processes()
        shutil.rmtree(self.path, ignore_errors=True)


def running(pid: int) -> bool:
    """Whether any thread of process `pid` still runs. Its main thread turns zombie first; the
    files it holds (its sockets, its display connection) go only with its last thread."""
    proc = Path("/proc") / str(pid)
    try:
        state = (proc / "stat").read_text().rsplit(")", 1)[1].split()[0]
        return state != "Z" or len(list((proc / "task").iterdir())) > 1
    except (OSError, IndexError):
        return False


def copy(text: str) -> None:
    """Puts `text` on the clipboard and returns once the clipboard answers with it. xclip's
    first process ends before the one it leaves behind has taken the clipboard over, so until
    then a reader still gets the previous owner's text."""
    # The process left behind serves the clipboard until another owner takes it: it must not
    # hold the test's output open.
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)

    read_limit = 5.0

    def holds_text() -> bool:
        nonlocal read_limit
        try:
            read = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                  timeout=read_limit, check=False)
        except subprocess.TimeoutExpired:
            # The previous owner does not answer, or a busy machine hands a large text over more
            # slowly than the limit: ask again, and give the read twice as long.
            read_limit *= 2
            return False
        return read.stdout == text.encode()

    if not wait_until(holds_text):
        shown = text if len(text) <= 200 else f"{text[:200]}… ({len(text)} characters)"
        raise AssertionError(f"the clipboard never held {shown!r}")


def start(home: UserHome, *args: str) -> subprocess.Popen:
    return subprocess.Popen([str(BINARY), *args], env=home.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def end(process: subprocess.Popen) -> None:
    """Kills `process` and every process it started, and waits until they are gone. A killed
    program keeps its instance socket and its windows until the kernel has torn it down, which on
    a busy machine takes a while: the next test's start must not find them. A launcher's children
    go with it: one killed alone would still start the program it was about to start, after the
    test."""
    # Only while it is not reaped: its process id is then still its own.
    while process.poll() is None and (tree := [pid for pid in process_tree(process.pid) if running(pid)]):
        _kill_and_wait(tree)
    process.wait(PATIENCE)


def exit_code_within(process: subprocess.Popen, timeout: float = PATIENCE) -> int:
    """The process's exit code; a process still running after `timeout` is a hang: the failure
    says where each of its threads waits (when gdb is at hand) and what it wrote to stderr."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        stacks = "(gdb is not installed)"
        if shutil.which("gdb"):
            stacks = subprocess.run(
                ["gdb", "-batch", "-p", str(process.pid), "-ex", "thread apply all bt 20"],
                capture_output=True, text=True, timeout=PATIENCE, check=False).stdout
        process.kill()
        _, stderr = process.communicate(timeout=PATIENCE)
        raise AssertionError(f"still running after {timeout:.0f} s\nstderr: {stderr!r}\nthreads:\n{stacks}") from None


def visible_windows(name: str = "^Quillo$", pid: int | None = None) -> list[str]:
    """Shown windows named `name`; with `pid`, only those of that process."""
    of_process = ["--pid", str(pid)] if pid is not None else []
    result = subprocess.run(
        ["xdotool", "search", "--onlyvisible", *of_process, "--name", name], capture_output=True, text=True, check=False
    )
    return result.stdout.split()


def window_geometry(window_id: str) -> tuple[int, int]:
    out = subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window_id], capture_output=True, text=True, check=True
    ).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def window_box(window_id: str) -> tuple[int, int, int, int]:
    """x, y, width and height of a window on the screen."""
    out = subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window_id], capture_output=True, text=True, check=True
    ).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def transient_for(window_id: str) -> int | None:
    """The window a dialog says it belongs to (WM_TRANSIENT_FOR), or None."""
    out = subprocess.run(["xprop", "-id", window_id, "WM_TRANSIENT_FOR"], capture_output=True, text=True, check=False)
    if "window id #" not in out.stdout:
        return None
    return int(out.stdout.rsplit("#", 1)[1].split()[0], 16)


def screenshot(path: Path, window_id: str | None = None) -> None:
    command = ["/usr/bin/python3", str(HERE / "screenshot.py"), str(path)]
    if window_id:
        command.append(window_id)
    subprocess.run(command, check=True)


def distinct_colours(path: Path) -> int:
    """How many different colours a PNG holds (sampled), read with GdkPixbuf."""
    script = (
        "import sys, gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf;"
        "p = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]); data = p.get_pixels(); n = p.get_n_channels();"
        "stride = p.get_rowstride(); seen = set()\n"
        "for y in range(0, p.get_height(), 4):\n"
        "  row = data[y * stride:(y + 1) * stride]\n"
        "  for x in range(0, p.get_width(), 4): seen.add(bytes(row[x * n:x * n + 3]))\n"
        "print(len(seen))"
    )
    out = subprocess.run(["/usr/bin/python3", "-c", script, str(path)], capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


def visible_pixels_from_row(path: Path, top: int) -> int | None:
    """How many pixels from row `top` down are not fully transparent in a PNG with an alpha
    channel; None when the PNG has no alpha channel."""
    script = (
        "import sys, gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf;"
        "p = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]); top = int(sys.argv[2])\n"
        "if not p.get_has_alpha(): print('none'); sys.exit()\n"
        "data = p.get_pixels(); stride = p.get_rowstride(); width = p.get_width()\n"
        "print(sum(1 for y in range(max(top, 0), p.get_height()) for x in range(width)"
        " if data[y * stride + x * 4 + 3] != 0))"
    )
    out = subprocess.run(["/usr/bin/python3", "-c", script, str(path), str(top)],
                         capture_output=True, text=True, check=True).stdout.strip()
    return None if out == "none" else int(out)


def window_name(window_id: str) -> str:
    return subprocess.run(["xdotool", "getwindowname", window_id], capture_output=True, text=True,
                          check=False).stdout.strip()


def shown_windows() -> str:
    """Which window has the keyboard and which are shown, by name: what a failure should tell."""
    focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True, check=False).stdout.strip()
    return f"focus on {window_name(focused)!r}, shown: {[window_name(w) for w in visible_windows('.*')]}"


def join_accessibility_bus(home: UserHome) -> None:
    """Lets the program that starts in `home` join the accessibility bus (the harness keeps it
    off), and returns once the bus answers: a program that finds no bus stays off it. The bus's
    socket lies in the runtime folder run_all.py gives each file's session."""
    home.env.pop("NO_AT_BRIDGE", None)
    read = subprocess.run(["/usr/bin/python3", str(HERE / "accessibility_tree.py")], capture_output=True, text=True,
                          timeout=PATIENCE, check=False)
    if read.returncode != 0 or read.stdout.strip() != "[]":
        raise AssertionError(f"the accessibility bus does not answer: {read.stderr[-2000:]}")


def main_window(home: UserHome) -> str | None:
    """The program's shown main window, by its process and its name."""
    windows = [window for pid in home.processes() for window in visible_windows(pid=pid)]
    return windows[0] if windows else None


def _is_dialog(window: str) -> bool:
    kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True,
                          check=False).stdout
    return "_NET_WM_WINDOW_TYPE_DIALOG" in kind


def _dialog_over(home: UserHome, owner: str) -> str | None:
    """The program's shown dialog window that belongs to `owner` (transient for it)."""
    for pid in home.processes():
        for window in visible_windows(".*", pid=pid):
            if transient_for(window) == int(owner) and _is_dialog(window):
                return window
    return None


def _name_field(home: UserHome, fill: str | None = None) -> str | None:
    """The text of the name field of the program's save dialog, read over AT-SPI (None while the
    dialog is not there); with `fill`, the field is first given that text and the keyboard."""
    command = ["/usr/bin/python3", str(HERE / "save_dialog_field.py")]
    if fill is not None:
        command += ["--fill", fill]
    read = subprocess.run([*command, *map(str, home.processes())], capture_output=True, text=True,
                          timeout=PATIENCE, check=False)
    if read.returncode != 0:
        raise AssertionError(f"the save dialog's name field cannot be read: {read.stderr[-2000:]}")
    return json.loads(read.stdout)


def answer_save_dialog(home: UserHome, page_action, *keys_and_texts, timeout: float = PATIENCE):
    """Runs `page_action` on a thread, waits for the save dialog it opens over the program's main
    window and answers it: each entry is a key name, ("fill", text), which gives the dialog's name
    field that text, or ("expect", text or pattern), which waits until the name field holds
    exactly `text`; the last entry ends the dialog. The dialog is the program's dialog window
    that is transient for its main window, and its name field is the one its "Name" label
    names, read over AT-SPI: the program must be on the accessibility bus (join_accessibility_bus).
    Returns what `page_action` returned."""
    owner = wait_until(lambda: main_window(home), timeout)
    if not owner:
        raise AssertionError(f"the program shows no main window: {shown_windows()}")
    outcome = []

    def act():
        try:
            outcome.append((True, page_action()))
        except Exception as error:  # noqa: BLE001 (raised again on the test's thread)
            outcome.append((False, error))

    call = threading.Thread(target=act)
    call.start()
    dialog = wait_until(lambda: _dialog_over(home, owner), timeout)
    if not dialog:
        call.join(PATIENCE)
        raise AssertionError(f"no save dialog appeared over the main window: {shown_windows()}")
    for entry in keys_and_texts:
        if isinstance(entry, tuple) and entry[0] == "expect":
            _wait_for_name_field(home, entry[1], timeout)
        elif isinstance(entry, tuple) and entry[0] == "fill":
            if not wait_until(lambda: _name_field(home, entry[1]) is not None, timeout, interval=0.3):
                raise AssertionError(f"the save dialog's name field could not be filled: {shown_windows()}")
        else:
            # On a busy machine the main window may take the keyboard back after the dialog
            # came, and the key would go to the page.
            _give_keyboard_to(dialog)
            subprocess.run(["xdotool", "key", "--clearmodifiers", entry], check=True)
    if not wait_until(lambda: dialog not in visible_windows(".*"), timeout):
        raise AssertionError(f"the save dialog stayed open after {keys_and_texts}: {shown_windows()}")
    call.join(PATIENCE)
    if call.is_alive():
        raise AssertionError("the page's call did not settle")
    answered, value = outcome[0]
    if not answered:
        raise value
    return value


def _give_keyboard_to(window: str) -> None:
    focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True, check=False).stdout.strip()
    if focused != window:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def _wait_for_name_field(home: UserHome, expected: str | re.Pattern[str], timeout: float) -> None:
    """Reads the name field until it is `expected` (or matches it whole): the dialog fills it in
    and completes typed folder names at its own pace."""
    held = None

    def holds_expected() -> bool:
        nonlocal held
        held = _name_field(home)
        if held is None:
            return False
        return held == expected if isinstance(expected, str) else expected.fullmatch(held) is not None

    if not wait_until(holds_expected, timeout, interval=0.3):
        raise AssertionError(f"the save dialog's name field holds {held!r}, not {expected!r}: {shown_windows()}")


# For WebDriver's run_async: answers once the tasks the page had queued have run. React runs a
# render's effects in a task it posts to a message channel; a message posted after that comes
# after it (a hidden page gets no animation frames, but it does get messages).
QUEUED_TASKS_RUN = (
    "const channel = new MessageChannel(); channel.port1.onmessage = () => done(true);"
    " channel.port2.postMessage(null);"
)


class WebDriverError(Exception):
    pass


PRESENT = "return !!document.querySelector(arguments[0]);"


def wait_for(driver: WebDriver, selector: str, timeout: float = PATIENCE) -> bool:
    """Whether an element matching `selector` shows on the driver's page within `timeout`."""
    return bool(wait_until(lambda: driver.run(PRESENT, selector), timeout, 0.2))


def page_state(driver: WebDriver, length: int = 300) -> str:
    """Where the current page is and what it shows, for a failure message."""
    return json.dumps(driver.run(f"return [location.href, (document.body.innerText || '').slice(0, {length})];"))


def origin(driver: WebDriver) -> str:
    """The origin of the app's page, to navigate the page to one of the app's paths."""
    return "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(driver.url()))


class WebDriver:
    """A WebKitWebDriver process and one session driving the host's main page."""

    def __init__(self, home: UserHome, binary: Path = BINARY, session_timeout: float = PATIENCE,
                 log: Path | None = None):
        """`log`: a file that gets the driver's standard error, and with it the program's."""
        self.port = free_port()
        self.home = home
        self.log = open(log, "ab") if log else None
        # The program starts in the test's home, as from a launcher: its save dialog opens on the
        # folder it started in, and while the dialog still lists a large one (the checkout) on a
        # busy machine, it drops the Return that answers it.
        self.process = subprocess.Popen(
            ["WebKitWebDriver", f"--port={self.port}"], env=home.env, cwd=home.path,
            stdout=subprocess.DEVNULL, stderr=self.log or subprocess.DEVNULL,
        )
        self.base = f"http://127.0.0.1:{self.port}"
        self.session = None
        if not wait_until(self._ready):
            self.close()
            raise WebDriverError("WebKitWebDriver did not start")
        try:
            answer = self._request(
                "POST", "/session",
                {"capabilities": {"alwaysMatch": {
                    "webkitgtk:browserOptions": {"binary": str(Path(binary).absolute()), "args": []},
                    # A page's script may wait on a dialog or the host for long on a busy machine.
                    "timeouts": {"script": int(PATIENCE * 1000), "pageLoad": int(PATIENCE * 1000)},
                }}},
                timeout=session_timeout,
            )
        except BaseException:
            self.close()
            raise
        if not isinstance(answer, dict) or "sessionId" not in answer:
            self.close()
            raise WebDriverError(json.dumps(answer))
        self.session = answer["sessionId"]

    def _ready(self) -> bool:
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=1):
                return True
        except OSError:
            return False

    def _request(self, method: str, path: str, body=None, timeout: float = PATIENCE):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(
            self.base + path, data=data, method=method, headers={"Content-Type": "application/json"}
        )
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            return json.loads(error.read())["value"]

    def command(self, method: str, path: str, body=None, timeout: float = PATIENCE):
        value = self._request(method, f"/session/{self.session}{path}", body, timeout=timeout)
        if isinstance(value, dict) and "error" in value:
            raise WebDriverError(f"{value['error']}: {value.get('message')}")
        return value

    def title(self) -> str:
        return self.command("GET", "/title")

    def url(self) -> str:
        return self.command("GET", "/url")

    def navigate(self, url: str) -> None:
        self.command("POST", "/url", {"url": url})

    def run(self, script: str, *args):
        return self.command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script: str, *args, timeout: float = PATIENCE):
        """`script` ends by calling done(value)."""
        body = "const done = arguments[arguments.length - 1];\n" + script
        return self.command("POST", "/execute/async", {"script": body, "args": list(args)}, timeout=timeout)

    def invoke(self, command: str, args: dict | None = None, timeout: float = PATIENCE):
        """Calls a command through the page's bridge: ["ok", answer] or ["error", text]."""
        return self.run_async(
            "window.__DESKTOP_HOST__.core.invoke(arguments[0], arguments[1])"
            ".then((value) => done(['ok', value]), (error) => done(['error', error]));",
            command, args or {}, timeout=timeout,
        )

    def close(self) -> None:
        # Closing the session ends the program; it is only found by its HOME while it runs.
        program = self.home.processes()
        if self.session:
            try:
                self._request("DELETE", f"/session/{self.session}", timeout=30)
            except OSError:
                pass
            self.session = None
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.home.end_processes(program)
        if self.log:
            self.log.close()


class ForeignSite:
    """A local web server whose page is another origin than the app's."""

    def __init__(self):
        page = b"<!doctype html><title>elsewhere</title><p>not the app</p>"

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):  # noqa: N802 (the server's naming)
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self) -> None:
        self.server.shutdown()
        self.server.server_close()
