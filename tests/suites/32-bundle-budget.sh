#!/usr/bin/env bash
# What each window fetches before its first screen, brotli-compressed, against the 200 KB budget:
# counted from the production build's own import graph (frontend-dist/.vite/manifest.json; make
# test builds the client first). Builds nothing itself.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
if [[ ! -f frontend-dist/.vite/manifest.json ]]; then
  echo "frontend-dist/.vite/manifest.json is missing: run 'make build' (or 'npm run --workspace client build') first" >&2
  exit 1
fi
npx tsc -p tests/bundle-budget
npx tsx --test tests/bundle-budget/firstLoad.test.mts tests/bundle-budget/budget.test.mts
