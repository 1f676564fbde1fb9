// The save-time check: plain reasons why a level can never be won, so that the author hears of
// them while the level is still saved as it is.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"

namespace orb::editor {

// One line per fault, naming the balls' cells as the status bar does: no ball at all, or a ball colour with fewer targets of its colour than
// balls (a target takes one ball of its colour; the filled target 16 takes any number of balls
// 16). Empty when none of these holds.
std::vector<std::string> LevelFaults(const Board& board);

// The text of the one box that lists the faults.
std::string LevelFaultsMessage(const std::vector<std::string>& faults);

}  // namespace orb::editor
