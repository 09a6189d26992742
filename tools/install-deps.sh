#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need (only those missing).
# Every package the project uses is listed here, and only here.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  xdg-utils
)
# Only to regenerate the art contact sheet and the music (tools/art, tools/audio): --content-tools.
CONTENT_TOOLS=(librsvg2-bin vorbis-tools)
if [ "${1:-}" = "--content-tools" ]; then
  PACKAGES+=("${CONTENT_TOOLS[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
