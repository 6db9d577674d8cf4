#!/usr/bin/env bash
# ESLint over the client and the stand-in: type-checked TypeScript rules, the React hooks rules
# and the client's layering (shared folders never reach into screen areas; areas meet only
# through their index.ts; route files stay thin). Then the browser tests' own types.
# The three runs are independent and each mostly on one core: they run side by side.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
npx eslint --max-warnings 0 client >"$scratch/client" 2>&1 &
client=$!
npx eslint --max-warnings 0 dev-service >"$scratch/dev-service" 2>&1 &
service=$!
npx tsc -p tests/client-e2e >"$scratch/browser-tests" 2>&1 &
types=$!
status=0
for run in client:$client dev-service:$service browser-tests:$types; do
  if ! wait "${run#*:}"; then
    status=1
    echo "--- ${run%%:*} failed:"
  fi
  cat "$scratch/${run%%:*}"
done
exit "$status"
