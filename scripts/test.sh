#!/usr/bin/env bash
# Builds everything and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVALIN_BUILD_DIR:-$top/build}"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$top/scripts/install-deps.sh"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300
