"""The three windows' first screens in the real host: each run starts the program with a new
HOME (signed out: the main window's sign-in screen), stores a session, ends the program by
closing its main window and starts it again (the main window on the tabs, and the hidden
capture panel's page, signed in). The pages are read through WebKitWebDriver in the host's
automation test mode with probe.js. WebKit's resource timing leaves out the app's own scheme,
so the files, and when they were fetched, come from the host's log of served files
(QUILLO_SERVED_FILES_LOG, automation test mode only), against the page's own clock
(performance.timeOrigin + the first-screen mark); see `attribute` for how they are counted. Prints one JSON line per window, as
chromium.mts does. Runs inside tests/host-e2e/run-isolated.sh.

usage: host.py RUNS
"""
import json
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from harness import UserHome, WebDriver, wait_until  # noqa: E402
from stand_in import StandIn, access_token  # noqa: E402

MARK = "quillo:first-screen"
SETTLE_S = 3
PROBE = "return (" + (Path(__file__).resolve().parent / "probe.js").read_text(encoding="utf-8") + ")(arguments[0]);"
HAS_MARK = "return performance.getEntriesByName(arguments[0]).length > 0;"


def read_log(log: Path) -> list[tuple[int, str, str]]:
    """(epoch ms, window label, path) of every script and style sheet the host served."""
    entries = []
    for line in log.read_text(encoding="utf-8").splitlines() if log.exists() else []:
        stamp, window, path = line.split(" ", 2)
        if path.endswith((".js", ".css")):
            entries.append((int(stamp), window, path))
    return entries


def attribute(log: Path, shown: dict[str, float]) -> dict[str, tuple[list[str], list[str]]]:
    """For each window: the files it needed before its first screen, and all it had later.

    Both windows' pages run in one web process, and a file one page fetched is served to the
    other from WebKit's memory cache without reaching the host. So a window is counted with
    every file served to either window before its first screen, except what the other window
    fetched after its own first screen (its prefetch): this errs on the high side, never low.
    """
    entries = read_log(log)
    result = {}
    for label, at in shown.items():
        others_shown = {other: when for other, when in shown.items() if other != label}

        def own_or_shared(window: str, stamp: int) -> bool:
            return window == label or stamp <= others_shown.get(window, float("inf"))

        before = [path for stamp, window, path in entries if stamp <= at and own_or_shared(window, stamp)]
        later = [path for stamp, window, path in entries if own_or_shared(window, stamp)]
        result[label] = (before, later)
    return result


def read_first_screen(driver: WebDriver, handle: str, screen: str) -> dict:
    driver.command("POST", "/window", {"handle": handle})
    if not wait_until(lambda: driver.run(HAS_MARK, MARK), 30, 0.05):
        raise RuntimeError("the page never marked its first screen")
    first = driver.run(PROBE, MARK)
    first["screenShown"] = bool(driver.run("return !!document.querySelector(arguments[0]);", screen))
    return first


def read_start(driver: WebDriver, log: Path, main_screen: str) -> tuple[dict, dict]:
    """Both windows' first screens of one start, with the files attributed to each."""
    main = driver.command("GET", "/window")
    main_probe = read_first_screen(driver, main, main_screen)
    capture_probe = read_first_screen(driver, capture_handle(driver, main), '[data-window-kind="capture-panel"]')
    time.sleep(SETTLE_S)
    shown = {label: probe["timeOrigin"] + probe["firstScreenMs"]
             for label, probe in (("main", main_probe), ("capture", capture_probe))}
    files = attribute(log, shown)
    for label, probe in (("main", main_probe), ("capture", capture_probe)):
        probe["before"], probe["all"] = files[label]
    driver.command("POST", "/window", {"handle": main})
    return main_probe, capture_probe


def capture_handle(driver: WebDriver, main: str) -> str:
    others = wait_until(lambda: [h for h in driver.command("GET", "/window/handles") if h != main], 15)
    if not others:
        raise RuntimeError("the capture panel's page was never created")
    return others[0]


def one_run(token: str) -> dict:
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    signed_out_log, signed_in_log = home.path / "served-1.log", home.path / "served-2.log"
    out = {}
    try:
        home.env["QUILLO_SERVED_FILES_LOG"] = str(signed_out_log)
        driver = WebDriver(home)
        try:
            out["main, signed out"], _ = read_start(driver, signed_out_log, '[data-testid="sign-in-card"]')
            driver.run("localStorage.setItem('quillo_access_token', arguments[0]);", token)
            # Closing the main window ends the program the way a learner does; storage is written out.
            driver.run_async(
                "setTimeout(() => window.__DESKTOP_HOST__.window.getCurrentWindow().close(), 100); done(true);")
            wait_until(lambda: not home.processes(), 15)
        finally:
            driver.close()

        home.env["QUILLO_SERVED_FILES_LOG"] = str(signed_in_log)
        driver = WebDriver(home)
        try:
            out["main, on the tabs"], out["capture"] = read_start(
                driver, signed_in_log, '[data-testid="protected-shell"]')
        finally:
            driver.close()
    finally:
        home.cleanup()
    return out


def main() -> int:
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    service = StandIn()
    try:
        token = access_token("ada@quillo.test", "quillo-test")
        results = [one_run(token) for _ in range(runs)]
    finally:
        service.stop()
    for window in ("main, signed out", "main, on the tabs", "capture"):
        print(json.dumps({"engine": "Quillo host (WebKitGTK)", "window": window, "runs": [r[window] for r in results]}),
              flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
