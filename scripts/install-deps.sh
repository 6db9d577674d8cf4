#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine: apt packages, then the npm workspace from its lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(grep -v '^\s*#' scripts/apt-packages.txt | sed '/^\s*$/d')
# One query for all of them: asking package by package takes seconds on a busy machine.
declare -A installed
while read -r status name; do
  [[ $status == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null)
missing=()
for pkg in "${wanted[@]}"; do
  # node/npm may come from outside Debian's packages; accept what is already on PATH.
  if [[ "$pkg" == nodejs && -x "$(command -v node)" ]] || [[ "$pkg" == npm && -x "$(command -v npm)" ]]; then
    continue
  fi
  [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Node.js: 22 (22.13 or later) or 24, as the engines of every package.json say: the stand-in's
# identity provider and cookie library want 22 or later. Node 20.19 or later still runs everything
# but is past its end of life; anything older (Debian 12's own nodejs is 18) does not run the
# client's build tools.
node_found=$(node --version 2>/dev/null || echo none)
node_verdict=$(node -e 'const [major, minor] = process.versions.node.split(".").map(Number);
console.log(major === 24 || (major === 22 && minor >= 13) ? "supported" : major === 20 && minor >= 19 ? "past-end-of-life" : "too-old")' 2>/dev/null || echo too-old)
how_to_get_node() {
  cat >&2 <<EOF_NODE
On Debian 12, whose own nodejs is 18, one way is the official binary from the npm registry:
    sudo apt-get install npm          # Debian's npm (and its Node 18), only to fetch the next one
    sudo npm install -g node@24       # Node 24 into /usr/local/bin, ahead of /usr/bin on the PATH
    hash -r && node --version         # v24...
The Node.js project's own binaries for Linux x64, or a version manager (nvm, fnm), work as well.
A change of Node installs the npm packages again on the next run.
EOF_NODE
}
case $node_verdict in
  supported) ;;
  past-end-of-life)
    echo "Node.js $node_found still runs this project, but it is past its end of life: Node 22 (22.13 or later) or 24 is supported." >&2
    how_to_get_node
    ;;
  *)
    echo "Node.js 22 (22.13 or later) or 24 is needed; found: $node_found." >&2
    how_to_get_node
    exit 1
    ;;
esac

# A change of Node (or of the lock file) installs the packages again: the stand-in's database
# driver is a native module built for one Node.
stamp=node_modules/.install-stamp
wanted_stamp="node ABI $(node -p process.versions.modules)"
if [[ ! -f $stamp || package-lock.json -nt $stamp || "$(cat "$stamp")" != "$wanted_stamp" ]]; then
  ./scripts/step.sh "npm packages (npm ci)" npm ci --no-audit --no-fund
  echo "$wanted_stamp" >"$stamp"
fi
