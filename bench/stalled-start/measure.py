"""How long the host's start takes to tell that the learning service never answers.

The learner signed in once; for each run the program starts afresh while the stand-in holds
every /v1/ answer (its delay fault) far past the page's request deadline, shortened to 8 s the
way the page allows for tests. From the page's own start (performance.timeOrigin), on the
machine's clock: when the stand-in received the start's first request, when it received the
home's first read, and when the page drew its failure. The stand-in's record of what it held
gives the request times; a watch the bench puts into the page as soon as it can gives the
failure's.
"""
import json
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from harness import PATIENCE, WebDriver, wait_for, wait_until  # noqa: E402
from signed_in import sign_in, signing_in_home  # noqa: E402
from stand_in import StandIn, dev_control  # noqa: E402

RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
EMAIL = "ada@quillo.test"
DEADLINE_MS = 8_000
LIMITS = {"requestDeadlineMs": DEADLINE_MS, "streamIdleMs": DEADLINE_MS}
START_READS = {"/v1/preferences", "/v1/sessions/current"}
FAILED = '[data-testid="load-failed"]'
WATCH_FAILURE = (
    "window.__failedAt ??= document.querySelector(arguments[0]) ? Date.now() : undefined;"
    "new MutationObserver(() => { window.__failedAt ??= document.querySelector(arguments[0]) ? Date.now() : undefined; })"
    ".observe(document, { subtree: true, childList: true });"
)


def measure(home) -> tuple[float, float, float]:
    dev_control("POST", "/dev/faults", {"pathPrefix": "/v1/", "mode": "delay", "delayMs": 60_000})
    driver = WebDriver(home)
    try:
        wait_until(lambda: driver.run("return !!document.body"), PATIENCE, 0.05)
        driver.run(WATCH_FAILURE, FAILED)
        if not wait_for(driver, FAILED, PATIENCE):
            raise RuntimeError("the failure never showed")
        origin, failed = driver.run("return [performance.timeOrigin, window.__failedAt];")
        held = dev_control("GET", "/dev/faults/held")["data"]
        first = min(entry["heldAt"] for entry in held)
        home_first = min(entry["heldAt"] for entry in held if entry["path"] not in START_READS)
        return first - origin, home_first - origin, failed - origin
    finally:
        driver.close()
        dev_control("DELETE", "/dev/faults")


def main() -> None:
    service = StandIn(ACCESS_TOKEN_TTL="3600")
    home = signing_in_home(EMAIL)
    try:
        driver = WebDriver(home)
        try:
            sign_in(driver, home)
            driver.run("localStorage.setItem(arguments[0], arguments[1]);", "@quillo/network-time-limits",
                       json.dumps(LIMITS))
        finally:
            driver.close()
        rows = [measure(home) for _ in range(RUNS)]
    finally:
        home.cleanup()
        service.stop()
    print(f"{RUNS} runs, request deadline {DEADLINE_MS} ms; ms from the page's start, median (min–max)")
    print("| first request reaches the service | the home's first read reaches it | failure drawn |")
    print("|---|---|---|")
    cells = []
    for column in zip(*rows):
        cells.append(f"{statistics.median(column):.0f} ({min(column):.0f}–{max(column):.0f})")
    print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
