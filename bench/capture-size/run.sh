#!/usr/bin/env bash
# The main window's response to pointer input while a capture of a large clipboard text is
# handled, in the real host under a headless X session of its own (the end-to-end tests'
# isolation: display, D-Bus session, network namespace).
# usage: bench/capture-size/run.sh [--sizes 20K,200K,5M,50M] [--runs N] [BINARY ...]
#        (default binary: QUILLO_BINARY or build/quillo-desktop; several are measured in turn)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 "$here/measure.py" "$@"
