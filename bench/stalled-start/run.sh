#!/usr/bin/env bash
# How long the host's start takes to tell that the service never answers; prints a Markdown table.
# usage: bench/stalled-start/run.sh [runs]   (needs build/quillo-desktop: make build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/stalled-start/measure.py "${1:-5}"
