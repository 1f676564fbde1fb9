#!/usr/bin/env bash
# Shows that check_includes.sh finds SDL and Qt includes outside their layers and accepts
# them inside.
set -euo pipefail
check=$(dirname "$0")/check_includes.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$tree/$(dirname "$1")" && printf '%s\n' "$2" >"$tree/$1"; }
put game/sdl/display.cpp '#include <SDL2/SDL.h>'
put game/main.cpp '#include "SDL_mixer.h"'
put tests/support/software_renderer.h '#include <SDL_ttf.h>'
put editor/view.cpp '  #  include <QWidget>'
put tools/assetgen/draw.cpp '#include <QtGui/QPainter>'
put board/board.h '#include <cstdint>'
put game/shell/frame.h '#include "rules/rules.h"'
put tools/assetgen/screens.cpp '#include "game/shell/layout.h"'
"$check" "$tree" || { echo "a clean tree was refused"; exit 1; }

put board/board.cpp '#include <SDL.h>'
put rules/rules.cpp '#include <QString>'
put game/shell/shell.cpp '#include <qglobal.h>'
put game/shell/frame.cpp '#include "SDL_ttf.h"'
put tests/support/boards.cpp '#include <SDL.h>'
if output=$("$check" "$tree"); then
  echo "offending includes were accepted"
  exit 1
fi
for file in board/board.cpp rules/rules.cpp game/shell/shell.cpp game/shell/frame.cpp tests/support/boards.cpp; do
  grep -q "$file" <<<"$output" || { echo "not reported: $file"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq 5 ] || { echo "unexpected reports: $output"; exit 1; }

# Our own modules include only the modules below them.
rm -rf "${tree:?}"/*
put game/shell/frame.h '#include "rules/rules.h"'
put board/board.cpp '#include "game/shell/game.h"'
put game/shell/screens.cpp '#include "game/sdl/display.h"'
put tools/assetgen/hud.cpp '#include "game/shell/game.h"'
put solver/solver.cpp '#include "game/shell/game.h"'
put par/par.cpp '#include "editor/document.h"'
put rules/rules.cpp '#include "solver/solver.h"'
output=$("$check" "$tree") && { echo "includes against the layers were accepted"; exit 1; }
for file in board/board.cpp game/shell/screens.cpp tools/assetgen/hud.cpp solver/solver.cpp par/par.cpp \
            rules/rules.cpp; do
  grep -q "$file" <<<"$output" || { echo "not reported: $file"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq 6 ] || { echo "unexpected reports: $output"; exit 1; }

# The editor includes the level generator and nothing else of levels/; the generator includes
# only the libraries below it.
rm -rf "${tree:?}"/*
put editor/suggest.cpp '#include "levels/generator/generator.h"'
"$check" "$tree" || { echo "the editor including the generator was refused"; exit 1; }
put editor/source.cpp '#include "levels/levelsource.h"'
put levels/generator/generator.cpp '#include "par/par.h"'
output=$("$check" "$tree") && { echo "includes of levels/ against the layers were accepted"; exit 1; }
for file in editor/source.cpp levels/generator/generator.cpp; do
  grep -q "$file" <<<"$output" || { echo "not reported: $file"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq 2 ] || { echo "unexpected reports: $output"; exit 1; }

# A source file in a folder the table does not name is reported, whatever it includes.
rm -rf "${tree:?}"/*
put board/board.cpp '#include "platform/files/files.h"'
put tools/newtool/main.cpp '#include "board/board.h"'
put platform/newlib/text.cpp '#include <string>'
output=$("$check" "$tree") && { echo "sources outside every module were accepted"; exit 1; }
for file in tools/newtool/main.cpp platform/newlib/text.cpp; do
  grep -q "in no module of the layers: $file" <<<"$output" || { echo "not reported: $file"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq 2 ] || { echo "unexpected reports: $output"; exit 1; }
