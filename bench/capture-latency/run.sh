#!/usr/bin/env bash
# Capture latency of the real host next to a bare GTK window, in a headless X session of its
# own (the end-to-end tests' isolation: display, D-Bus session, network namespace).
# Usage: bench/capture-latency/run.sh [--presses N] [--host path/to/quillo-desktop]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/../../tests/host-e2e/run-isolated.sh" /usr/bin/python3 "$here/measure.py" "$@"
