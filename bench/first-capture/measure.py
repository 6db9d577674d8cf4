"""The first capture after the program starts, against a later one in the same start, in the
real host: key press (Ctrl+Shift+V, a sentence on the clipboard) -> the captured words drawn
in the capture panel.

Each run takes a new HOME, starts the program once to store a session (signed in as
ada@quillo.test at the stand-in) and ends it as a learner does, then starts it again and, on
that start:

1. waits until the hidden capture window's page stands (its idle panel is on the page, about
   4 s after start) and then SETTLE seconds more, as a learner who copies something a little
   after the program came up;
2. copies a sentence with a made-up word, presses the shortcut and times the press -> the
   animation frame in which the panel first shows that word (first capture);
3. closes the panel with its close button, waits a second, and does the same with another
   sentence (second capture).

The time of a press is taken just before xdotool starts (wall clock), the time of the frame
with Date.now() in the page's animation-frame callback after its words appeared, so both
figures carry the same fixed cost of starting xdotool. The program runs in its automation test
mode (driven through WebKitWebDriver) with its log of served files, which tells which files
the first capture had to fetch after the press. The time the capture's event reached the page
is kept too, to tell the host's share from the page's.

Given several binaries, each run starts every one of them in turn (the order alternating from
run to run), so that a shared machine's changing load falls alike on all of them.

Runs inside tests/host-e2e/run-isolated.sh (run.sh does that).
usage: measure.py [--runs N] [--settle SECONDS] [BINARY ...]   (default: QUILLO_BINARY or build/quillo-desktop)
"""
import argparse
import json
import os
import random
import string
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from capture_page import copy, open_capture_page, press, visible_panel_window  # noqa: E402
from harness import BINARY, UserHome, WebDriver, WebDriverError, wait_until  # noqa: E402
from stand_in import StandIn, access_token  # noqa: E402

# Records, per wanted word, Date.now() when a token of the capture panel first reads that word
# (the page's work is done) and in the animation frame after it (the frame that draws it).
WATCH_WORDS = """
window.__shownAt = {};
window.__insertedAt = {};
window.__wanted = new Set();
const seen = () => {
  for (const button of document.querySelectorAll('[data-testid="capture-panel"] button[aria-pressed]')) {
    const word = button.textContent;
    if (window.__wanted.has(word)) {
      window.__wanted.delete(word);
      window.__insertedAt[word] = Date.now();
      requestAnimationFrame(() => { window.__shownAt[word] = Date.now(); });
    }
  }
};
new MutationObserver(seen).observe(document, { subtree: true, childList: true, characterData: true });
"""
# When each capture reached the page (the host's event), to split the figure into the host's
# part (reading the clipboard, showing the window, sending the event) and the page's.
LISTEN = (
    "window.__deliveredAt = {};"
    "window.__DESKTOP_HOST__.event.listen('clipboard-capture', (e) => { window.__deliveredAt[e.payload.text] = Date.now(); })"
    ".then(() => done(true), (error) => done(String(error)));"
)
SHOWN_AT = "return window.__shownAt[arguments[0]] ?? null;"
DELIVERED_AT = "return window.__deliveredAt[arguments[0]] ?? null;"
INSERTED_AT = "return window.__insertedAt[arguments[0]] ?? null;"
WANT = "window.__wanted.add(arguments[0]);"
CLOSE = "const b = document.querySelector('[data-testid=\"capture-panel\"] button[aria-label=\"Close\"]'); if (b) b.click(); return !!b;"
PATIENCE_S = 60


def made_up_word() -> str:
    return "zy" + "".join(random.choice(string.ascii_lowercase) for _ in range(8))


def served_files(log: Path, since_ms: float, until_ms: float) -> list[str]:
    """Files the host served to the capture window between the two times."""
    found = []
    for line in log.read_text(encoding="utf-8").splitlines() if log.exists() else []:
        stamp, window, path = line.split(" ", 2)
        if window == "capture" and since_ms <= int(stamp) <= until_ms:
            found.append(path.rsplit("/", 1)[-1])
    return found


def store_session(home: UserHome, token: str, binary: Path) -> None:
    driver = WebDriver(home, binary)
    try:
        driver.run("localStorage.setItem('quillo_access_token', arguments[0]);", token)
        # Closing the main window ends the program the way a learner does; storage is written out.
        driver.run_async("setTimeout(() => window.__DESKTOP_HOST__.window.getCurrentWindow().close(), 100); done(true);")
        if not wait_until(lambda: not home.processes(), 30):
            raise RuntimeError("the program did not end after its main window closed")
    finally:
        driver.close()


