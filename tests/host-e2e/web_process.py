"""The program's web processes, stopped, continued and killed by tests, and what its windows
show meanwhile (screenshots read with GdkPixbuf)."""
from __future__ import annotations

import contextlib
import os
import signal
import subprocess
import sys
from collections.abc import Iterator
from pathlib import Path

from harness import UserHome, process_tree

# The background of the host's own panels, drawn by the toolkit over a page that cannot draw.
NOTICE_COLOUR = (0xF4, 0xF1, 0xEA)
# The fill of the close button in the host's own window strip.
CLOSE_BUTTON_COLOUR = (0xC8, 0x44, 0x3A)


def web_processes(home: UserHome) -> list[int]:
    """The web processes of the program started with `home`."""
    found = []
    for pid in process_tree(*home.processes()):
        try:
            if Path(os.readlink(f"/proc/{pid}/exe")).name.startswith("WebKitWebProcess"):
                found.append(pid)
        except OSError:
            continue
    return found


def signal_processes(pids: list[int], number: int) -> None:
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def continue_processes(pids: list[int]) -> None:
    signal_processes(pids, signal.SIGCONT)


@contextlib.contextmanager
def starved(pids: list[int]) -> Iterator[None]:
    """Every thread of `pids` on one processor at the lowest priority, beside a busy process at
    normal priority: each thread runs now and then, and its work waits, as on a machine far busier
    than the program's. Threads started later are not held back."""
    processor = max(os.sched_getaffinity(0))
    busy = subprocess.Popen([sys.executable, "-c", "import os, sys\nos.sched_setaffinity(0, {int(sys.argv[1])})\n"
                             "while True: pass", str(processor)])
    try:
        for pid in pids:
            for task in Path(f"/proc/{pid}/task").iterdir():
                with contextlib.suppress(ProcessLookupError):
                    os.sched_setaffinity(int(task.name), {processor})
                    os.setpriority(os.PRIO_PROCESS, int(task.name), 19)
        yield
    finally:
        busy.kill()
        busy.wait()


def share_of_colour(path: Path, colour: tuple[int, int, int]) -> float:
    """The share of a PNG's (sampled) pixels that have `colour`, read with GdkPixbuf."""
    script = (
        "import sys, gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf;"
        "p = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]); data = p.get_pixels(); n = p.get_n_channels();"
        "stride = p.get_rowstride(); want = bytes(int(c) for c in sys.argv[2:5]); hits = total = 0\n"
        "for y in range(0, p.get_height(), 4):\n"
        "  row = data[y * stride:(y + 1) * stride]\n"
        "  for x in range(0, p.get_width(), 4): total += 1; hits += bytes(row[x * n:x * n + 3]) == want\n"
        "print(hits / total)"
    )
    out = subprocess.run(["/usr/bin/python3", "-c", script, str(path), *map(str, colour)], capture_output=True,
                         text=True, check=True)
    return float(out.stdout.strip())


def where_colour(path: Path, colour: tuple[int, int, int]) -> tuple[int, int] | None:
    """The middle of a PNG's pixels that have `colour`, read with GdkPixbuf; None without one."""
    script = (
        "import sys, gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf;"
        "p = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]); data = p.get_pixels(); n = p.get_n_channels();"
        "stride = p.get_rowstride(); want = bytes(int(c) for c in sys.argv[2:5]); xs = []; ys = []\n"
        "for y in range(p.get_height()):\n"
        "  row = data[y * stride:(y + 1) * stride]\n"
        "  for x in range(p.get_width()):\n"
        "    if bytes(row[x * n:x * n + 3]) == want: xs.append(x); ys.append(y)\n"
        "print(f'{sum(xs) // len(xs)} {sum(ys) // len(ys)}' if xs else '')"
    )
    out = subprocess.run(["/usr/bin/python3", "-c", script, str(path), *map(str, colour)], capture_output=True,
                         text=True, check=True).stdout.split()
    return (int(out[0]), int(out[1])) if out else None
