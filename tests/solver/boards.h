// The hand-made boards of the solver's tests, written as in tests/support/boards.h.
#pragma once

#include <cstddef>

#include "solver/solver.h"
#include "tests/support/boards.h"

namespace orb::solve {

// The hand-made boards the solver is tested on, with what solving them finds; also used to
// check that other ways of running the solver agree with it.
struct HandMadeBoard {
  const char* what;
  const char* pieces;
  Status status;
  std::size_t shots;
  std::size_t maxStates = 0;  // 0: no bound
};

inline const HandMadeBoard kHandMadeBoards[] = {
    {"one shot into a target in line", ". . . .\nB0 . . T0\n. . . .\n. . . .\n", Status::Solved, 1},
    {"a ball beside its target drops in at once", "B2 T2 .\n. . .\n. . .\n", Status::Solved, 1},
    {"the edge stops the ball, then it turns into the target",
     "B0 . . .\n. . . .\n. . . .\n. T0 . .\n", Status::Solved, 2},
    {"a target of another colour takes nothing", "B0 . T1\n. . .\n. . .\n", Status::Unsolvable, 0},
    {"a filled target takes no ball", "B0 . T16\n. . .\n. . .\n", Status::Unsolvable, 0},
    {"no ball: never won", ". . .\n. T0 .\n. . .\n", Status::Unsolvable, 0},
    {"two colours, each into its own target",
     "L0 L0 L0 L0 L0\nL0 B0 . . L0\nL0 . . T0 L0\nL0 . . B1 L0\nL0 L0 L0 T1 L0\n", Status::Solved, 3},
    {"a ball is the wall that stops the other in line with its target",
     "L0 L0 L0 L0 L0\nT1 B0 . . B1\nL0 L0 L0 . L0\nL0 L0 L0 T0 L0\nL0 L0 L0 L0 L0\n", Status::Solved, 3},
    {"the state limit ends an open search undecided",
     "B0 . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . T1\n", Status::Limit, 0, 3},
};

}  // namespace orb::solve
