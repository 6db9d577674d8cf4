#!/usr/bin/env bash
# Start-up time and memory of the host next to a bare WebKitGTK page; prints a Markdown table.
# usage: bench/startup/run.sh [runs]   (needs build/quillo-desktop: make build)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck disable=SC2046
cc -O2 -o "$out/bare_page" bench/startup/bare_page.c $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/startup/measure.py "$out/bare_page" "${1:-5}"
