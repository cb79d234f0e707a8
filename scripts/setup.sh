#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Checks first and installs only what is missing, so a second run is quick.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libepoxy-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev fonts-wqy-microhei fonttools
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libsimdjson-dev
  libimgui-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
