"""CPU of the host and all its child processes at rest, in the states a learner leaves it in,
side by side with reference pages in the same engine.

The references run first, each a bare WebKitGTK window with the host's engine settings (bare_page,
hardware acceleration off): a static page, shown and then with its window unmapped, and a page
that draws nothing but the sign-in screen's two steps (a word sliding out and in every 2.2 s, a
letter or stroke every 650 ms) with plain DOM calls: the least that motion costs in this engine.

Then the host, signed out on the sign-in screen: shown; with another window covering it wholly;
with its window hidden (closed to the tray). Signed in: the home tab; the main window hidden
(closed to the tray) with the capture panel hidden; after one capture and its dismissal. The
sign-in screen, the home tab and the tray are measured again IDLE_REST seconds later: for about a
minute after a page starts, changes or is hidden the web process compiles, collects garbage and
gives memory back, so the second figure is what the state costs for the rest of the day.

Each figure is the time the process tree spent on a processor (every thread's, from schedstat, in
nanoseconds), as a percentage of one core; the ratio to the reference in the same state (shown or
hidden); how often the web process's main thread woke (voluntary context switches) per second;
the load average (1 min) before and after; and the page's document.visibilityState. With
IDLE_DETAIL=1 each state is followed by the threads that ran in it. The host runs in its automation
test mode so that the script can sign in and read each page's state; the WebDriver process itself
is not counted.
"""
from __future__ import annotations

import http.server
import os
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from functools import partial
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from capture_page import press, visible_main_window, visible_panel  # noqa: E402
from harness import UserHome, WebDriver, copy, process_tree, wait_until  # noqa: E402
from signed_in import sign_in, signing_in_home  # noqa: E402
from stand_in import StandIn  # noqa: E402

SECONDS = float(os.environ.get("IDLE_SECONDS", "30"))
SETTLE = float(os.environ.get("IDLE_SETTLE", "5"))
REST = float(os.environ.get("IDLE_REST", "90"))
DETAIL = os.environ.get("IDLE_DETAIL") == "1"
VISIBILITY = "return document.visibilityState;"
# The panel's own close button, as a learner dismisses it.
CLOSE_PANEL = (
    "const panel = document.querySelector('[data-testid=\"capture-panel\"]');"
    "const close = panel && panel.querySelector('header button[aria-label=\"Close\"]');"
    "if (close) close.click(); return !!close;"
)
HIDE_WINDOW = "window.__DESKTOP_HOST__.window.getCurrentWindow().hide(); return true;"


@dataclass
class Figure:
    state: str
    cpu: float  # % of one core
    wakeups: float  # the web process's main thread, per second
    load: str
    seen: str
    reference: str = ""  # "shown" or "hidden": which reference figure it is set against


def thread_times(roots: list[int]) -> dict[tuple[int, int], tuple[str, int, int]]:
    """(pid, tid) -> ("process[pid] thread", ns on a CPU, times scheduled) for every thread."""
    runs = {}
    for pid in process_tree(*roots):
        try:
            process = Path(f"/proc/{pid}/comm").read_text().strip()
            tasks = list(Path(f"/proc/{pid}/task").iterdir())
        except OSError:
            continue
        for task in tasks:
            try:
                name = (task / "comm").read_text().strip()
                ns, _, slices = (int(v) for v in (task / "schedstat").read_text().split())
            except (OSError, ValueError):
                continue
            runs[(pid, int(task.name))] = (f"{process}[{pid}] {name}", ns, slices)
    return runs


def web_process(roots: list[int]) -> int | None:
    for pid in process_tree(*roots):
        try:
            if Path(f"/proc/{pid}/comm").read_text().startswith("WebKitWebProces"):
                return pid
        except OSError:
            continue
    return None


def main_thread_wakeups(pid: int | None) -> int:
    if pid is None:
        return 0
    try:
        status = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return 0
    line = next((line for line in status.splitlines() if line.startswith("voluntary_ctxt_switches:")), "0 0")
    return int(line.split()[1])


