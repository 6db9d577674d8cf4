# shellcheck shell=bash
# Sourced by the scripts that run node, npm or npx: puts the Node that the set-up chose
# (scripts/ensure-node.sh) first on the PATH, so that a script run by hand rather than through
# make runs on it too. Without a pinned Node in .tools/ the entry is unused.
PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)/.tools/node/bin:$PATH"
# npm says nothing of newer npm releases among the steps' lines (nor asks the registry for them).
export NPM_CONFIG_UPDATE_NOTIFIER=false
