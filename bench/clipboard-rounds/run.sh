#!/usr/bin/env bash
# Copies of large texts with xclip in a row, each read back at once by another program, captured
# with the shortcut and read again, in the real host under a headless X session of its own (the
# end-to-end tests' isolation: display, D-Bus session, network namespace).
# usage: bench/clipboard-rounds/run.sh [--rounds N] [BINARY ...]
#        (default binary: QUILLO_BINARY or build/quillo-desktop; several are measured in turn)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 "$here/measure.py" "$@"
