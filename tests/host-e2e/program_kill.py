"""Killing the whole program at once, as a power cut or the system's out-of-memory killer would:
the program and every process it started, its web and network processes among them, are frozen
first, so that none writes anything while the others die, and then killed."""
from __future__ import annotations

import os
import signal
import time
from pathlib import Path

from harness import UserHome, process_tree


def app_processes(home: UserHome) -> list[int]:
    """The program and every process it started (its web and network processes among them)."""
    found = set(process_tree(*home.processes()))
    # WebKit's helper processes carry the program's environment, wherever they were started from.
    marker = f"HOME={home.path}".encode()
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            name = Path(os.readlink(entry / "exe")).name
            if name.startswith("WebKit") and name != "WebKitWebDriver" and marker in (entry / "environ").read_bytes().split(b"\0"):
                found.add(int(entry.name))
        except OSError:
            continue
    return sorted(found)


def process_names(pids: list[int]) -> str:
    names = []
    for pid in pids:
        try:
            names.append(Path(f"/proc/{pid}/comm").read_text().strip())
        except OSError:
            names.append("?")
    return ", ".join(sorted(names))


def freeze_and_kill(pids: list[int]) -> None:
    """Stops every process first, so that none writes anything while the others die, then kills them."""
    for sig in (signal.SIGSTOP, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass


def kill_program(home: UserHome, pids: list[int] | None = None) -> float:
    """Freezes and kills `pids`, the program's processes as app_processes listed them beforehand
    (so that the moment a test waited for is not lost to the look-up; by default they are listed
    now), then any the program started since. Answers the time.monotonic() at which `pids` had all
    been killed."""
    freeze_and_kill(app_processes(home) if pids is None else pids)
    killed = time.monotonic()
    freeze_and_kill(app_processes(home))
    return killed
