#!/usr/bin/env bash
# The real host under Xvfb: main window, bridge, single instance, deep links, shutdown,
# automation test mode (WebKitWebDriver).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tests/host-e2e/run-isolated.sh /usr/bin/python3 tests/host-e2e/run_all.py