def detail_lines(before: dict, after: dict, elapsed: float) -> list[str]:
    rows = []
    for key, (label, ns, slices) in after.items():
        _, ns0, slices0 = before.get(key, (label, 0, 0))
        if ns > ns0 or slices > slices0:
            rows.append((ns - ns0, slices - slices0, label))
    rows.sort(reverse=True)
    return [f"    {100.0 * ns / 1e9 / elapsed:6.3f} %  {slices / elapsed:7.1f}/s  {label}" for ns, slices, label in rows[:15]]


def measure(state: str, roots: list[int], seen=lambda: "", reference: str = "") -> Figure:
    """What the processes under `roots` used over SECONDS, after SETTLE."""
    time.sleep(SETTLE)
    web = web_process(roots)
    load_before = os.getloadavg()[0]
    before = thread_times(roots)
    wakeups_before = main_thread_wakeups(web)
    started = time.monotonic()
    time.sleep(SECONDS)
    elapsed = time.monotonic() - started
    after = thread_times(roots)
    wakeups = (main_thread_wakeups(web) - wakeups_before) / elapsed
    used = sum(ns - before.get(key, (label, 0, 0))[1] for key, (label, ns, _) in after.items())
    if DETAIL:
        print(f"{state}: threads by CPU, % of one core and times scheduled per second", file=sys.stderr)
        print("\n".join(detail_lines(before, after, elapsed)), file=sys.stderr, flush=True)
    return Figure(state, 100.0 * used / 1e9 / elapsed, wakeups, f"{load_before:.1f} → {os.getloadavg()[0]:.1f}",
                  seen(), reference)


