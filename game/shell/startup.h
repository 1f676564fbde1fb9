// Start-up: loading the picture and wave collections, resolving the names the game draws
// and plays, and the form's creation.
#pragma once

#include <filesystem>
#include <string>

#include "game/shell/shell.h"

namespace orb::shell {

// Reads the six picture collections and the wave collection from the program directory and
// resolves the main list's named items; or gives one message naming every file, item or wave
// that is missing or unreadable.
ReadResult<Assets> LoadAssets(const std::filesystem::path& programDirectory);

// Fills assets.main from the main list and checks that every item and wave the game names
// exists. Returns an empty string when all are there, else one message naming what is missing.
std::string ResolveAssetNames(Assets& assets);

// The rest of the start-up once the display exists: frame timer on, empty 15 x 15 board,
// the intro screen, the options read from option.ini, and the level catalogue.
void OnStart(Game& game, Shell& shell);

// The display is going away: a level left unfinished is kept, and both timers stop.
void OnDisplayClosing(Game& game, Shell& shell);

}  // namespace orb::shell
