"""The collection's word list in the real host: the vocabulary tab with the stand-in's
10,000-word learner, timed by instrument.js (installed through WebKitWebDriver in the host's
automation test mode), then the reference page in the same web view. Prints one JSON line.
Runs inside tests/host-e2e/run-isolated.sh. The learner signs in through the host's own
sign-in, so the client renews its session itself (the stand-in's access tokens last 300 s).

usage: host.py SEARCHES REFERENCE_HTML [FIRST_ROWS_RUNS]
"""
import json
import sys
from pathlib import Path
from urllib.parse import urlsplit

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from harness import WebDriver, wait_until  # noqa: E402
from signed_in import signed_in_program  # noqa: E402
from stand_in import StandIn  # noqa: E402

INSTRUMENT = (HERE / "instrument.js").read_text(encoding="utf-8")
PLAN = json.loads((HERE / "plan.json").read_text(encoding="utf-8"))


def call(driver: WebDriver, expression: str, *args, timeout: float = 900):
    """Starts an async page expression that uses `arguments` and polls for its value (one
    WebDriver request must not outlast the client's own 30 s timeout)."""
    driver.run(
        f"window.__benchAnswer = null; Promise.resolve({expression}).then("
        "(value) => { window.__benchAnswer = ['ok', value]; }, (error) => { window.__benchAnswer = ['error', String(error)]; });",
        *args,
    )
    answer = wait_until(lambda: driver.run("return window.__benchAnswer;"), timeout, 0.05)
    if not answer or answer[0] != "ok":
        raise RuntimeError(answer[1] if answer else f"{expression} never finished")
    return answer[1]


def measure_list(driver: WebDriver, searches: int) -> dict:
    """Searches typed and emptied again, the idle frame interval and the scroll frames of the page's list."""
    results = []
    for index in range(searches):
        text = PLAN["searchTexts"][index % len(PLAN["searchTexts"])]
        results.append(call(driver, "window.__collectionBench.search(arguments[0])", text))
        results.append(call(driver, "window.__collectionBench.search('')"))
    frame_interval = call(driver, "window.__collectionBench.frameInterval()")
    frames = call(driver, "window.__collectionBench.scrollFrames(arguments[0])", PLAN["scrollStepPx"])
    return {"searches": results, "frameInterval": frame_interval, "frames": frames}


def main() -> int:
    searches = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    reference_html = Path(sys.argv[2]).read_text(encoding="utf-8")
    first_rows_runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    service = StandIn()
    try:
        with signed_in_program("collector@quillo.test") as (driver, _home):
            origin = "{0.scheme}://{0.netloc}".format(urlsplit(driver.url()))
            first_rows = []
            for _ in range(first_rows_runs):
                driver.navigate("about:blank")
                driver.navigate(f"{origin}/vocabularys")
                driver.run(INSTRUMENT)
                first_rows.append(call(driver, "window.__collectionBench.firstRows()", timeout=180))
            load = call(driver, "window.__collectionBench.loadAll()")
            ours = measure_list(driver, searches)

            driver.navigate("about:blank")
            driver.run("document.open(); document.write(arguments[0]); document.close();", reference_html)
            if not wait_until(lambda: driver.run("return !!document.querySelector('[data-row-id]');"), 60, 0.2):
                raise RuntimeError("the reference page never showed")
            driver.run(INSTRUMENT)
            reference = measure_list(driver, searches)
            print(json.dumps({"subject": "Quillo host (WebKitGTK)", "firstRows": first_rows, "load": load, **ours,
                              "reference": reference}), flush=True)
            return 0
    finally:
        service.stop()


if __name__ == "__main__":
    sys.exit(main())