class ReferencePages:
    """The bare page program, built by run.sh, serving the reference pages' folder."""

    def __init__(self, bare_page: Path):
        self.bare_page = bare_page

    def measure(self, figures: list[Figure]) -> None:
        static = self.start("static")
        try:
            figures.append(measure("reference: static page, shown", [static.pid], lambda: "visible"))
            window = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(static.pid)],
                                                       capture_output=True, text=True).stdout.split(), 10)
            if window:
                subprocess.run(["xdotool", "windowunmap", window[0]], check=True)
            figures.append(measure("reference: static page, window unmapped", [static.pid], lambda: "hidden"))
        finally:
            self.stop(static)
        motion = self.start("motion")
        try:
            figures.append(measure("reference: the sign-in screen's two steps alone, shown", [motion.pid], lambda: "visible", "shown"))
        finally:
            self.stop(motion)

    def start(self, page: str) -> subprocess.Popen:
        home = UserHome()
        process = subprocess.Popen([str(self.bare_page), str(HERE / "reference" / page)], env=home.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        process.home = home  # type: ignore[attr-defined]
        return process

    @staticmethod
    def stop(process: subprocess.Popen) -> None:
        process.terminate()
        process.wait(10)
        process.home.cleanup()  # type: ignore[attr-defined]


def cover_screen() -> subprocess.Popen:
    """A plain window over the whole screen, as another program's window would lie over ours."""
    window = subprocess.Popen(["xmessage", "-title", "cover", "-bw", "0", "-geometry", "1400x900+0+0", "cover"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^cover$"],
                                      capture_output=True).returncode == 0, 10)
    return window


def measure_host(binary: Path, figures: list[Figure]) -> None:
    os.environ["QUILLO_BINARY"] = str(binary)
    home = signing_in_home("ada@quillo.test")
    driver = WebDriver(home, binary=binary)

    def page_visibility(handle: str):
        def read() -> str:
            driver.command("POST", "/window", {"handle": handle})
            return driver.run(VISIBILITY)
        return read

    try:
        main = driver.command("GET", "/window")
        if not wait_until(lambda: driver.run("return !!document.querySelector('[data-testid=\"login-screen\"]')"), 30):
            raise RuntimeError("no sign-in screen")
        host = home.processes()
        main_seen = page_visibility(main)
        figures.append(measure("signed out, sign-in screen", host, main_seen, "shown"))
        time.sleep(REST)
        figures.append(measure(f"the same, {REST:.0f} s later (at rest)", host, main_seen, "shown"))

        cover = cover_screen()
        try:
            figures.append(measure("signed out, sign-in screen under another window", host, main_seen, "hidden"))
        finally:
            cover.terminate()
            cover.wait(10)
        wait_until(lambda: main_seen() == "visible", 10)

        driver.run(HIDE_WINDOW)
        wait_until(lambda: main_seen() == "hidden", 10)
        figures.append(measure("signed out, main window hidden (tray)", host, main_seen, "hidden"))
        driver.invoke("plugin:window|show", {"label": "main"})
        wait_until(visible_main_window, 10)

        sign_in(driver, home)
        figures.append(measure("signed in, home tab", host, main_seen, "shown"))
        time.sleep(REST)
        figures.append(measure(f"the same, {REST:.0f} s later (at rest)", host, main_seen, "shown"))

        driver.run(HIDE_WINDOW)
        wait_until(lambda: main_seen() == "hidden", 5)
        others = [h for h in driver.command("GET", "/window/handles") if h != main]
        panel_seen = page_visibility(others[0]) if others else (lambda: "no panel page")
        both_seen = lambda: f"main {main_seen()}, panel {panel_seen()}"  # noqa: E731
        figures.append(measure("main hidden (tray), panel hidden", host, both_seen, "hidden"))
        time.sleep(REST)
        figures.append(measure(f"the same, {REST:.0f} s later (at rest)", host, both_seen, "hidden"))

        copy("The small boats drifted over the quiet harbour.")
        press("ctrl+shift+v")
        if not wait_until(visible_panel, 10):
            raise RuntimeError("the capture panel did not appear")
        time.sleep(2)
        driver.command("POST", "/window", {"handle": others[0]})
        driver.run(CLOSE_PANEL)
        if not wait_until(lambda: not visible_panel(), 10):
            raise RuntimeError("the capture panel was not dismissed")
        figures.append(measure("after one capture and dismissal", host, both_seen, "hidden"))
    finally:
        driver.close()
        home.cleanup()


def ratio(figure: Figure, references: dict[str, Figure]) -> str:
    reference = references.get(figure.reference)
    if reference is None or reference.cpu <= 0:
        return "–"
    return f"{figure.cpu / reference.cpu:.0f} ×"


def print_table(title: str, figures: list[Figure], references: dict[str, Figure]) -> None:
    print(f"\n{title}: {SECONDS:.0f} s per state, % of one core (the program and all its processes)\n")
    print("| state | CPU % | × the static page in the same state | web process main thread, wake-ups/s | load (1 min) | document.visibilityState |")
    print("|---|---|---|---|---|---|")
    for figure in figures:
        print(f"| {figure.state} | {figure.cpu:.2f} | {ratio(figure, references)} | {figure.wakeups:.1f} | {figure.load} | {figure.seen} |")
    sys.stdout.flush()


def main() -> None:
    bare_page = Path(sys.argv[1])
    binaries = [Path(arg) for arg in sys.argv[2:]] or [ROOT / "build" / "quillo-desktop"]
    references: list[Figure] = []
    ReferencePages(bare_page).measure(references)
    by_state = {"shown": references[0], "hidden": references[1]}
    print_table("references (bare WebKitGTK window, hardware acceleration off)", references, by_state)
    stand_in = StandIn()
    try:
        for binary in binaries:
            figures: list[Figure] = []
            measure_host(binary, figures)
            print_table(str(binary), figures, by_state)
    finally:
        stand_in.stop()


if __name__ == "__main__":
    main()
