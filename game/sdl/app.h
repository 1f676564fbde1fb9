// The game program on SDL: start-up, the event loop with its fixed-rate frames and the play
// clock, and shut-down.
#pragma once

#include <filesystem>

namespace orb::sdl {

// How the game is asked to start: full screen or in a window, and a level to play at once.
struct GameLaunch {
  bool windowed = false;
  std::filesystem::path levelFile;  // empty: the intro, as always
};

// Runs the game from the given program directory; returns the process exit status.
int RunGame(const std::filesystem::path& programDirectory, const GameLaunch& launch = {});

}  // namespace orb::sdl
