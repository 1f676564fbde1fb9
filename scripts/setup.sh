#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: quiet when all are present.
set -euo pipefail

packages=(
  # build
  cmake g++ pkg-config ninja-build git ccache
  # tests, benchmarks, fuzzing
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev nlohmann-json3-dev
  # game: window, sound, text
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
  fonts-dejavu-core fonts-wqy-microhei
  # reference INI reader for the option.ini reader's fuzz target
  libinih-dev
  # editor, art generation, PNG in tools
  qt6-base-dev libgl-dev fonts-liberation2
  # end-to-end smoke tests
  xvfb xauth xdotool imagemagick x11-utils
  # the Debian package (scripts/package.sh: CPack, dpkg-shlibdeps) and its checks
  dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
