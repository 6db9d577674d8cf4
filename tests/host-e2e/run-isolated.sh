#!/usr/bin/env bash
# Runs a command inside its own D-Bus session and Xvfb display and, where the system allows it,
# its own network namespace: the single-instance socket is per user, so a namespace keeps the
# tests apart from a Quillo the same user runs elsewhere on this machine.
set -euo pipefail
if [[ "${QUILLO_E2E_ISOLATED:-}" != 1 ]] && unshare -n true 2>/dev/null; then
  exec env QUILLO_E2E_ISOLATED=1 unshare -n "$0" "$@"
fi
if [[ "${QUILLO_E2E_ISOLATED:-}" == 1 ]]; then
  # A fresh namespace has its loopback down; WebDriver and the test servers need it.
  /usr/bin/python3 - <<'PY'
import fcntl, socket, struct
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack("16sH", fcntl.ioctl(s, 0x8913, struct.pack("16sH", b"lo", 0)))[1]
fcntl.ioctl(s, 0x8914, struct.pack("16sH", b"lo", flags | 1))
PY
fi
export NO_AT_BRIDGE=1
# -noreset: a keyboard layout a test sets before its program starts must outlive setxkbmap.
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$@"
