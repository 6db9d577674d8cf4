#!/usr/bin/env bash
# The set-up's choice of Node (the machine's own, or the pinned one it installs) and what its steps
# print, on stand-ins: nothing is fetched.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 -m unittest tests/setup/test_*.py
