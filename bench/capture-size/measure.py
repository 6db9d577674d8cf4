"""The main window's response to input while the capture panel takes a clipboard text of a
given size, against the same input without a capture.

For each binary and size, one start of the program (automation test mode, driven through
WebKitWebDriver, not signed in) and, once the hidden capture window's page stands:

1. the clipboard gets a text of SIZE bytes (sentences of common words behind a made-up first
   word) through xclip;
2. a probe moves the pointer over a corner of the main window that the panel never covers,
   every INTERVAL ms for at least WINDOW s and on until the panel shows the capture (at most
   4 x WINDOW s; xdotool; the wall clock just before each move is its time), and Ctrl+Shift+V
   is pressed as the probe starts (no press for the size "none");
3. the main page records each pointermove's screen position and Date.now(); a move's response
   is the time from sending it to the first event the page handled for it or a later move
   (the web view merges moves it could not hand over in time);
4. the capture page records when the panel first shows the made-up word and when the capture's
   event arrived;
5. the CPU time the web processes' main threads used while the probe ran is read from /proc
   (both windows' pages run there): the page's work for the capture, next to the window without one.

Prints, per binary and size: the moves' response p50 / p95 / max, how many moves got none
within the wait, press -> the event in the panel's page, press -> the words on the panel
(an animation frame after they appear), and whether the panel said the text was shortened.

Runs inside tests/host-e2e/run-isolated.sh (run.sh does that).
usage: measure.py [--sizes 20K,200K,5M,50M] [--runs N] [--window S] [--interval MS] [BINARY ...]
"""
import argparse
import os
import json
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from capture_page import open_capture_page, press  # noqa: E402
from harness import BINARY, UserHome, WebDriver, WebDriverError, copy, wait_until  # noqa: E402

MARK = "zyqvorlant"
WORDS = ("the quiet river runs past old stone walls while children laugh near the bridge and "
         "a baker opens his shop before the morning light reaches every street of the town ").split()
PROBE_Y = 770  # below the lowest the panel reaches on a 1280 x 800 screen (8 % + 85 %)
PROBE_X0 = 12

MAIN_WATCH = (
    "window.__moves = [];"
    "addEventListener('pointermove', (e) => window.__moves.push([e.screenX, e.screenY, Date.now()]),"
    " { capture: true, passive: true }); return true;"
)
MAIN_MOVES = "const m = window.__moves; window.__moves = []; return m;"
PANEL_WATCH = """
window.__mark = null;
window.__drawnAt = null; window.__deliveredAt = null; window.__shortened = null;
window.__DESKTOP_HOST__.event.listen('clipboard-capture', () => { window.__deliveredAt = Date.now(); });
new MutationObserver(() => {
  if (window.__drawnAt !== null || window.__insertedAt) return;
  const first = document.querySelector('[data-testid="capture-panel"] button[aria-pressed]');
  if (first && first.textContent === window.__mark) {
    window.__insertedAt = Date.now();
    window.__shortened = !!document.querySelector('[data-testid="capture-shortened"]');
    requestAnimationFrame(() => { window.__drawnAt = Date.now(); });
  }
}).observe(document, { subtree: true, childList: true, characterData: true });
return true;
"""
PANEL_RESULT = "return [window.__deliveredAt, window.__drawnAt, window.__shortened];"
PANEL_RESET = ("window.__drawnAt = null; window.__insertedAt = null; window.__deliveredAt = null;"
               " window.__shortened = null; window.__mark = arguments[0]; return true;")


def parse_size(text: str) -> int:
    if text == "none":
        return 0
    factor = {"K": 1000, "M": 1000 * 1000}.get(text[-1].upper(), 1)
    return int(float(text[:-1] if factor > 1 else text) * factor)


def mark_of(size: int) -> str:
    """The made-up first word of a text: one of its own for each size, so that texts whose
    shortened beginnings would otherwise be equal are different captures."""
    return f"{MARK}{size}"


def text_of(size: int) -> str:
    parts, length, index = [mark_of(size)], len(mark_of(size)), 0
    while length < size:
        word = WORDS[index % len(WORDS)]
        parts.append(word)
        length += len(word) + 1
        index += 1
    return " ".join(parts)[:size]


def probe(window_s: float, interval_ms: float, sent: list[float], press_keys: bool, done: threading.Event) -> None:
    """Moves the pointer every interval (x tells the moves apart) for at least `window_s`, and on
    until `done` (the panel shows the capture) or four times as long; presses the shortcut first."""
    if press_keys:
        press("ctrl+shift+v")
    start = time.monotonic()
    index = 0
    while time.monotonic() - start < window_s or (not done.is_set() and time.monotonic() - start < 4 * window_s):
        sent.append(time.time() * 1000)
        subprocess.run(["xdotool", "mousemove", str(PROBE_X0 + index), str(PROBE_Y)], check=True)
        index += 1
        time.sleep(max(0.0, index * interval_ms / 1000 - (time.monotonic() - start)))


def responses(sent: list[float], handled: list[list[float]]) -> tuple[list[float], int]:
    """Per move: the time to the first handled event of it or a later move. Answers those and
    the number of moves that got none."""
    by_index = sorted((int(x) - PROBE_X0, at) for x, y, at in handled if int(y) == PROBE_Y and int(x) >= PROBE_X0)
    found, missing = [], 0
    for index, at_sent in enumerate(sent):
        later = [at for i, at in by_index if i >= index and at >= at_sent - 1]
        if later:
            found.append(min(later) - at_sent)
        else:
            missing += 1
    return found, missing


def percentile(values: list[float], fraction: float) -> float:
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(fraction * (len(ordered) - 1))))] if ordered else float("nan")


