#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and end-to-end tests, the same unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a short run.
# Every stage runs even when an earlier one fails; the exit status says whether all passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
failed=()

stage() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}

normal() {
  "$root/scripts/build.sh" &&
    ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
}

sanitized() {
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DORB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    >/dev/null &&
    cmake --build "$root/build-asan" &&
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" ctest --test-dir "$root/build-asan" --output-on-failure \
      -j "$jobs" -L unit
}

fuzzed() {
  cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORB_FUZZ=ON \
    -DORB_GUI=OFF >/dev/null &&
    cmake --build "$root/build-fuzz" &&
    ctest --test-dir "$root/build-fuzz" --output-on-failure -L fuzz
}

"$root/scripts/setup.sh" || exit 1
stage "Build and tests" normal
stage "Sanitizer build and unit tests" sanitized
stage "Fuzz targets" fuzzed

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All tests passed."
