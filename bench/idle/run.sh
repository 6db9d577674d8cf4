#!/usr/bin/env bash
# CPU at rest of the host and its child processes, next to reference pages in a bare WebKitGTK
# window (bench/startup/bare_page.c) in the same run; prints one Markdown table for the references
# and one per binary.
# usage: bench/idle/run.sh [binary ...]   (default build/quillo-desktop: make build)
# IDLE_SECONDS (30) is the window per state, IDLE_SETTLE (5) the pause before it, IDLE_REST (90)
# the wait before the home tab and the tray are measured again at rest; IDLE_DETAIL=1 lists the
# threads that ran.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck disable=SC2046
cc -O2 -o "$out/bare_page" bench/startup/bare_page.c $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/idle/measure.py "$out/bare_page" "$@"
