#!/usr/bin/env bash
# Builds the game and starts it. Arguments after the script go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target terramund
exec "$BUILD_DIR/app/terramund" "$@"
