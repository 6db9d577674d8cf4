#!/usr/bin/env bash
# The event-stream reader against a bare reference, for frames of 2, 8 and 20 MB (see README).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
exec npx tsx bench/sse/bench.mts "$@"
