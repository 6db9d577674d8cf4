#!/usr/bin/env bash
# The web process's size over rounds of visiting every screen in the real host.
# usage: bench/memory/run.sh   (needs make build; MEMORY_ROUNDS (20), MEMORY_REST (60 s),
# MEMORY_TRAY_SECONDS (180 s, 0 to skip the tray figure))
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/memory/host.py
