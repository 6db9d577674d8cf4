#!/usr/bin/env bash
# Runs every test suite in tests/suites in name order and prints one summary line.
# Each suite is a script that exits non-zero on failure; all suites run even after a failure.
# The linters start at once in the background, and so does the browser suite, by far the
# longest, where no other suite can take its ports: the others pick free ports, except the
# host's end-to-end tests, which need network namespaces of their own for that. Background
# suites' output is printed, in order, when their turn comes.
set -uo pipefail
cd "$(dirname "$0")/.."

background_suites=(25-lint)
if unshare -n true 2>/dev/null; then
  background_suites+=(40-client-e2e)
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

declare -A background_pid
for name in "${background_suites[@]}"; do
  (
    start=$(date +%s)
    bash "tests/suites/$name.sh" >"$scratch/$name.log" 2>&1
    echo $? >"$scratch/$name.status"
    echo $(($(date +%s) - start)) >"$scratch/$name.seconds"
  ) &
  background_pid[$name]=$!
done

passed=0
failed=0
failed_names=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  echo "=== suite $name"
  start=$(date +%s)
  if [[ -n "${background_pid[$name]:-}" ]]; then
    wait "${background_pid[$name]}"
    cat "$scratch/$name.log"
    status=$(cat "$scratch/$name.status")
    seconds="$(cat "$scratch/$name.seconds")s, started with the first suite"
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
