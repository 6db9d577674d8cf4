#!/usr/bin/env bash
# Runs one step of the build or the tests between two lines that say what it is and how it
# ended, so that a silent command (the type check, a first build) never looks stuck and a noisy
# one (the bundler's asset list, make's directory lines) does not bury the other steps' lines.
# A step still running after 30 s says so every 30 s, with how far a build has got where its
# output tells ("[ 42%]", as cmake's build prints it). The step's whole output goes to a log
# file under build/logs/, named after the step; its path, and the end of it, are printed when
# the step fails.
#   scripts/step.sh "what it does" command [arguments...]
set -uo pipefail
label=$1
shift
log_dir=${STEP_LOG_DIR:-build/logs}
every=${STEP_PROGRESS_SECONDS:-30}
mkdir -p "$log_dir"
name=$(tr -cs '[:alnum:]' '-' <<<"${label,,}")
name=${name#-}
log="$log_dir/${name%-}.log"
took() {
  local seconds=$((SECONDS - start))
  if ((seconds >= 60)); then echo "$((seconds / 60)) min $((seconds % 60)) s"; else echo "$seconds s"; fi
}
# The highest build percentage the log shows so far, as "42 %, "; nothing before the first.
progress() {
  local percent
  percent=$(grep -o '^\[ *[0-9]\{1,3\}%\]' "$log" 2>/dev/null | tr -dc '0-9\n' | sort -n | tail -n 1)
  [[ -z $percent ]] || echo "$percent %, "
}
report_progress() {
  # The stop may come before the first nap has started: there is then none to end.
  local nap=
  trap '[[ -z $nap ]] || kill "$nap" 2>/dev/null; exit 0' TERM
  while :; do
    sleep "$every" >/dev/null 2>&1 &
    nap=$!
    wait "$nap"
    echo "==> $label… $(progress)$(took) so far"
  done
}
echo "==> $label…"
start=$SECONDS
report_progress &
reporter=$!
"$@" >"$log" 2>&1
status=$?
kill "$reporter" 2>/dev/null
wait "$reporter" 2>/dev/null
if ((status == 0)); then
  echo "==> $label: done in $(took)"
else
  {
    echo "==> $label: FAILED after $(took) (exit status $status); its whole output: $log"
    echo "--- the end of it:"
    tail -n 40 "$log"
  } >&2
fi
exit "$status"
