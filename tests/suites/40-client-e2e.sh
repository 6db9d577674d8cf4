#!/usr/bin/env bash
# Client flows in Debian's Chromium against the stand-in service (Playwright).
# Needs the built client in frontend-dist (make test builds it first); builds nothing itself.
set -euo pipefail
# Its ports (the stand-in, the preview, the dev server) are fixed: in a namespace of its own,
# no other program can hold them or answer in their place.
source "$(dirname "$0")/../../scripts/own-network.sh" "$@"
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
if [[ ! -f frontend-dist/index.html ]]; then
  echo "frontend-dist/index.html is missing: run 'make build' (or 'npm run --workspace client build') first" >&2
  exit 1
fi
export CI="${CI:-1}"
tmp_home=$(mktemp -d)
trap 'rm -rf "$tmp_home"' EXIT
# What a failed test leaves (its error context: the page's accessibility snapshot) outlives the run,
# beside the suites' logs; Playwright empties the folder when a run starts.
HOME="$tmp_home" XDG_CONFIG_HOME="$tmp_home/.config" XDG_CACHE_HOME="$tmp_home/.cache" \
  npx playwright test --config playwright.config.ts --output build/test-logs/40-client-e2e-results
