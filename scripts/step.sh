#!/usr/bin/env bash
# Runs one long step of the build or the tests between two lines that say what it is and how
# long it took, so that a silent command (the type check, a first build) never looks stuck.
#   scripts/step.sh "what it does" command [arguments...]
set -uo pipefail
label=$1
shift
took() {
  local seconds=$((SECONDS - start))
  if ((seconds >= 60)); then echo "$((seconds / 60)) min $((seconds % 60)) s"; else echo "$seconds s"; fi
}
echo "==> $label…"
start=$SECONDS
"$@"
status=$?
if ((status == 0)); then
  echo "==> $label: done in $(took)"
else
  echo "==> $label: FAILED after $(took) (exit status $status)" >&2
fi
exit "$status"
