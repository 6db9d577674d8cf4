#!/usr/bin/env bash
# Look-up timing: press "LOOK UP" in the capture panel → first partial frame rendered and
# → final rendered, against the stand-in with a fixed stream schedule (a frame every
# STREAM_FRAME_DELAY_MS, default 40 ms), in Chromium and in the real host.
# usage: bench/lookup/run.sh [RUNS]   (default 30; needs the built client and, for the host row, build/quillo-desktop)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
runs="${1:-30}"
export STREAM_FRAME_DELAY_MS="${STREAM_FRAME_DELAY_MS:-40}"
source bench/servers.sh
out=$(mktemp)
tmp_home=$(mktemp -d)
trap 'bench_stop_servers; rm -rf "$out" "$tmp_home"' EXIT

bench_start_servers
HOME="$tmp_home" npx tsx bench/lookup/chromium.mts "$runs" | tee -a "$out" >/dev/null
bench_stop_servers

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/lookup/host.py "$runs" 2>/dev/null | grep '^{' >>"$out"
else
  echo "no host at $binary: Chromium only" >&2
fi
echo "stream schedule: a frame every ${STREAM_FRAME_DELAY_MS} ms (3 partial frames, then the final)"
/usr/bin/python3 bench/lookup/summarize.py <"$out"
