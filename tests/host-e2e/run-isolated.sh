#!/usr/bin/env bash
# Runs a command inside its own D-Bus session and Xvfb display and, where the system allows it,
# its own network namespace: the single-instance socket is per user, so a namespace keeps the
# tests apart from a Quillo the same user runs elsewhere on this machine.
set -euo pipefail
source "$(dirname "$0")/../../scripts/own-network.sh" "$@"
export NO_AT_BRIDGE=1
# -noreset: a keyboard layout a test sets before its program starts must outlive setxkbmap.
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$@"
