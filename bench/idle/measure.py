"""CPU of the host and all its child processes at rest, in the states a learner leaves it in.

States, each measured over the same window after a settling pause:
  signed out on the sign-in screen; signed in on the home tab; the main window hidden (closed to
  the tray) with the capture panel hidden; after one capture and its dismissal. The home tab and
  the tray are measured again IDLE_REST seconds later: for about a minute after a page changes
  or is hidden the web process compiles, collects garbage and gives memory back, so the second
  figure is what the state costs for the rest of the day. Then WebKit's MiniBrowser showing the same client page (signed out)
  as the reference.

CPU is user + system time from /proc, summed over the process tree (the web and network
processes included), as a percentage of one core. With IDLE_DETAIL=1 each state is followed by
the threads that ran in it: time on a CPU and how often they were scheduled (from schedstat, in
nanoseconds, so it shows the small wake-ups the tick-based total rounds away). The host runs in
its automation test mode so that the script can sign in and read each page's
document.visibilityState; the WebDriver process itself is not counted.
"""
import http.server
import json
import os
import subprocess
import sys
import threading
import time
from functools import partial
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from capture_page import copy, press, visible_panel  # noqa: E402
from harness import UserHome, WebDriver, process_tree, wait_until  # noqa: E402
from signed_in import sign_in, signing_in_home  # noqa: E402
from stand_in import StandIn  # noqa: E402

