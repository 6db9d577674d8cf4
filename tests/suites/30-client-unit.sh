#!/usr/bin/env bash
# Client logic and component tests (Vitest, jsdom).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
npm run --workspace client test
