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
  # node/npm may come from outside Debian's packages; accept what is already on PATH. An old
  # one still serves to fetch the pinned Node (see scripts/ensure-node.sh).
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

# Node.js 22 or 24: the one on the PATH, or the pinned one in .tools/ when that is older.
./scripts/ensure-node.sh
source scripts/use-node.sh
# Native modules (the stand-in's database driver) are built against the headers of the Node in
# use, which its installation ships: not against those a user-wide nodedir setting names.
node_home=$(dirname "$(dirname "$(node -p process.execPath)")")
if [[ -f $node_home/include/node/node_version.h ]]; then export npm_config_nodedir=$node_home; fi

# A change of Node (or of the lock file) installs the packages again: the stand-in's database
# driver is a native module built for one Node.
stamp=node_modules/.install-stamp
wanted_stamp="node ABI $(node -p process.versions.modules)"
if [[ ! -f $stamp || package-lock.json -nt $stamp || "$(cat "$stamp")" != "$wanted_stamp" ]]; then
  # npm itself now and then gives up half-way ("Exit handler never called!", a dropped download).
  # A second try starts afresh (npm ci empties node_modules first) and finds most of it cached;
  # the first try's log stays for a look.
  if ! ./scripts/step.sh "npm packages (npm ci)" npm ci --no-audit --no-fund; then
    ./scripts/step.sh "npm packages (npm ci, second try)" npm ci --no-audit --no-fund
  fi
  echo "$wanted_stamp" >"$stamp"
fi
