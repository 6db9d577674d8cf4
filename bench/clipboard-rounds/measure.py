"""Whether the program's clipboard reads make other programs' reads of a large clipboard hang.

xclip serves one requestor at a time and drops a request that comes while it hands a large text
(INCR) to another requestor: every read the program makes of such an owner is a time during
which another program's paste gets no answer. For each binary, one start of the program
(automation test mode, WebKitWebDriver, not signed in) and, once the capture window's page
stands, ROUNDS rounds of:

1. `xclip -i FILE` with a text of 5 MB (even rounds) or 50 MB (odd rounds), its own first word;
2. another program reads it back at once (`xclip -o`, given up after LIMIT s: "hung");
3. Ctrl+Shift+V, and the capture it ends in (the text, "unreadable", or none within LIMIT s);
4. another program reads the clipboard again (`xclip -o`, as in 2);
5. a pause of PAUSE s.

Prints, per binary, how many read-backs and later reads hung, and what the presses ended in.
Runs inside tests/host-e2e/run-isolated.sh (run.sh does that).
usage: measure.py [--rounds N] [--limit S] [--pause S] [BINARY ...]
"""
import argparse
import json
import os
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))

from capture_page import open_capture_page, press  # noqa: E402
from harness import BINARY, UserHome, WebDriver, wait_until  # noqa: E402

FILLER = "lorem ipsum dolor sit amet "


def read_as_another_program(limit: float) -> str:
    try:
        subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=limit, check=False)
        return "answered"
    except subprocess.TimeoutExpired:
        return "hung"


def one_round(driver: WebDriver, home: UserHome, number: int, args) -> dict:
    size = 5_000_000 if number % 2 == 0 else 50_000_000
    word = f"round{number}"
    path = home.path / "copy.txt"
    path.write_bytes((word + " " + FILLER * (size // len(FILLER) + 1)).encode()[:size])
    subprocess.run(["xclip", "-i", "-selection", "clipboard", str(path)], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    read_back = read_as_another_program(args.limit)
    before = len(driver.run("return window.__captures"))
    pressed = time.monotonic()
    press("ctrl+shift+v")
    arrived = wait_until(lambda: len(driver.run("return window.__captures")) > before, args.limit)
    if not arrived:
        outcome = "none"
    else:
        capture = driver.run("return window.__captures")[before]
        outcome = "unreadable" if capture.get("unreadable") else "text" if capture["text"].startswith(word) else "other"
    took = time.monotonic() - pressed
    later = read_as_another_program(args.limit)
    time.sleep(args.pause)
    return {"size": size, "read_back": read_back, "press": outcome, "press_s": round(took, 2), "later": later}


def one_binary(binary: Path, args) -> list[dict]:
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    rows = []
    try:
        driver = WebDriver(home, binary)
        try:
            open_capture_page(driver)
            for number in range(args.rounds):
                rows.append(one_round(driver, home, number, args))
                print(json.dumps({"binary": str(binary), **rows[-1]}), file=sys.stderr, flush=True)
        finally:
            driver.close()
    finally:
        home.cleanup()
    return rows


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=14)
    parser.add_argument("--limit", type=float, default=20.0, help="seconds before a read or a press counts as hung")
    parser.add_argument("--pause", type=float, default=2.0, help="seconds between rounds")
    parser.add_argument("binaries", nargs="*", type=Path, default=[BINARY])
    args = parser.parse_args()
    load_before = os.getloadavg()
    results = [(binary, one_binary(binary, args)) for binary in args.binaries]
    load_after = os.getloadavg()
    print(f"{args.rounds} rounds (5 MB and 50 MB in turn); load average (1 min) {load_before[0]:.1f} → {load_after[0]:.1f}")
    print("| binary | read-backs hung | presses: text / unreadable / none | later reads hung |")
    print("|---|---|---|---|")
    for binary, rows in results:
        def count(key: str, value: str) -> int:
            return sum(1 for row in rows if row[key] == value)

        print(f"| {binary} | {count('read_back', 'hung')} of {len(rows)} | {count('press', 'text')} / "
              f"{count('press', 'unreadable')} / {count('press', 'none')} | {count('later', 'hung')} of {len(rows)} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
