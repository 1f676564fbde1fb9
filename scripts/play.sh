#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
if [ -x "$root/dist/orbplay" ]; then
  exec "$root/dist/orbplay"
fi
echo "Built everything into $root/dist; the game program orbplay is not part of this build yet."
