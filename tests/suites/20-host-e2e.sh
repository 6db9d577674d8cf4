#!/usr/bin/env bash
# The real host under Xvfb: main window, bridge, single instance, deep links, shutdown,
# automation test mode (WebKitWebDriver), and the host features' own end-to-end files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
exec /usr/bin/python3 tests/host-e2e/run_all.py
