// The game program on SDL: start-up, the event loop with its fixed-rate frames and the play
// clock, and shut-down.
#pragma once

#include <filesystem>

#include "platform/files/places.h"

namespace orb::sdl {

// How the game is asked to start: full screen or in a window, and a level to play at once.
struct GameLaunch {
  bool windowed = false;
  std::filesystem::path levelFile;  // empty: the intro, as always
};

// Runs the game with its data and the player's files in the given places; returns the process exit status.
int RunGame(const files::Places& places, const GameLaunch& launch = {});

}  // namespace orb::sdl