def capture(driver: WebDriver, sentence_of) -> dict:
    """Copies a new sentence, presses the shortcut; answers the figures from the press, in ms."""
    word = made_up_word()
    sentence = sentence_of(word)
    copy(sentence)
    driver.run(WANT, word)
    pressed = time.time() * 1000
    press("ctrl+shift+v")
    shown = wait_until(lambda: driver.run(SHOWN_AT, word), PATIENCE_S, 0.02)
    if not shown:
        raise RuntimeError("the captured words never showed in the panel")
    return {
        "drawn": shown - pressed,
        "delivered": driver.run(DELIVERED_AT, sentence) - pressed,
        "inserted": driver.run(INSERTED_AT, word) - pressed,
        "pressedAt": pressed,
        "shownAt": shown,
    }


def one_run(token: str, settle: float, binary: Path) -> dict:
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    log = home.path / "served.log"
    try:
        store_session(home, token, binary)
        home.env["QUILLO_SERVED_FILES_LOG"] = str(log)
        driver = WebDriver(home, binary)
        try:
            open_capture_page(driver)
            driver.run(WATCH_WORDS)
            if driver.run_async(LISTEN) is not True:
                raise RuntimeError("could not listen for captures in the panel's page")
            time.sleep(settle)
            first = capture(driver, lambda w: f"Nobody had seen the {w} before that long winter.")
            fetched = served_files(log, first.pop("pressedAt"), first.pop("shownAt"))
            if not driver.run(CLOSE):
                raise RuntimeError("the panel has no close button")
            if not wait_until(lambda: visible_panel_window() is None, PATIENCE_S):
                raise RuntimeError("the panel did not hide")
            time.sleep(1)
            second = capture(driver, lambda w: f"The {w} stood quietly by the old harbour wall.")
            del second["pressedAt"], second["shownAt"]
            return {"first": first, "second": second, "fetchedByFirst": fetched}
        finally:
            driver.close()
    finally:
        home.cleanup()


def percentile(values: list[float], fraction: float) -> float:
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(fraction * (len(ordered) - 1))))]


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle", type=float, default=float(os.environ.get("FIRST_CAPTURE_SETTLE", "3")))
    parser.add_argument("binaries", nargs="*", type=Path, default=[BINARY])
    args = parser.parse_args()
    load_before = os.getloadavg()
    service = StandIn()
    runs: dict[Path, list[dict]] = {binary: [] for binary in args.binaries}
    failed: dict[Path, int] = {}
    try:
        token = access_token("ada@quillo.test", "quillo-test")
        for index in range(args.runs):
            order = args.binaries if index % 2 == 0 else list(reversed(args.binaries))
            for binary in order:
                try:
                    run = one_run(token, args.settle, binary)
                except (RuntimeError, OSError, WebDriverError) as error:
                    # A start that hangs on an overloaded machine is left out, and said so.
                    failed[binary] = failed.get(binary, 0) + 1
                    print(json.dumps({"run": index, "binary": str(binary), "failed": str(error)}), file=sys.stderr, flush=True)
                    continue
                runs[binary].append(run)
                print(json.dumps({"run": index, "binary": str(binary), **run}), file=sys.stderr, flush=True)
    finally:
        service.stop()
    load_after = os.getloadavg()
    print(f"{args.runs} fresh starts each, settle {args.settle:g} s; "
          f"load average (1 min) {load_before[0]:.1f} at the start, {load_after[0]:.1f} at the end")
    print("| binary | capture | figure | p50 ms | p95 ms | min–max ms |")
    print("|---|---|---|---|---|---|")
    for binary, done in runs.items():
        if not done:
            continue
        for key, name in (("first", "first after start"), ("second", "second, same start")):
            for figure, label in (("drawn", "key press → words drawn"),
                                  ("delivered", "key press → text reached the page"),
                                  ("inserted", "key press → words on the page")):
                values = [run[key][figure] for run in done]
                print(f"| {binary} | {name} | {label} | {percentile(values, 0.5):.0f} | "
                      f"{percentile(values, 0.95):.0f} | {min(values):.0f}–{max(values):.0f} |")
    for binary, done in runs.items():
        waited: dict[str, int] = {}
        for run in done:
            for name in set(run["fetchedByFirst"]):
                waited[name] = waited.get(name, 0) + 1
        print(f"{binary}: {len(done)} runs, {failed.get(binary, 0)} failed; files the first capture fetched "
              "after the press (runs): "
              + (", ".join(f"{name} ({count})" for name, count in sorted(waited.items())) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
