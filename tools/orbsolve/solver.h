// Fewest-shot solving of a level: breadth-first search over boards, each shot played by the
// game's own rules after the shot before it (the last shot can keep a target from taking the
// ball beside it on the next shot).
#pragma once

#include <cstddef>
#include <vector>

#include "board/board.h"

namespace orb::solve {

struct Shot {
  int row;
  int col;
  int direction;  // mark code 32..35
  friend bool operator==(const Shot&, const Shot&) = default;
};

enum class Status { Solved, Unsolvable, Limit };

struct Solution {
  Status status = Status::Unsolvable;
  std::vector<Shot> shots;  // in order; filled only when solved
  std::size_t states = 0;   // distinct states (board and what of the last shot matters) reached,
                            // the start included
};

// maxStates = 0 searches without bound. A board without any ball can never be won (the win
// check runs only after a shot), so it is unsolvable.
Solution Solve(const Board& start, std::size_t maxStates = 0);

}  // namespace orb::solve
