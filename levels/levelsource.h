// Level sources: a readable text form of a level, compiled into level files.
//
//   # comment lines start with '#'
//   name: First shot
//   size: 7
//   pieces:
//   .  .  L0 .  .  .  .        one token per cell, cells[row][col], a line per row
//   ...
//   surfaces:
//   0  0  1  .  .  .  .        surface item per cell, '.' for none
//   ...
//
// Piece tokens: '.' empty, Ln land item n, Bn ball colour n, Tn target (object ball) colour n,
// On obstacle (other piece) item n. T16 is a target that is already filled.
#pragma once

#include <string>
#include <string_view>

#include "board/board.h"
#include "platform/files/result.h"

namespace orb::levels {

struct LevelSource {
  std::string name;
  Board board;  // reset in the editor's form, as the editor would save it
};

// The level, or "line N: what is wrong".
ReadResult<LevelSource> ParseLevelSource(std::string_view text);
std::string FormatLevelSource(const LevelSource& level);

}  // namespace orb::levels
