#!/usr/bin/env bash
# The collection's word list with the stand-in's 10,000-word learner, in Chromium and in the
# real host: the whole list loaded page by page, a search typed → the filtered list painted
# (over the loaded rows), and the frame intervals while scrolling the list end to end.
# usage: bench/collection/run.sh [SEARCHES]   (default 20; needs the built client and, for the host row, build/quillo-desktop)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/servers.sh
searches="${1:-20}"
out=$(mktemp)
tmp_home=$(mktemp -d)
trap 'bench_stop_servers; rm -rf "$out" "$tmp_home"' EXIT

bench_start_servers
HOME="$tmp_home" npx tsx bench/collection/chromium.mts "$searches" >>"$out"
bench_stop_servers

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/collection/host.py "$searches" 2>"$tmp_home/host.log" \
    | grep '^{' >>"$out" || { echo "the host run failed:" >&2; tail -5 "$tmp_home/host.log" >&2; }
else
  echo "no host at $binary: Chromium only" >&2
fi
/usr/bin/python3 bench/collection/summarize.py <"$out"
