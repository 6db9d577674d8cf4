#!/usr/bin/env bash
# The capture panel's frames from its map, in a headless X session of its own (the end-to-end
# tests' isolation: display with no compositor, D-Bus session, network namespace).
# Usage: bench/capture-latency/frames.sh [--presses N] [--host path/to/quillo-desktop]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/../../tests/host-e2e/run-isolated.sh" /usr/bin/python3 "$here/frames.py" "$@"
