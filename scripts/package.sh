#!/usr/bin/env bash
# Builds the Debian package build/marbloom2_<version>_<arch>.deb: the default build, installed
# under the prefix /usr and packed by CPack (dependencies found by dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
cmake --preset default -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build --preset default
rm -f build/marbloom2_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/marbloom2_*.deb
