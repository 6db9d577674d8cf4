"""The three windows' first screens in the real host: each run starts the program with a new
HOME (signed out: the main window's sign-in screen), stores a session, ends the program by
closing its main window and starts it again (the main window on the tabs, and the hidden
capture panel's page, signed in). The pages are read through WebKitWebDriver in the host's
automation test mode with probe.js. WebKit's resource timing leaves out the app's own scheme,
so the files each page fetched, and when, come from the host's log of served files
(QUILLO_SERVED_FILES_LOG, automation test mode only), against the page's own clock
(performance.timeOrigin + the first-screen mark). Prints one JSON line per window, as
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


def served_files(log: Path, label: str, since_ms: float, until_ms: float | None = None) -> list[str]:
    """Script and style-sheet paths the host served to the window `label` in the time span."""
    found = []
    for line in log.read_text(encoding="utf-8").splitlines() if log.exists() else []:
        stamp, window, path = line.split(" ", 2)
        if window == label and path.endswith((".js", ".css")) and since_ms - 1 <= int(stamp):
            if until_ms is None or int(stamp) <= until_ms:
                found.append(path)
    return found


def read_first_screen(driver: WebDriver, screen: str, log: Path, label: str) -> dict:
    if not wait_until(lambda: driver.run(HAS_MARK, MARK), 30, 0.05):
        raise RuntimeError("the page never marked its first screen")
    first = driver.run(PROBE, MARK)
    first["screenShown"] = bool(driver.run("return !!document.querySelector(arguments[0]);", screen))
    first["before"] = served_files(log, label, first["timeOrigin"], first["timeOrigin"] + first["firstScreenMs"])
    return first


def settle(log: Path, label: str, result: dict) -> None:
    result["all"] = served_files(log, label, result["timeOrigin"])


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
            out["main, signed out"] = read_first_screen(driver, '[data-testid="sign-in-card"]', signed_out_log, "main")
            time.sleep(SETTLE_S)
            settle(signed_out_log, "main", out["main, signed out"])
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
            main = driver.command("GET", "/window")
            out["main, on the tabs"] = read_first_screen(
                driver, '[data-testid="protected-shell"]', signed_in_log, "main")
            driver.command("POST", "/window", {"handle": capture_handle(driver, main)})
            out["capture"] = read_first_screen(driver, '[data-window-kind="capture-panel"]', signed_in_log, "capture")
            time.sleep(SETTLE_S)
            settle(signed_in_log, "main", out["main, on the tabs"])
            settle(signed_in_log, "capture", out["capture"])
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