def web_process_cpu_ms(home: UserHome) -> float:
    """CPU time the web processes' main threads (scripts, layout and painting of both windows'
    pages) have used so far: unlike wall-clock times, hardly moved by other load on the machine."""
    total_ns = 0
    marker = f"HOME={home.path}".encode()
    for entry in Path("/proc").iterdir():
        try:
            if not entry.name.isdigit() or not (entry / "comm").read_text().startswith("WebKitWebProc"):
                continue
            if marker in (entry / "environ").read_bytes().split(b"\0"):
                total_ns += int((entry / "task" / entry.name / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            continue
    return total_ns / 1e6


def one_size(driver: WebDriver, main: str, panel: str, size: int, args, home: UserHome) -> dict:
    text = text_of(size) if size else ""
    if size:
        copy(text)
    driver.command("POST", "/window", {"handle": panel})
    driver.run(PANEL_RESET, mark_of(size))
    driver.command("POST", "/window", {"handle": main})
    driver.run(MAIN_MOVES)
    subprocess.run(["xdotool", "mousemove", str(PROBE_X0), str(PROBE_Y - 20)], check=True)
    sent: list[float] = []
    cpu_before = web_process_cpu_ms(home)
    pressed = time.time() * 1000
    done = threading.Event()
    if not size:
        done.set()
    thread = threading.Thread(target=probe, args=(args.window, args.interval, sent, bool(size), done))
    thread.start()
    if size:
        # Asked while the moves go on: the capture page answers once it is free again.
        driver.command("POST", "/window", {"handle": panel})
        wait_until(lambda: not thread.is_alive() or driver.run(PANEL_RESULT)[1], 4 * args.window, 0.2)
        done.set()
        driver.command("POST", "/window", {"handle": main})
    thread.join()
    cpu_window = web_process_cpu_ms(home) - cpu_before
    # Moves still waiting in a stalled web process arrive later: wait for the last one.
    handled: list[list[float]] = []

    def last_arrived() -> bool:
        handled.extend(driver.run(MAIN_MOVES))
        return any(int(x) - PROBE_X0 == len(sent) - 1 for x, _, _ in handled)

    wait_until(last_arrived, args.patience, 0.2)
    found, missing = responses(sent, handled)
    result = {"size": size, "moves": len(sent), "p50": percentile(found, 0.5), "p95": percentile(found, 0.95),
              "max": max(found) if found else float("nan"), "unanswered": missing, "cpu": cpu_window}
    if size:
        driver.command("POST", "/window", {"handle": panel})
        outcome = wait_until(lambda: (r := driver.run(PANEL_RESULT)) and r[1] and r, args.patience, 0.2)
        delivered, drawn, shortened = outcome if outcome else driver.run(PANEL_RESULT)
        result.update(delivered=(delivered - pressed) if delivered else None,
                      drawn=(drawn - pressed) if drawn else None, shortened=shortened)
        driver.run("const b = document.querySelector('[data-testid=\"capture-panel\"] button[aria-label=\"Close\"]');"
                   " if (b) b.click(); return true;")
        driver.command("POST", "/window", {"handle": main})
    return result


def one_run(binary: Path, sizes: list[int], args, results: list[dict]) -> None:
    """Measures each size in one start; what was measured stays in `results` if a later size fails."""
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    try:
        driver = WebDriver(home, binary)
        try:
            main = open_capture_page(driver)
            panel = driver.command("GET", "/window")
            driver.run(PANEL_WATCH)
            driver.command("POST", "/window", {"handle": main})
            driver.run(MAIN_WATCH)
            for size in sizes:
                results.append({"binary": str(binary), **one_size(driver, main, panel, size, args, home)})
                print(json.dumps(results[-1]), file=sys.stderr, flush=True)
                time.sleep(1)
        finally:
            driver.close()
    finally:
        home.cleanup()


def show(value) -> str:
    if value is None:
        return "–"
    return "nan" if value != value else f"{value:.0f}"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--sizes", default="none,20K,200K,5M,50M")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", type=float, default=6.0, help="least seconds of pointer moves per size")
    parser.add_argument("--interval", type=float, default=50.0, help="ms between pointer moves")
    parser.add_argument("--patience", type=float, default=120.0, help="seconds to wait for late answers")
    parser.add_argument("binaries", nargs="*", type=Path, default=[BINARY])
    args = parser.parse_args()
    sizes = [parse_size(s) for s in args.sizes.split(",")]
    rows: list[dict] = []
    load_before = os.getloadavg()
    for run in range(args.runs):
        order = args.binaries if run % 2 == 0 else list(reversed(args.binaries))
        for binary in order:
            try:
                one_run(binary, sizes, args, rows)
            except (RuntimeError, OSError, WebDriverError, subprocess.CalledProcessError) as error:
                print(json.dumps({"binary": str(binary), "failed": str(error)}), file=sys.stderr, flush=True)
    load_after = os.getloadavg()
    print(f"{args.runs} runs; pointer moves every {args.interval:g} ms for {args.window:g} s; "
          f"load average (1 min) {load_before[0]:.1f} → {load_after[0]:.1f}")
    print("| binary | clipboard bytes | move → handled p50 / p95 / max ms | moves unanswered | "
          "web processes' main threads CPU ms while probed | "
          "press → text in the panel's page ms | press → words on the panel ms | shortened |")
    print("|---|---|---|---|---|---|---|---|")
    for row in rows:
        print(f"| {row['binary']} | {row['size'] or 'no capture'} | {show(row['p50'])} / {show(row['p95'])} / "
              f"{show(row['max'])} | {row['unanswered']} of {row['moves']} | {show(row['cpu'])} | "
              f"{show(row.get('delivered'))} | {show(row.get('drawn'))} | {row.get('shortened', '–')} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
