"""Runs the host's end-to-end tests and ends with one line: "N passed, M failed".

Each test file runs in its own display, D-Bus session and (where allowed) network namespace,
so an instance one file leaves behind cannot answer another file's starts.

usage: run_all.py [test_file.py ...]      (all test_*.py by default)
       run_all.py --one test_file.py      (inside the isolation: run one file)
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


def run_one(name: str) -> int:
    sys.path.insert(0, str(HERE))
    suite = unittest.defaultTestLoader.discover(str(HERE), pattern=name, top_level_dir=str(HERE))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    passed = result.testsRun - failed - len(result.skipped)
    print(f"{passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 else 1


def run_isolated(name: str) -> str:
    # A runtime folder of the file's own: its session's accessibility bus puts its socket there.
    # Without one, every session of this user puts it at the same path under ~/.cache, and the
    # first session to end removes the socket the others still use, and their accessibility
    # registries can no longer reach their bus.
    with tempfile.TemporaryDirectory(prefix="quillo-e2e-run-") as runtime:
        process = subprocess.run(
            [str(HERE / "run-isolated.sh"), "/usr/bin/python3", str(HERE / "run_all.py"), "--one", name],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False,
        )
    output = process.stdout
    # A file that ended without its count line, or failed without a failing test, did not run to its end.
    counts = re.findall(r"^(\d+) passed, (\d+) failed$", output, re.MULTILINE)
    if not counts or process.returncode != 0 and not int(counts[-1][1]):
        output += "\n0 passed, 1 failed\n"
    return output


def main() -> int:
    if len(sys.argv) == 3 and sys.argv[1] == "--one":
        return run_one(sys.argv[2])
    files = sys.argv[1:] or sorted(p.name for p in HERE.glob("test_*.py"))
    # Each file has its own display, bus and network namespace, so a few can run side by side.
    jobs = max(1, int(os.environ.get("QUILLO_E2E_JOBS", "3")))
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, output in zip(files, pool.map(run_isolated, files)):
            print(f"--- {name}", flush=True)
            print(output, end="", flush=True)
            counts = re.findall(r"^(\d+) passed, (\d+) failed$", output, re.MULTILINE)
            passed += int(counts[-1][0])
            failed += int(counts[-1][1])
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
