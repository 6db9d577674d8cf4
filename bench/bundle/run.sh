#!/usr/bin/env bash
# Bytes of script and style sheet each window fetches before its first screen, and page start
# to first screen, in Chromium and in the real host (see bench/bundle/README.md).
# usage: bench/bundle/run.sh [RUNS] [--files]   (default 5 runs; needs frontend-dist and, for
#        the host rows, build/quillo-desktop; QUILLO_BINARY and QUILLO_DIST pick other builds)
# Opens ports 8787 and 4173: it runs itself inside tests/host-e2e/run-isolated.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-5}"
flags=("${@:2}")
dist="${QUILLO_DIST:-frontend-dist}"
if [[ -z "${QUILLO_BENCH_ISOLATED:-}" ]]; then
  exec env QUILLO_BENCH_ISOLATED=1 tests/host-e2e/run-isolated.sh bash "$0" "$@"
fi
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

setsid env PORT=8787 npm --prefix dev-service start >/dev/null 2>&1 &
pids+=($!)
setsid npx vite preview --config client/vite.config.ts --outDir "$(realpath "$dist")" --port 4173 --strictPort >/dev/null 2>&1 &
pids+=($!)
wait_for http://127.0.0.1:8787/realms/quillo/.well-known/openid-configuration
wait_for http://127.0.0.1:4173/
HOME="$tmp_home" npx tsx bench/bundle/chromium.mts "$runs" >>"$out"
for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
pids=()

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" /usr/bin/python3 bench/bundle/host.py "$runs" 2>/dev/null | grep '^{' >>"$out"
else
  echo "no host at $binary: Chromium only" >&2
fi
npx tsx bench/bundle/summarize.mts "$dist" "${flags[@]}" <"$out"
