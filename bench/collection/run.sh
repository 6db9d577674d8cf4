#!/usr/bin/env bash
# The collection's word list with the stand-in's 10,000-word learner, in Chromium and in the
# real host: the whole list loaded page by page, a search typed → the filtered list painted
# (over the loaded rows), and the frame intervals while scrolling the list end to end.
# usage: bench/collection/run.sh [SEARCHES]   (default 20; needs the built client and, for the host row, build/quillo-desktop)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-20}"
out=$(mktemp)
tmp_home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$out" "$tmp_home"
}
trap cleanup EXIT

wait_for() {
  for _ in $(seq 1 120); do curl -fsS -o /dev/null "$1" 2>/dev/null && return 0; sleep 0.5; done
  echo "no answer from $1" >&2
  return 1
}

if curl -fsS -o /dev/null http://127.0.0.1:8787/ 2>/dev/null || curl -fsS -o /dev/null http://127.0.0.1:4173/ 2>/dev/null; then
  echo "ports 8787 / 4173 are in use: stop the stand-in and preview servers first" >&2
  exit 1
fi
setsid env PORT=8787 npm --prefix dev-service start >/dev/null 2>&1 &
pids+=($!)
setsid npx vite preview --config client/vite.config.ts --port 4173 --strictPort >/dev/null 2>&1 &
pids+=($!)
wait_for http://127.0.0.1:8787/realms/quillo/.well-known/openid-configuration
wait_for http://127.0.0.1:4173/
HOME="$tmp_home" npx tsx bench/collection/chromium.mts "$runs" | tee -a "$out" >/dev/null
for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
pids=()

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/collection/host.py "$runs" 2>"$tmp_home/host.log" | grep '^{' >>"$out" || { echo "the host run failed:" >&2; tail -5 "$tmp_home/host.log" >&2; }
else
  echo "no host at $binary: Chromium only" >&2
fi
/usr/bin/python3 bench/collection/summarize.py <"$out"
