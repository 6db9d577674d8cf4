#!/usr/bin/env python3
"""Runs a command as a child subreaper's child: a process it starts that outlives its own parent
(a browser's renderers, which its zygote leaves behind) is handed to this process rather than to
init, and reaped by it at once. Its parent's `times` then counts every process the command started.

The reaping is this process's one job, so that it also happens while the command waits for one
child of its own: an orphan left unreaped stays a zombie, and a zombie still counts as a member of
its process group (a script that waits for a group to end would wait for it)."""
import ctypes
import os
import signal
import sys

PR_SET_CHILD_SUBREAPER = 36


def main() -> int:
    if len(sys.argv) < 2:
        sys.exit("usage: reap-descendants.py COMMAND [ARGUMENT...]")
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        # Without it the command still runs; only its processor time is counted short.
        print(f"reap-descendants: cannot become a subreaper: {os.strerror(ctypes.get_errno())}", file=sys.stderr)
    # The attribute is not inherited: the command's own processes wait only for their own children.
    command = os.fork()
    if command == 0:
        try:
            os.execvp(sys.argv[1], sys.argv[1:])
        except OSError as error:
            print(f"reap-descendants: cannot run {sys.argv[1]}: {error.strerror}", file=sys.stderr)
            os._exit(127)
    # A request to stop is the command's to answer.
    def hand_on(received: int, _frame: object) -> None:
        try:
            os.kill(command, received)
        except ProcessLookupError:
            pass

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, hand_on)
    while True:
        try:
            pid, status = os.wait()
        except ChildProcessError:
            return 1
        if pid == command:
            # What is still running is left to the next reaper up once this process ends.
            return os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)


if __name__ == "__main__":
    sys.exit(main())
