# Sourced at the top of a script as `source scripts/own-network.sh "$@"`: where the system allows
# it, the script runs again in a network namespace of its own, with only its loopback up. Its fixed
# ports are then its own: a `make run`, or another clone's tests, on this machine cannot take them
# or answer in their place. Where namespaces are not allowed, the script runs on as it is.
if [[ "${QUILLO_OWN_NETWORK:-}" != "$BASHPID" ]] && unshare -n true 2>/dev/null; then
  # The marker names the process that is inside: a script this one starts gets a namespace too.
  exec unshare -n bash -c 'export QUILLO_OWN_NETWORK=$$; exec bash "$0" "$@"' "$0" "$@"
fi
if [[ "${QUILLO_OWN_NETWORK:-}" == "$BASHPID" ]]; then
  # A fresh namespace has its loopback down.
  /usr/bin/python3 - <<'PY'
import fcntl, socket, struct
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack("16sH", fcntl.ioctl(s, 0x8913, struct.pack("16sH", b"lo", 0)))[1]
fcntl.ioctl(s, 0x8914, struct.pack("16sH", b"lo", flags | 1))
PY
fi
