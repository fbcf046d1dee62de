#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing (apt-get update first, and only when something must be installed).
# Runs as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libstb-dev fonts-dejavu-core
  # the developer overlay (Dear ImGui with its SDL2 and OpenGL 3 backends)
  libimgui-dev
  # OpenGL through GLVND; drawing without a display (SDL_VIDEODRIVER=offscreen)
  # goes through EGL to Mesa's software rasteriser, llvmpipe.
  libopengl-dev libgl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
