// The game's own searches (par, hint) run one at a time within a small memory budget: a large
// level leaves its par unknown and its hint unanswered rather than take the memory the game
// needs, or draw the kernel's out-of-memory killer.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "solver/solver.h"

namespace orb::shell {

inline constexpr std::size_t kSearchBudgetBytes = std::size_t(256) << 20;

inline solve::SolveOptions GameSearchOptions(const std::atomic<bool>& cancel) {
  solve::SolveOptions options;
  options.cancel = &cancel;
  options.maxBytes = std::min(kSearchBudgetBytes, solve::DefaultMaxBytes());
  return options;
}

}  // namespace orb::shell
