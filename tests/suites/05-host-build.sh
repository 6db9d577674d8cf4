#!/usr/bin/env bash
# Builds the host and its unit tests (what `make build` builds), for the suites after this one.
# `make test` configures the build and builds the client first, then runs the suites: the browser
# suite, which needs only the client, starts while this one compiles.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ ! -f build/CMakeCache.txt ]]; then
  echo "build/ is not configured: run 'make configure' (or 'make build') first" >&2
  exit 1
fi
cmake --build build -j "$(nproc)"
