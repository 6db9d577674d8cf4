#!/usr/bin/env bash
# The kit gallery in Chromium: reference screenshots in two palettes, light and dark, plus a few
# checks that only a real browser can make. Playwright starts and stops its own dev server.
set -euo pipefail
# Its dev server's port is fixed: in a namespace of its own, no other program can hold it.
source "$(dirname "$0")/../../scripts/own-network.sh" "$@"
cd "$(dirname "$0")/../.."
source scripts/use-node.sh
export QUILLO_GALLERY_PORT="${QUILLO_GALLERY_PORT:-5181}"
npx playwright test -c tests/client-e2e/gallery.config.ts
