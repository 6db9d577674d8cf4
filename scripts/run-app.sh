#!/usr/bin/env bash
# Runs the built program. Starts the local stand-in service first when it exists. Without a
# display the program runs under Xvfb with a temporary HOME, a screenshot of the main window
# goes to build/screenshot.png, and the program is stopped again.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/quillo-desktop
[[ -x "$binary" ]] || { echo "build the program first: make build" >&2; exit 1; }

pids=()
cleanup() {
  # Each was started in a process group of its own: end the whole group (npm starts children).
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

if [[ -f dev-service/src/main.ts && "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  # The stand-in keeps its data beside the app's own data folder, so that a learner's words
  # and sign-in outlive a restart (never inside the repository).
  stand_in_data="${XDG_DATA_HOME:-$HOME/.local/share}/quillo-stand-in"
  STAND_IN_DATA_DIR="$stand_in_data" setsid npm --prefix dev-service start >build/dev-service.log 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then break; fi
    sleep 0.1
  done
  if ! grep -q 'stand-in identity provider:' build/dev-service.log 2>/dev/null && ! kill -0 "${pids[-1]}" 2>/dev/null; then
    echo "the stand-in service did not start:" >&2
    cat build/dev-service.log >&2
    exit 1
  fi
  cat <<EOF_INFO
Stand-in service: http://127.0.0.1:8787 (log: build/dev-service.log)
  Its data (saved words, settings, sign-ins) is kept in: $stand_in_data
  Test users, password quillo-test: ada@quillo.test (onboarded, with saved words), new@quillo.test (before onboarding)
  To start afresh: stop the app, then rm -rf '$stand_in_data'
EOF_INFO
fi

if [[ -n "${DISPLAY:-}" && "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  "$binary"
  exit $?
fi

if [[ "${QUILLO_RUN_APP_HEADLESS:-}" != 1 ]]; then
  home=$(mktemp -d)
  trap 'cleanup; rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  QUILLO_RUN_APP_HEADLESS=1 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" NO_AT_BRIDGE=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x832x24" "$0"
  exit $?
fi

# Headless: start, wait for the main window, let the page paint, take the picture, stop.
setsid "$binary" &
app=$!
pids+=("$app")
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Quillo$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "the main window did not appear" >&2
  exit 1
fi
sleep 3
/usr/bin/python3 tests/host-e2e/screenshot.py build/screenshot.png "$window"
echo "screenshot of the main window: build/screenshot.png"
kill "$app"
wait "$app" 2>/dev/null || true
