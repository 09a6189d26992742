#!/usr/bin/env bash
# Builds everything and runs every test (unit, game and content labels).
# Usage: ./test.sh [extra cmake arguments...]   (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERRAMUND_WERROR=ON "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
