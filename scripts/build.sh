#!/usr/bin/env bash
# Sets up the machine and builds everything into dist/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DORB_DIST_DIR="$root/dist" >/dev/null
cmake --build "$root/build"
