// Small test boards written as the piece grid of a level source.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "levels/levelsource.h"
#include "solver/solver.h"

namespace orb::solve {

// `pieces`: `size` lines of `size` tokens each (".", Ln, Bn, Tn, On); no surfaces.
inline Board BoardFromPieces(const std::string& pieces, int size) {
  std::string surfaces;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) surfaces += ". ";
    surfaces += "\n";
  }
  const auto parsed = levels::ParseLevelSource("name: test\nsize: " + std::to_string(size) +
                                               "\npieces:\n" + pieces + "surfaces:\n" + surfaces);
  EXPECT_TRUE(parsed.level) << parsed.error;
  return parsed.level ? parsed.level->board : Board{};
}

// The hand-made boards the solver is tested on, with what solving them finds; also used to
// check that other ways of running the solver agree with it.
struct HandMadeBoard {
  const char* what;
  int size;
  const char* pieces;
  Status status;
  std::size_t shots;
  std::size_t maxStates = 0;  // 0: no bound
};

inline const HandMadeBoard kHandMadeBoards[] = {
    {"one shot into a target in line", 4, ". . . .\nB0 . . T0\n. . . .\n. . . .\n", Status::Solved, 1},
    {"a ball beside its target drops in at once", 3, "B2 T2 .\n. . .\n. . .\n", Status::Solved, 1},
    {"the edge stops the ball, then it turns into the target", 4,
     "B0 . . .\n. . . .\n. . . .\n. T0 . .\n", Status::Solved, 2},
    {"a target of another colour takes nothing", 3, "B0 . T1\n. . .\n. . .\n", Status::Unsolvable, 0},
    {"a filled target takes no ball", 3, "B0 . T16\n. . .\n. . .\n", Status::Unsolvable, 0},
    {"no ball: never won", 3, ". . .\n. T0 .\n. . .\n", Status::Unsolvable, 0},
    {"two colours, each into its own target", 5,
     "L0 L0 L0 L0 L0\nL0 B0 . . L0\nL0 . . T0 L0\nL0 . . B1 L0\nL0 L0 L0 T1 L0\n", Status::Solved, 3},
    {"a ball is the wall that stops the other in line with its target", 5,
     "L0 L0 L0 L0 L0\nT1 B0 . . B1\nL0 L0 L0 . L0\nL0 L0 L0 T0 L0\nL0 L0 L0 L0 L0\n", Status::Solved, 3},
    {"the state limit ends an open search undecided", 5,
     "B0 . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . T1\n", Status::Limit, 0, 3},
};

}  // namespace orb::solve
