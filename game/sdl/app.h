// The game program on SDL: start-up, the event loop with its fixed-rate frames and the play
// clock, and shut-down.
#pragma once

#include <filesystem>

namespace orb::sdl {

// Runs the game from the given program directory; returns the process exit status.
int RunGame(const std::filesystem::path& programDirectory);

}  // namespace orb::sdl
