#!/usr/bin/env bash
# The host under the sanitizers, in a build of its own (clang, AddressSanitizer with leak checks,
# UndefinedBehaviorSanitizer; any report fails):
#  1. the host's unit tests;
#  2. the libFuzzer harness over what a page can send (tests/fuzz), for a fixed count of inputs
#     from the seed corpus in tests/fuzz/corpus. A crash, leak or hang fails the suite and leaves
#     the input in build-sanitize/fuzz-artifacts/: fix the fault, then add that input to the corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=build-sanitize
fuzz_runs="${QUILLO_FUZZ_RUNS:-1000000}"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 -g: readable reports and a quick build. Coverage hooks for the fuzzer in every library it
# links; the harness itself adds libFuzzer.
flags="-O1 -g $sanitize -fsanitize=fuzzer-no-link"

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE= -DQUILLO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target quillo_host_unit_tests quillo_bridge_fuzzer >/dev/null

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

echo "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# One process for all of them: a sanitized process takes about a second just to load its libraries.
"$build_dir/tests/host-unit/quillo_host_unit_tests" --gtest_brief=1

jobs=$(nproc)
per_job=$(((fuzz_runs + jobs - 1) / jobs))
echo "fuzzing the bridge: $jobs processes of $per_job inputs each"
scratch=$(mktemp -d /tmp/quillo-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build_dir/fuzz-artifacts"
started=$(date +%s%N)
pids=()
for job in $(seq 1 "$jobs"); do
  # Each process its own seed (the run repeats exactly) and its own folder for new inputs; the
  # corpus in the repository is only read. An input takes about 0.1 s; the per-input limit
  # catches a hang, and a machine busy with other suites stretched one past 10 s.
  mkdir "$scratch/new-$job"
  "$build_dir/tests/fuzz/quillo_bridge_fuzzer" "$scratch/new-$job" tests/fuzz/corpus \
    -runs="$per_job" -seed="$job" -max_len=4096 -timeout=120 -rss_limit_mb=1536 \
    -dict=tests/fuzz/bridge.dict -print_final_stats=1 \
    -artifact_prefix="$build_dir/fuzz-artifacts/" >"$scratch/log-$job" 2>&1 &
  pids+=($!)
done
status=0
for job in $(seq 1 "$jobs"); do
  if ! wait "${pids[$((job - 1))]}"; then
    status=1
    # The progress lines say little; the report and the input that found it say it all.
    echo "--- fuzzing process $job failed:"
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$scratch/log-$job"
  fi
done
cat "$scratch"/log-* | awk -F': ' -v ns="$(($(date +%s%N) - started))" '
  /^stat::number_of_executed_units/ { sum += $2 }
  END { s = ns / 1e9; printf "fuzzing: %d inputs in %.1f s (%d inputs/s)\n", sum, s, sum / s }'

exit "$status"
