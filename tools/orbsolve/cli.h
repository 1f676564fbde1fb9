// The orbsolve command: solves level files and reports as text or JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orb::solve {

// Exit status: 0 every file solved, 1 some file unsolvable or over the state limit, 2 some
// file unreadable (or bad arguments).
int RunOrbsolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orb::solve
