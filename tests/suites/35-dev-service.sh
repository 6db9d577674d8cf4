#!/usr/bin/env bash
# The stand-in service over HTTP, and the client's service core and session against it.
# Each test file starts its own stand-in on a free port and stops it afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
npm --prefix dev-service run typecheck
npm --prefix dev-service test
npm run --workspace client test:service
