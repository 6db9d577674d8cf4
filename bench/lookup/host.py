"""The look-up timing in the real host: the capture shortcut brings a copied sentence to the
capture panel, a word is looked up against the stand-in, and the panel's page times it with
instrument.js (installed through WebKitWebDriver in the host's automation test mode).
Prints one JSON line: {"subject", "runs"}. Runs inside tests/host-e2e/run-isolated.sh.

usage: host.py RUNS
"""
import json
import os
import random
import string
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from harness import UserHome, WebDriver, wait_until  # noqa: E402
from stand_in import StandIn, access_token, service_request  # noqa: E402

INSTRUMENT = (Path(__file__).resolve().parent / "instrument.js").read_text(encoding="utf-8")


def fresh_word() -> str:
    return "zy" + "".join(random.choice(string.ascii_lowercase) for _ in range(8))


def main() -> int:
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    service = StandIn(STREAM_FRAME_DELAY_MS=os.environ.get("STREAM_FRAME_DELAY_MS", "40"))
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    driver = None
    try:
        token = access_token("ada@quillo.test", "quillo-test")
        # Only the examples section: the final analysis is the first to fill it, so its render is visible.
        service_request("PATCH", "/v1/preferences", token, {"lookupSections": ["examples"]})
        driver = WebDriver(home)
        main_handle = driver.command("GET", "/window")
        driver.run("localStorage.setItem('quillo_access_token', arguments[0]);", token)
        panel = wait_until(lambda: [h for h in driver.command("GET", "/window/handles") if h != main_handle], 15)
        if not panel:
            raise RuntimeError("the capture panel's page was never created")
        driver.command("POST", "/window", {"handle": panel[0]})
        wait_until(lambda: driver.run("return !!window.__DESKTOP_HOST__"), 10)
        driver.run(INSTRUMENT)

        results = []
        for index in range(runs + 1):
            word = fresh_word()
            text = f"Nobody had seen the {word} before that long winter."
            subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
            subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
            driver.run("window.__lookupBench.expect = arguments[0];", text)
            if not wait_until(lambda: driver.run("return window.__lookupBench.click(arguments[0]);", word), 10, 0.05):
                raise RuntimeError("the captured word never showed in the panel")
            if not wait_until(lambda: driver.run("return window.__lookupBench.click('LOOK UP');"), 10, 0.05):
                raise RuntimeError("the look-up button never became usable")
            run = wait_until(lambda: driver.run("return window.__lookupBench.next();"), 15, 0.05)
            if not run:
                raise RuntimeError("the look-up never finished")
            # The first look-up warms the page (code paths, fonts) and is not counted.
            if index > 0:
                results.append(run)
        print(json.dumps({"subject": "Quillo host (WebKitGTK)", "runs": results}), flush=True)
        return 0
    finally:
        if driver:
            driver.close()
        home.cleanup()
        service.stop()


if __name__ == "__main__":
    sys.exit(main())
