#!/usr/bin/env bash
# CPU at rest of the host and its child processes, next to WebKit's MiniBrowser on the same page;
# prints one Markdown table per binary.
# usage: bench/idle/run.sh [binary ...]   (default build/quillo-desktop: make build)
# IDLE_SECONDS (30) is the window per state, IDLE_SETTLE (5) the pause before it, IDLE_REST (90)
# the wait before the tray is measured again at rest; IDLE_DETAIL=1 lists the threads that ran.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/idle/measure.py "$@"
