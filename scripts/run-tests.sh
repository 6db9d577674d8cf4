#!/usr/bin/env bash
# Runs every test suite in tests/suites and prints one summary line. Each suite is a script that
# exits non-zero on failure; all suites run even after a failure.
#
# The suites run in lanes side by side; within a lane one after another. The browser suite, by far
# the longest and mostly waiting on pages, has a lane of its own and starts at once, where no other
# suite can take its ports (the host's end-to-end tests need network namespaces of their own for
# that); otherwise it runs last in the main lane. The main lane holds the suites that build and use
# the host binary, which take the processors; a third lane takes the short suites that need neither.
# Output comes in suite name order: a suite of the main lane as it runs, another lane's suite when
# the main loop reaches it (waiting for it to end).
set -uo pipefail
cd "$(dirname "$0")/.."

side_lanes=("25-lint 40-client-gallery 50-windows-wine")
if unshare -n true 2>/dev/null; then
  side_lanes+=("40-client-e2e")
fi
scratch=$(mktemp -d)
lane_pids=()
cleanup() {
  ((${#lane_pids[@]})) && kill "${lane_pids[@]}" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

run_suite() {
  local name=$1 start
  start=$(date +%s)
  bash "tests/suites/$name.sh" >"$scratch/$name.log" 2>&1
  local status=$?
  echo $(($(date +%s) - start)) >"$scratch/$name.seconds"
  # The status file last: its presence says the suite has ended.
  echo "$status" >"$scratch/$name.status"
}

declare -A in_side_lane
for lane in "${side_lanes[@]}"; do
  for name in $lane; do in_side_lane[$name]=1; done
  (for name in $lane; do run_suite "$name"; done) &
  lane_pids+=($!)
done

passed=0
failed=0
failed_names=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  echo "=== suite $name"
  start=$(date +%s)
  if [[ -n "${in_side_lane[$name]:-}" ]]; then
    while [[ ! -f "$scratch/$name.status" ]]; do sleep 1; done
    cat "$scratch/$name.log"
    status=$(cat "$scratch/$name.status")
    seconds="$(cat "$scratch/$name.seconds")s in a lane of its own"
  else
    bash "$suite" 2>&1 | tee "$scratch/$name.log"
    status=${PIPESTATUS[0]}
    seconds="$(($(date +%s) - start))s"
  fi
  if ((status == 0)); then
    passed=$((passed + 1))
    echo "=== suite $name passed in $seconds"
  else
    failed=$((failed + 1))
    failed_names+=("$name")
    echo "=== suite $name FAILED in $seconds"
  fi
done
# The end of the output is what a CI log keeps: name what failed in each failed suite there.
for name in "${failed_names[@]}"; do
  echo "--- what failed in $name:"
  sed 's/\x1b\[[0-9;]*m//g' "$scratch/$name.log" |
    grep -E '(^| )(FAIL|FAILED|ERROR|✘|×)( |:|$)|^(FAIL|ERROR):|AssertionError|Error: ' | grep -v '^=== suite' | head -40
done
((failed)) && echo "failed suites: ${failed_names[*]}"
echo "suites: $passed passed, $failed failed"
((failed == 0))
