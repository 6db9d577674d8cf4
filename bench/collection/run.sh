#!/usr/bin/env bash
# The collection's word list with the stand-in's 10,000-word learner, in Chromium and in the
# real host: the whole list loaded page by page, a search typed → the filtered list painted
# (over the loaded rows), and the frame intervals while scrolling the list end to end; then the
# same searches and scrolling on a reference page (a plain virtualised list of the same words)
# in the same engine. The load average is printed with the figures.
# usage: bench/collection/run.sh [SEARCHES [FIRST_ROWS_RUNS]]   (defaults 20 and 3; needs the built
# client and, for the host row, build/quillo-desktop; CLIENT_DIST and QUILLO_BINARY pick others)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
source bench/servers.sh
searches="${1:-20}"
first_rows_runs="${2:-3}"
out=$(mktemp)
tmp_home=$(mktemp -d)
trap 'bench_stop_servers; rm -rf "$out" "$tmp_home"' EXIT

reference="$tmp_home/reference.html"
npx tsx bench/collection/reference.mts >"$reference"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

bench_start_servers "${CLIENT_DIST:-frontend-dist}"
HOME="$tmp_home" npx tsx bench/collection/chromium.mts "$searches" "$reference" "$first_rows_runs" >>"$out"
echo "load average after Chromium: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_stop_servers

binary="${QUILLO_BINARY:-build/quillo-desktop}"
if [[ -x "$binary" ]]; then
  QUILLO_BINARY="$binary" tests/host-e2e/run-isolated.sh /usr/bin/python3 bench/collection/host.py "$searches" "$reference" "$first_rows_runs" 2>"$tmp_home/host.log" \
    | grep '^{' >>"$out" || { echo "the host run failed:" >&2; tail -5 "$tmp_home/host.log" >&2; }
else
  echo "no host at $binary: Chromium only" >&2
fi
echo "load average after the host: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 bench/collection/summarize.py <"$out"
