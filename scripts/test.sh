#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and end-to-end tests, the same unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for a short run, and the
# Debian package installed, used and removed again.
# Every stage runs even when an earlier one fails; the exit status says whether all passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
failed=()

stage() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}

# Configure, build and test one preset of CMakePresets.json.
preset() {
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" &&
    ctest --preset "$1" -j "${2:-$jobs}"
}

# The end-to-end scripts run side by side once the unit and data tests are done, so that no
# long unit test slows a script's program down.
normal() {
  "$root/scripts/build.sh" || return 1
  local status=0
  ctest --preset default -j "$jobs" -LE e2e || status=1
  ctest --preset default -j "$jobs" -L e2e || status=1
  return $status
}
sanitized() { preset sanitizers; }
fuzzed() { preset fuzz 1; }
# The Debian package installed and removed again: only as root (as in CI).
packaged() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    return 0
  fi
  "$root/tests/e2e/install_package.sh"
}

"$root/scripts/setup.sh" || exit 1
stage "Build and tests" normal
stage "Sanitizer build and unit tests" sanitized
stage "Fuzz targets" fuzzed
stage "Debian package built, installed, used and removed" packaged

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All tests passed."
