#!/usr/bin/env bash
# Installs the Debian packages sitecrew builds with, when they are missing, then configures and
# builds one preset. Sourced by ./test and ./run. The presets build with clang (its runtime
# package carries the sanitizers and libFuzzer); g++ stays for the "gcc" preset and GCC builds.
set -euo pipefail

SITECREW_PACKAGES=(
  cmake ninja-build clang libclang-rt-14-dev g++ pkg-config
  libsimdjson-dev nlohmann-json3-dev libcli11-dev libbullet-dev librecast-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libmd-dev libpugixml-dev libsdl2-dev libimgui-dev libstb-dev libgl-dev libgles-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
)

sitecrew_install_packages() {
  local missing=()
  for p in "${SITECREW_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "sitecrew: missing Debian packages: ${missing[*]}" >&2
    echo "sitecrew: install them with: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "sitecrew: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

# sitecrew_build PRESET: configure (once) and build.
sitecrew_build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
