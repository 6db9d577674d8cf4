#!/usr/bin/python3
"""What the screen shows of the capture panel from its map on, press after press: the panel's
own pixels read over and over from its MapNotify by tests/host-e2e/panel_frames.c (the program
held still for the first read), each read one of "backdrop" (what lay beneath: an undrawn
window), "black", "panel" (the host's waiting panel) or "page". For each press: whether undrawn
or black frames showed and for how long, and the time from the map to the first frame that is
the host's panel or the page.

Runs inside an X session with no compositor (frames.sh starts one, as the end-to-end tests do).
usage: frames.py [--presses N] [--host path/to/quillo-desktop]
"""
import argparse
import pathlib
import statistics
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from capture_page import PANEL_WIDTH, press, visible_panel_window  # noqa: E402
from harness import UserHome, WebDriver, copy, wait_for, wait_until  # noqa: E402
from test_panel_first_frame import PanelFrames  # noqa: E402


def durations(runs, kind):
    """How long each run of `kind` lasted, in ms (until the next run began)."""
    out = []
    for index, (seen, _, start) in enumerate(runs):
        if seen == kind:
            out.append((runs[index + 1][2] if index + 1 < len(runs) else start) - start)
    return out


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--host", default=str(ROOT / "build" / "quillo-desktop"))
    args = parser.parse_args()
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    driver = WebDriver(home, binary=pathlib.Path(args.host))
    try:
        if not wait_for(driver, "#root"):
            raise SystemExit("the page never loaded")
        host = home.processes()[0]
        undrawn, black, first_drawn = [], [], []
        for number in range(args.presses):
            frames = PanelFrames(PANEL_WIDTH, host)
            copy(f"Press number {number} met the panel.")
            press("ctrl+shift+v")
            runs = frames.runs()
            frames.close()
            undrawn.append(sum(durations(runs, "backdrop")))
            black.append(sum(durations(runs, "black")))
            drawn = [start for kind, _, start in runs if kind in ("panel", "page")]
            first_drawn.append(drawn[0] if drawn else float("nan"))
            print(f"press {number + 1}: {runs} ({frames.ending})", flush=True)
            driver.invoke("hide_capture_panel")
            wait_until(lambda: visible_panel_window() is None)
        for name, values in (("undrawn", undrawn), ("black", black)):
            shown = [v for v in values if v > 0]
            print(f"{name}: {len(shown)} of {args.presses} presses"
                  + (f", {min(shown):.0f}-{max(shown):.0f} ms" if shown else ""))
        print(f"map -> first frame of the panel or the page: p50 {statistics.median(first_drawn):.0f} ms,"
              f" max {max(first_drawn):.0f} ms")
    finally:
        driver.close()
        home.cleanup()
    return 0


if __name__ == "__main__":
    sys.exit(main())
