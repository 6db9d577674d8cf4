#!/usr/bin/env bash
# Runs one step of the build or the tests between two lines that say what it is and how it
# ended, so that a silent command (the type check, a first build) never looks stuck and a noisy
# one (the bundler's asset list, make's directory lines) does not bury the other steps' lines.
# The step's whole output goes to a log file under build/logs/, named after the step; its path,
# and the end of it, are printed when the step fails.
#   scripts/step.sh "what it does" command [arguments...]
set -uo pipefail
label=$1
shift
log_dir=${STEP_LOG_DIR:-build/logs}
mkdir -p "$log_dir"
name=$(tr -cs '[:alnum:]' '-' <<<"${label,,}")
name=${name#-}
log="$log_dir/${name%-}.log"
took() {
  local seconds=$((SECONDS - start))
  if ((seconds >= 60)); then echo "$((seconds / 60)) min $((seconds % 60)) s"; else echo "$seconds s"; fi
}
echo "==> $label…"
start=$SECONDS
"$@" >"$log" 2>&1
status=$?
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
