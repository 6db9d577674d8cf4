#!/usr/bin/env bash
# ESLint over the client and the stand-in: type-checked TypeScript rules, the React hooks rules
# and the client's layering (shared folders never reach into screen areas; areas meet only
# through their index.ts; route files stay thin). Then the browser tests' own types.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
npx eslint --max-warnings 0 client dev-service
npx tsc -p tests/client-e2e
