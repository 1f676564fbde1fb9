#!/usr/bin/env bash
# Checks which folders may include what:
#   SDL only in game/sdl/ and game/main.cpp (and its tests and their software renderer),
#   Qt only in editor/ and tools/ (and their tests);
# so the libraries (platform/, board/, rules/, solver/, par/) and game/shell/ include neither;
# and each of our modules includes only itself and the modules below it (the table `layers`):
# no library includes a program (game/, editor/, tools/, levels/), and of levels/ the editor
# includes only the level generator (levels/generator); every source file outside the tests
# belongs to a module of that table.
# Usage: check_includes.sh <source root>; prints each offending line and fails if any.
set -euo pipefail
root=${1:?source root}
cd "$root"

sdl_allowed='^(game/sdl/|game/main\.cpp$|tests/sdl/|tests/support/software_renderer\.h$|tests/e2e/)'
qt_allowed='^(editor/|tools/|tests/editor/|tests/assetgen/|tests/orbassets/|tests/orbsolve/)'
sdl_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.])'
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>"]|q[a-z]+\.h[>"])'

folders=()
for d in platform board rules solver par game editor tools levels tests fuzz bench; do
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

# Each module and the modules it may include besides itself, lowest first. Tests, fuzz targets
# and benchmarks may include anything.
layers=(
  "platform/files:"
  "platform/cli:"
  "board:platform/files"
  "platform/assets:platform/files"
  "rules:board platform/files"
  "solver:rules board platform/files"
  "par:board platform/files"
  "game/shell:par solver rules board platform/assets platform/files"
  "game/sdl:game/shell par solver rules board platform/assets platform/files"
  "game/main.cpp:game/sdl game/shell par solver rules board platform/assets platform/cli platform/files"
  "levels/generator:solver rules board platform/files"
  "editor:levels/generator solver rules board platform/assets platform/cli platform/files"
  "levels:par solver rules board platform/cli platform/files"
  "tools/orbsolve:solver rules board platform/cli platform/files"
  "tools/orbassets:platform/assets platform/cli platform/files"
  "tools/levelpreview:board platform/assets platform/files"
  "tools/assetgen:game/shell/layout.h platform/assets platform/files"
)
own_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/[^"]*"'
for layer in "${layers[@]}"; do
  module=${layer%%:*}
  allowed=("$module" ${layer#*:})
  [ -e "$module" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*include[[:space:]]*"([^"]*)".*/\1/' <<<"${line#*:*:}")
    ok=0
    for prefix in "${allowed[@]}"; do
      [[ $included == "$prefix" || $included == "$prefix"/* ]] && ok=1
    done
    if [ $ok -eq 0 ]; then
      echo "include against the layers: $line"
      status=1
    fi
  done < <(grep -rEn --include='*.h' --include='*.cpp' "$own_include" "$module" 2>/dev/null || true)
done

# A source file of no module would escape the check: every one must lie in a module of the table.
sources=()
for d in platform board rules solver par game editor tools levels; do
  [ -d "$d" ] && sources+=("$d")
done
while IFS= read -r file; do
  covered=0
  for layer in "${layers[@]}"; do
    module=${layer%%:*}
    [[ $file == "$module" || $file == "$module"/* ]] && covered=1
  done
  if [ $covered -eq 0 ]; then
    echo "in no module of the layers: $file"
    status=1
  fi
done < <(find "${sources[@]}" \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print 2>/dev/null || true)
exit $status
