// Fewest-shot solving of a level: breadth-first search over boards, each shot played by the
// game's own rules after the shot before it (the last shot can keep a target from taking the
// ball beside it on the next shot).
//
// Solve may run on any thread; it reads only the board it is given. To stop it from another
// thread, set the atomic flag named in SolveOptions::cancel.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "board/board.h"

namespace orb::solve {

// One shot: the ball on cells[row][col] is shot in `direction`, the mark code 32..35
// (rules::Mark::UpRight .. UpLeft).
struct Shot {
  int row;
  int col;
  int direction;
  friend bool operator==(const Shot&, const Shot&) = default;
};

enum class Status {
  Solved,      // `shots` wins the level, and no fewer shots do
  Unsolvable,  // every reachable board was tried: the level cannot be won
  Limit,       // the state or memory limit stopped the search first: not decided
  Cancelled,   // the cancel flag stopped the search: not decided
};

struct Solution {
  Status status = Status::Unsolvable;
  std::vector<Shot> shots;  // in order; filled only when solved
  std::size_t states = 0;   // distinct states (board and what of the last shot matters) reached,
                            // the start included
};

struct SolveOptions {
  std::size_t maxStates = 0;  // stop with Limit on reaching this many states; 0: no bound
  std::size_t maxBytes = 0;   // stop with Limit before the search holds more memory; 0: no bound
  // Polled while searching; once it reads true the search ends soon with Cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the solving thread every few thousand states with the states reached so far.
  std::function<void(std::size_t states)> progress;
};

// A board without any ball can never be won (the win check runs only after a shot), so it is
// unsolvable. Running out of memory ends the search with Limit. A board whose cells do not
// match its size is unsolvable.
Solution Solve(const Board& start, const SolveOptions& options);
// maxStates = 0 searches without bound.
Solution Solve(const Board& start, std::size_t maxStates = 0);

// A memory bound for `searches` searches running at once: half of the memory the process may
// still take (MemoryHeadroom: the machine, its limits, its cgroups), shared among them. For
// SolveOptions::maxBytes.
std::size_t DefaultMaxBytes(unsigned searches = 1);

}  // namespace orb::solve
