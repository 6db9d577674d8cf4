#!/usr/bin/env bash
# The first capture after start against a second one, in the real host under a headless X
# session of its own (the end-to-end tests' isolation: display, D-Bus session, network namespace).
# usage: bench/first-capture/run.sh [--runs N] [--settle SECONDS] [BINARY ...]
#        (default binary: QUILLO_BINARY or build/quillo-desktop; several are measured in turn)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 "$here/measure.py" "$@"
