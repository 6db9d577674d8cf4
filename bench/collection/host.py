"""The collection's word list in the real host: the vocabulary tab with the stand-in's
10,000-word learner, timed by instrument.js (installed through WebKitWebDriver in the host's
automation test mode). Prints one JSON line. Runs inside tests/host-e2e/run-isolated.sh.

usage: host.py SEARCHES
"""
import json
import sys
from pathlib import Path
from urllib.parse import urlsplit

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from harness import UserHome, WebDriver, wait_until  # noqa: E402
from stand_in import StandIn, access_token  # noqa: E402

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


def main() -> int:
    searches = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    service = StandIn()
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    driver = None
    try:
        token = access_token("collector@quillo.test", "quillo-test")
        driver = WebDriver(home)
        wait_until(lambda: driver.run("return !!document.querySelector('#root');"), 20)
        driver.run("localStorage.setItem('quillo_access_token', arguments[0]);", token)
        origin = "{0.scheme}://{0.netloc}".format(urlsplit(driver.url()))
        driver.navigate(f"{origin}/vocabularys")
        if not wait_until(lambda: driver.run("return !!document.querySelector('[data-row-id]');"), 60, 0.2):
            raise RuntimeError("the word list never showed")
        driver.run(INSTRUMENT)
        load = call(driver, "window.__collectionBench.loadAll()")
        results = []
        for index in range(searches):
            text = PLAN["searchTexts"][index % len(PLAN["searchTexts"])]
            results.append(call(driver, "window.__collectionBench.search(arguments[0])", text))
            results.append(call(driver, "window.__collectionBench.search('')"))
        frames = call(driver, "window.__collectionBench.scrollFrames(arguments[0])", PLAN["scrollStepPx"])
        print(json.dumps({"subject": "Quillo host (WebKitGTK)", "load": load, "searches": results, "frames": frames}), flush=True)
        return 0
    finally:
        if driver:
            driver.close()
        home.cleanup()
        service.stop()


if __name__ == "__main__":
    sys.exit(main())
