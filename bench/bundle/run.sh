#!/usr/bin/env bash
# Bytes of script and style sheet each window fetches before its first screen, and page start
# to first screen, in Chromium and in the real host (see bench/bundle/README.md).
# usage: bench/bundle/run.sh [RUNS] [--files]   (default 5 runs; needs frontend-dist and, for
#        the host rows, build/quillo-desktop; QUILLO_BINARY and QUILLO_DIST pick other builds)
# Opens ports 8787 and 4173: it runs itself inside tests/host-e2e/run-isolated.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
runs="${1:-5}"
flags=("${@:2}")
dist="${QUILLO_DIST:-frontend-dist}"
if [[ -z "${QUILLO_BENCH_ISOLATED:-}" ]]; then
  exec env QUILLO_BENCH_ISOLATED=1 tests/host-e2e/run-isolated.sh bash "$0" "$@"
fi
out=$(mktemp)
bench_tmp_home=$(mktemp -d)
# shellcheck source=bench/servers.sh
source bench/servers.sh
trap 'bench_stop_servers; rm -rf "$bench_tmp_home" "$out"' EXIT

bench_start_servers "$dist"
HOME="$bench_tmp_home" npx tsx bench/bundle/chromium.mts "$runs" >>"$out"
bench_stop_servers

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" /usr/bin/python3 bench/bundle/host.py "$runs" 2>"$bench_tmp_home/host.err" >>"$out" \
    || { echo "the host rows failed:" >&2; tail -5 "$bench_tmp_home/host.err" >&2; }
else
  echo "no host at $binary: Chromium only" >&2
fi
npx tsx bench/bundle/summarize.mts "$dist" "${flags[@]}" <"$out"
