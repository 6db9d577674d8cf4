#!/usr/bin/env bash
# Runs every test suite in tests/suites and prints one summary line. Each suite is a script that
# exits non-zero on failure; all suites run even after a failure.
#
# The suites run in lanes side by side, within a lane one after another, so that suites that
# mostly wait (on pages, windows, the wine server) run beside those that keep the processors busy:
#  - the browser suite, by far the longest, in a lane of its own from the start, where network
#    namespaces are allowed: then it, the gallery and each host end-to-end file have their own, and
#    no suite can take another's ports; otherwise the browser suite runs last in the host lane;
#  - the host lane: the host's build, its build under the sanitizers, the client's unit tests,
#    then clang-tidy;
#  - a lane for the short suites and the stand-in's, then, once the host is built, its unit tests
#    and its end-to-end tests.
# One line says when a suite starts and one when it ends, with its time, so that a long first
# build is never silent. Each suite's whole output goes to build/test-logs/NAME.log; for a suite
# that failed, the end of the run names that file and shows what failed in it.
set -uo pipefail
cd "$(dirname "$0")/.."
# Which Node every suite runs on, for the log.
echo "==> tests run on Node.js $(node --version) ($(command -v node))"

if unshare -n true 2>/dev/null; then
  lanes=(
    "05-host-build 12-host-sanitizers 30-client-unit 15-host-lint"
    "06-setup 25-lint 32-bundle-budget 40-client-gallery 50-windows-wine 35-dev-service 10-host-unit 20-host-e2e"
    "40-client-e2e"
  )
else
  lanes=(
    "05-host-build 12-host-sanitizers 20-host-e2e 30-client-unit 35-dev-service 40-client-e2e"
    "06-setup 25-lint 32-bundle-budget 40-client-gallery 50-windows-wine 10-host-unit 15-host-lint"
  )
fi
# A suite no lane names runs last in the host lane.
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  [[ " ${lanes[*]} " == *" $name "* ]] || lanes[0]+=" $name"
done
# What a suite needs built before it starts.
declare -A needs=([10-host-unit]=05-host-build [20-host-e2e]=05-host-build)
# Suites that only keep the processors busy yield them to those that wait on pages and windows:
# the browser suite is the longest, and a test there waits for states a starved page is slow to reach.
declare -A yields=([05-host-build]=1 [12-host-sanitizers]=1 [15-host-lint]=1)

log_dir=build/test-logs
rm -rf "$log_dir"
mkdir -p "$log_dir"
scratch=$(mktemp -d)
lane_pids=()
cleanup() {
  if ((${#lane_pids[@]})); then kill "${lane_pids[@]}" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

wait_for_end_of() {
  while [[ ! -f "$scratch/$1.status" ]]; do sleep 1; done
}

run_suite() {
  local name=$1 start status seconds
  if [[ -n "${needs[$name]:-}" ]]; then wait_for_end_of "${needs[$name]}"; fi
  echo "==> suite $name started"
  start=$(date +%s)
  # In a subshell of its own, whose `times` then says how much processor time the suite's
  # processes took: the machine's processors are what the suites share. A reaper between the two
  # reaps what the suite's processes leave behind, which would otherwise go to init uncounted (the
  # browsers' renderers were most of the browser suite's time).
  (
    if [[ -n "${yields[$name]:-}" ]]; then
      nice -n 10 scripts/reap-descendants.py bash "tests/suites/$name.sh" >"$log_dir/$name.log" 2>&1
    else
      scripts/reap-descendants.py bash "tests/suites/$name.sh" >"$log_dir/$name.log" 2>&1
    fi
    suite_status=$?
    # Not in a pipe: there `times` would run in a subshell of its own, which waited for nothing.
    times >"$scratch/$name.times"
    exit "$suite_status"
  )
  status=$?
  seconds=$(($(date +%s) - start))
  echo "$seconds" >"$scratch/$name.seconds"
  if ((status == 0)); then echo "==> suite $name passed in ${seconds}s"; else echo "==> suite $name FAILED in ${seconds}s"; fi
  # The status file last: its presence says the suite has ended.
  echo "$status" >"$scratch/$name.status"
}

# The share of the machine's processor time that went to work (its own and any other program's),
# from the counters in /proc/stat: near 100 %, the run waits for processors, not for pages.
busy_and_total() {
  awk '/^cpu / { busy = $2 + $3 + $4 + $7 + $8 + $9; print busy, busy + $5 + $6 }' /proc/stat
}
busy_share_since() {
  local start_busy start_total now_busy now_total
  read -r start_busy start_total <<<"$1"
  read -r now_busy now_total < <(busy_and_total)
  awk -v b=$((now_busy - start_busy)) -v t=$((now_total - start_total)) 'BEGIN { printf "%d %%", t ? 100 * b / t : 0 }'
}
busy_at_start=$(busy_and_total)

for lane in "${lanes[@]}"; do
  (for name in $lane; do run_suite "$name"; done) &
  lane_pids+=($!)
done

passed=0
failed=0
failed_names=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  wait_for_end_of "$name"
  if (($(cat "$scratch/$name.status") == 0)); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failed_names+=("$name")
  fi
done
# The end of the output is what a CI log keeps: for each failed suite, the end of its output,
# then what failed in it, with the lines a failed comparison received (last, so a log cut to its
# end still names them).
for name in "${failed_names[@]}"; do
  echo "--- the end of $name's output:"
  sed 's/\x1b\[[0-9;]*m//g' "$log_dir/$name.log" | tail -n 40
  echo "--- what failed in $name (its whole output: $log_dir/$name.log):"
  sed 's/\x1b\[[0-9;]*m//g' "$log_dir/$name.log" |
    grep -E '(^| )(FAIL|FAILED|ERROR|✘|×)( |:|$)|^(FAIL|ERROR):|AssertionError|Error: |^ +Received: |^ +\+ +[^ +]' | head -60
done
# Each suite's time, and the machine it ran on, where a CI log keeps them.
times=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  times+=("$name $(cat "$scratch/$name.seconds" 2>/dev/null || echo '?')s")
done
echo "suite times: ${times[*]}"
# Processor time (user and system, in seconds) of each suite's processes.
processor=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  processor+=("$name $(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); total += p[1] * 60 + p[2] } printf "%d", total }' "$scratch/$name.times" 2>/dev/null || echo '?')s")
done
echo "suite processor times: ${processor[*]}"
echo "machine: $(nproc) processors, busy $(busy_share_since "$busy_at_start") of the run, load average $(cut -d' ' -f1-3 /proc/loadavg)"
((failed)) && echo "failed suites: ${failed_names[*]}"
echo "suites: $passed passed, $failed failed"
((failed == 0))
