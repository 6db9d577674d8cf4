"""Start-up time and memory of the host next to a bare WebKitGTK page of the same content.

For each subject and run: the time from the process start to the page's first load event
(the page's own clock: performance.timeOrigin + loadEventStart, against the launcher's clock
just before exec), then the summed PSS of the program and its WebKit processes 2 s later.
The host is read through WebKitWebDriver in its automation test mode.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from harness import BINARY, UserHome, WebDriver, process_tree, wait_until  # noqa: E402

BARE = Path(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5


def pss_mib(pids: list[int]) -> float:
    total_kib = 0
    for pid in pids:
        try:
            for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    total_kib += int(line.split()[1])
        except OSError:
            pass
    return total_kib / 1024


def launcher(home: UserHome, command: str) -> tuple[Path, Path]:
    stamp = home.path / "started-ms"
    script = home.path / "launch"
    script.write_text(f'#!/bin/bash\necho $(( $(date +%s%N) / 1000000 )) > "{stamp}"\nexec {command} "$@"\n')
    script.chmod(0o755)
    return script, stamp


def measure_host() -> tuple[float, float]:
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    try:
        script, stamp = launcher(home, str(BINARY))
        driver = WebDriver(home, binary=script)
        try:
            loaded = wait_until(lambda: driver.run(
                "const n = performance.getEntriesByType('navigation')[0];"
                "return n && n.loadEventStart > 0 ? performance.timeOrigin + n.loadEventStart : 0"), 30)
            started = int(stamp.read_text())
            time.sleep(2)
            pids = [p for pid in home.processes() for p in process_tree(pid)]
            return loaded - started, pss_mib(pids)
        finally:
            driver.close()
    finally:
        home.cleanup()


def measure_bare() -> tuple[float, float]:
    home = UserHome()
    try:
        script, stamp = launcher(home, f"{BARE} {ROOT / 'frontend-dist'}")
        process = subprocess.Popen([str(script)], env=home.env, stdout=subprocess.PIPE, text=True)
        try:
            loaded = float(process.stdout.readline())
            started = int(stamp.read_text())
            time.sleep(2)
            return loaded - started, pss_mib(process_tree(process.pid))
        finally:
            process.kill()
            process.wait()
    finally:
        home.cleanup()


def main() -> None:
    results = {"Quillo host (main window)": [], "bare WebKitGTK page": []}
    for _ in range(RUNS):
        results["Quillo host (main window)"].append(measure_host())
        results["bare WebKitGTK page"].append(measure_bare())
    print(f"{RUNS} runs each; medians")
    print("| subject | start → first load event (ms) | PSS of program + WebKit processes (MiB) |")
    print("|---|---|---|")
    for name, rows in results.items():
        print(f"| {name} | {statistics.median(r[0] for r in rows):.0f} | {statistics.median(r[1] for r in rows):.0f} |")


if __name__ == "__main__":
    main()
