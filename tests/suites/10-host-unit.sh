#!/usr/bin/env bash
# Host unit tests (GoogleTest, in-memory backend).
set -euo pipefail
cd "$(dirname "$0")/../.."
ctest --test-dir build --output-on-failure -j "$(nproc)"