SECONDS = float(os.environ.get("IDLE_SECONDS", "30"))
SETTLE = float(os.environ.get("IDLE_SETTLE", "5"))
REST = float(os.environ.get("IDLE_REST", "90"))
DETAIL = os.environ.get("IDLE_DETAIL") == "1"
MINIBROWSER = Path("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
TICKS = os.sysconf("SC_CLK_TCK")
VISIBILITY = "return document.visibilityState;"
# The panel's own close button, as a learner dismisses it.
CLOSE_PANEL = (
    "const panel = document.querySelector('[data-testid=\"capture-panel\"]');"
    "const close = panel && panel.querySelector('header button[aria-label=\"Close\"]');"
    "if (close) close.click(); return !!close;"
)


def cpu_ticks(pid: int) -> int | None:
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return int(fields[11]) + int(fields[12])  # utime + stime


def thread_runs(roots: list[int]) -> dict[tuple[int, int], tuple[str, int, int]]:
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


def detail_lines(before: dict, after: dict, elapsed: float) -> list[str]:
    rows = []
    for key, (label, ns, slices) in after.items():
        _, ns0, slices0 = before.get(key, (label, 0, 0))
        if ns > ns0 or slices > slices0:
            rows.append((ns - ns0, slices - slices0, label))
    rows.sort(reverse=True)
    return [f"    {100.0 * ns / 1e9 / elapsed:6.3f} %  {slices / elapsed:7.1f}/s  {label}" for ns, slices, label in rows[:15]]


def cpu_percent(roots: list[int], state: str = "") -> float:
    """Share of one core the processes under `roots` used over SECONDS."""
    time.sleep(SETTLE)
    before = {pid: cpu_ticks(pid) for pid in process_tree(*roots)}
    runs_before = thread_runs(roots) if DETAIL else {}
    started = time.monotonic()
    time.sleep(SECONDS)
    elapsed = time.monotonic() - started
    if DETAIL:
        print(f"{state}: threads by CPU, % of one core and times scheduled per second", file=sys.stderr)
        print("\n".join(detail_lines(runs_before, thread_runs(roots), elapsed)), file=sys.stderr, flush=True)
    used = 0
    for pid in process_tree(*roots):
        now = cpu_ticks(pid)
        if now is not None:
            used += now - (before.get(pid) or 0)
    return 100.0 * used / TICKS / elapsed


def page_visibility(driver: WebDriver, handle: str) -> str:
    driver.command("POST", "/window", {"handle": handle})
    return driver.run(VISIBILITY)


def measure_host(binary: Path, rows: list[tuple[str, str, str]]) -> None:
    os.environ["QUILLO_BINARY"] = str(binary)
    home = signing_in_home("ada@quillo.test")
    driver = WebDriver(home, binary=binary)
    try:
        main = driver.command("GET", "/window")
        if not wait_until(lambda: driver.run("return !!document.querySelector('[data-testid=\"login-screen\"]')"), 30):
            raise RuntimeError("no sign-in screen")
        host = home.processes()
        rows.append(("signed out, sign-in screen", f"{cpu_percent(host, 'sign-in'):.2f}", page_visibility(driver, main)))

        sign_in(driver, home)
        rows.append(("signed in, home tab", f"{cpu_percent(host, 'home tab'):.2f}", page_visibility(driver, main)))
        time.sleep(REST)
        rows.append((f"the same, {REST:.0f} s later (at rest)", f"{cpu_percent(host, 'home tab at rest'):.2f}",
                     page_visibility(driver, main)))

        driver.run("window.__DESKTOP_HOST__.window.getCurrentWindow().hide(); return true;")
        wait_until(lambda: driver.run(VISIBILITY) == "hidden", 5)
        others = [h for h in driver.command("GET", "/window/handles") if h != main]
        panel_seen = page_visibility(driver, others[0]) if others else "no panel page"
        rows.append(("main hidden (tray), panel hidden", f"{cpu_percent(host, 'tray'):.2f}",
                     f"main {page_visibility(driver, main)}, panel {panel_seen}"))
        time.sleep(REST)
        rows.append((f"the same, {REST:.0f} s later (at rest)", f"{cpu_percent(host, 'tray at rest'):.2f}",
                     f"main {page_visibility(driver, main)}, panel {page_visibility(driver, others[0]) if others else '-'}"))

        copy("The small boats drifted over the quiet harbour.")
        press("ctrl+shift+v")
        if not wait_until(visible_panel, 10):
            raise RuntimeError("the capture panel did not appear")
        time.sleep(2)
        driver.command("POST", "/window", {"handle": others[0]})
        driver.run(CLOSE_PANEL)
        if not wait_until(lambda: not visible_panel(), 10):
            raise RuntimeError("the capture panel was not dismissed")
        panel_seen = page_visibility(driver, others[0]) if others else "no panel page"
        rows.append(("after one capture and dismissal", f"{cpu_percent(host, 'after capture'):.2f}",
                     f"main {page_visibility(driver, main)}, panel {panel_seen}"))
    finally:
        driver.close()
        home.cleanup()


def measure_minibrowser(rows: list[tuple[str, str, str]]) -> None:
    if not MINIBROWSER.exists():
        rows.append(("MiniBrowser, sign-in page", "not installed", ""))
        return
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(Quiet, directory=str(ROOT / "frontend-dist")))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    home = UserHome()
    browser = subprocess.Popen([str(MINIBROWSER), f"http://127.0.0.1:{server.server_port}/"], env=home.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(5)
        rows.append(("MiniBrowser, sign-in page (reference)", f"{cpu_percent([browser.pid], 'MiniBrowser'):.2f}", "visible"))
    finally:
        browser.terminate()
        browser.wait(10)
        server.shutdown()
        home.cleanup()


def main() -> None:
    binaries = [Path(arg) for arg in sys.argv[1:]] or [ROOT / "build" / "quillo-desktop"]
    stand_in = StandIn()
    try:
        for binary in binaries:
            rows: list[tuple[str, str, str]] = []
            measure_host(binary, rows)
            measure_minibrowser(rows)
            print(f"\n{binary}: {SECONDS:.0f} s per state, % of one core (host + all child processes)\n")
            print("| state | CPU % | document.visibilityState |")
            print("|---|---|---|")
            for state, cpu, seen in rows:
                print(f"| {state} | {cpu} | {seen} |")
            sys.stdout.flush()
    finally:
        stand_in.stop()


if __name__ == "__main__":
    main()
