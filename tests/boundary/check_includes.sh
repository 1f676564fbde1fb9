#!/usr/bin/env bash
# Checks which folders may include SDL and Qt headers:
#   SDL only in game/sdl/ and game/main.cpp (and its tests),
#   Qt only in editor/ and tools/ (and their tests);
# so board/, game/rules/ and game/shell/ include neither.
# Usage: check_includes.sh <source root>; prints each offending line and fails if any.
set -euo pipefail
root=${1:?source root}
cd "$root"

sdl_allowed='^(game/sdl/|game/main\.cpp$|tests/sdl/|tests/e2e/)'
qt_allowed='^(editor/|tools/|tests/editor/|tests/assetgen/|tests/orbassets/|tests/orbsolve/)'
sdl_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.])'
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>"]|q[a-z]+\.h[>"])'

folders=()
for d in board platform game editor tools levels tests fuzz bench; do
  [ -d "$d" ] && folders+=("$d")
done

status=0
check() {  # <what> <include pattern> <allowed paths>
  local line file
  while IFS= read -r line; do
    file=${line%%:*}
    if ! [[ $file =~ $3 ]]; then
      echo "$1 header outside its layer: $line"
      status=1
    fi
  done < <(grep -rEn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
             "$2" "${folders[@]}" 2>/dev/null || true)
}
check SDL "$sdl_include" "$sdl_allowed"
check Qt "$qt_include" "$qt_allowed"
exit $status
