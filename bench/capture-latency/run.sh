#!/usr/bin/env bash
# Capture latency of the real host next to a bare GTK window, in a headless X session.
# Usage: bench/capture-latency/run.sh [--presses N] [--host path/to/quillo-desktop]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/python3 "$here/measure.py" "$@"
