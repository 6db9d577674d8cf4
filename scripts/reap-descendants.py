#!/usr/bin/env python3
"""Runs a command as a child subreaper: a process it starts that outlives its own parent (a
browser's renderers, which its zygote leaves behind) is handed to it rather than to init, and
reaped by it. Its parent's `times` then counts every process the command started."""
import ctypes
import os
import sys

PR_SET_CHILD_SUBREAPER = 36

if len(sys.argv) < 2:
    sys.exit("usage: reap-descendants.py COMMAND [ARGUMENT...]")
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    # Without it the command still runs; only its processor time is counted short.
    print(f"reap-descendants: cannot become a subreaper: {os.strerror(ctypes.get_errno())}", file=sys.stderr)
# The attribute outlasts the exec: the command itself is the subreaper.
os.execvp(sys.argv[1], sys.argv[1:])
