#!/usr/bin/env bash
# deps.sh: installs the Debian packages the build, the tests and the game need, if any are missing.
# Sourced by ./test and ./play; safe to run again (it only asks apt for what dpkg lacks).
set -euo pipefail

WW_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libpng-dev libvorbis-dev wamerican-large nlohmann-json3-dev
  libpugixml-dev libcurl4-openssl-dev
  libcpp-httplib-dev libssl-dev openssl  # HTTPS: text downloads, analytics, remote config; tests: a loopback https server
  espeak-ng  # voice clips: tools/voices/make_voices.sh (regenerating content/sounds/MultiLanguage)
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth
  scowl  # word lists: wordwheel-levels generate (regenerating content/)
)

ww_install_deps() {
  local missing=()
  for p in "${WW_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
