// Picking up where the player left off: the level left unfinished is kept in "resume.sav"
// beside progress.txt (a save file whose title is the level's file name), and the select
// screen's Start puts it back.
#pragma once

#include <filesystem>

#include "game/shell/shell.h"

namespace orb::shell {

std::filesystem::path ResumeFilePath(const Shell& shell);

// At start-up: the level kept in the file. A missing or damaged file, or one naming a level
// the catalogue no longer holds, keeps nothing and says nothing: the game starts as usual.
void ReadResume(Game& game, Shell& shell);

// The player leaves the level being played unfinished (the in-game menu's main menu, quitting,
// closing the window). With steps taken, its board, steps and time are kept, written
// atomically (a shot under way as the position before it); left at its start, a board kept of
// that level goes. A level from outside the catalogue is never kept.
void KeepUnfinishedLevel(Game& game, Shell& shell);

// The level being played has been won: a board kept of it goes.
void ForgetWonLevel(Game& game, Shell& shell);

// Whether the level file is the one kept in progress.
bool InProgress(const Game& game, const std::filesystem::path& levelFile);

// Puts the kept board, steps and time back as the level being played, the clock running;
// false (nothing changes) when the current level is not the one kept.
bool ResumeLevel(Game& game, Shell& shell);

}  // namespace orb::shell
