#!/usr/bin/env bash
# Runs the built program. Starts the local stand-in service first when it exists. Without a
# display the program runs under Xvfb with a temporary HOME, a screenshot of the main window
# goes to build/screenshot.png, and the program is stopped again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/use-node.sh
binary=build/quillo-desktop
[[ -x "$binary" ]] || { echo "build the program first: make build" >&2; exit 1; }
# What the program and the web view print (and a browser it opens for the sign-in) goes to a log
# of its own, not among the steps' lines.
app_log=build/quillo-desktop.log

pids=()
cleanup() {
  # Each was started in a process group of its own: end the whole group (npm starts children
  # that outlive it), then wait until no process of any group is left, so that the port is free
  # when this script ends. A group that ignores the request is killed after a minute.
  local pid deadline=$((SECONDS + 60))
  # (The group exists once the process has called setsid: right after the start, only the process.)
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    while kill -0 -- "-$pid" 2>/dev/null || kill -0 "$pid" 2>/dev/null; do
      if ((SECONDS >= deadline)); then
        echo "process group $pid did not end when asked to: killed" >&2
        kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
        break
      fi
      sleep 0.1
    done
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
# A signal ends the script by way of its exit trap.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [[ -f dev-service/src/main.ts && "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  # The stand-in keeps its data beside the app's own data folder, so that a learner's words
  # and sign-in outlive a restart (never inside the repository).
  stand_in_data="${XDG_DATA_HOME:-$HOME/.local/share}/quillo-stand-in"
  STAND_IN_DATA_DIR="$stand_in_data" setsid npm --prefix dev-service start >build/dev-service.log 2>&1 &
  pids+=($!)
  # It says so once it listens; a busy machine may take a while to start it.
  deadline=$((SECONDS + 120))
  until grep -q 'stand-in identity provider:' build/dev-service.log 2>/dev/null; do
    if ! kill -0 "${pids[-1]}" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "the stand-in service did not start:" >&2
      cat build/dev-service.log >&2
      exit 1
    fi
    sleep 0.1
  done
  cat <<EOF_INFO
Stand-in service: http://127.0.0.1:8787 (log: build/dev-service.log)
  Its data (saved words, settings, sign-ins) is kept in: $stand_in_data
  Test users, password quillo-test: ada@quillo.test (onboarded, with saved words), new@quillo.test (before onboarding)
  To start afresh: stop the app, then rm -rf '$stand_in_data'
EOF_INFO
fi

if [[ -n "${DISPLAY:-}" && "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  echo "Quillo is running (its messages: $app_log); quitting it ends the stand-in too"
  "$binary" >"$app_log" 2>&1
  exit $?
fi

if [[ "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  home=$(mktemp -d)
  trap 'cleanup; rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  # The session bus's daemon reports each service it starts (the accessibility bus): not the
  # developer's business, so those lines are left out.
  QUILLO_RUN_APP_HEADLESS=1 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" NO_AT_BRIDGE=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x832x24" "$0" \
    > >(grep --line-buffered -v '^SpiRegistry daemon') 2> >(grep --line-buffered -v '^dbus-daemon\[' >&2)
  exit $?
fi

# Headless: start, wait for the main window, let the page paint, take the picture, stop.
setsid "$binary" >"$app_log" 2>&1 &
app=$!
pids+=("$app")
window=""
deadline=$((SECONDS + 120))
while [[ -z "$window" ]] && ((SECONDS < deadline)) && kill -0 "$app" 2>/dev/null; do
  window=$(xdotool search --onlyvisible --name '^Quillo$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] || sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "the main window did not appear" >&2
  exit 1
fi
# The page paints a moment after the window maps (longer on a busy machine): take pictures until
# one shows more than a blank window.
deadline=$((SECONDS + 120))
until /usr/bin/python3 -c 'import sys; sys.path.insert(0, "tests/host-e2e"); from harness import distinct_colours, screenshot
screenshot(*sys.argv[1:]); sys.exit(0 if distinct_colours(sys.argv[1]) > 2 else 1)' build/screenshot.png "$window" 2>/dev/null; do
  ((SECONDS < deadline)) || break
  sleep 0.5
done
echo "screenshot of the main window: build/screenshot.png"
kill "$app"
wait "$app" 2>/dev/null || true
