#!/usr/bin/env bash
# The Windows layer: cross-compiled with mingw-w64, then its tests run under wine
# against a real Win32 registry in a fresh, temporary wine prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=build-mingw
cmake -S tests/windows -B "$build_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j "$(nproc)" >/dev/null

WINEPREFIX=$(mktemp -d /tmp/quillo-wine.XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# The wine server outlives the programs it serves and would keep our output pipes
# open (a caller waiting for EOF would hang): start it first, detached from them.
wineserver -p >/dev/null 2>&1 </dev/null
wineboot --init >/dev/null 2>&1 </dev/null

wine "$build_dir/quillo-windows-tests.exe" --gtest_brief=1 2>&1 </dev/null | tr -d '\r'
