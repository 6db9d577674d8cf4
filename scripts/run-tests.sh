#!/usr/bin/env bash
# Runs every test suite in tests/suites in name order and prints one summary line.
# Each suite is a script that exits non-zero on failure; all suites run even after a failure.
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
failed_names=()
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  echo "=== suite $name"
  start=$(date +%s)
  if bash "$suite"; then
    passed=$((passed + 1))
    echo "=== suite $name passed in $(( $(date +%s) - start ))s"
  else
    failed=$((failed + 1))
    failed_names+=("$name")
    echo "=== suite $name FAILED in $(( $(date +%s) - start ))s"
  fi
done
((failed)) && echo "failed suites: ${failed_names[*]}"
echo "suites: $passed passed, $failed failed"
((failed == 0))
