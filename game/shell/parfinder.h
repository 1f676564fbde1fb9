// Par for the level on the board: from the table the build wrote beside the level pack, or
// found by the solver on a thread of its own for any other level.
#pragma once

#include <filesystem>
#include <optional>

#include "game/shell/shell.h"

namespace orb::shell {

// Reads the par table beside the level pack; a missing or damaged table only means that
// pars are found by searching.
void ReadParTable(Game& game, Shell& shell);
// A level has just been loaded onto the board: its par is looked up, or searched for (within
// the game's search budget, and never beside a hint search).
void StartLevelPar(Game& game, const Board& level);
// A saved game has just been loaded: par is that of its level as the file starts it, none
// when the file cannot be read.
void StartFilePar(Game& game, const std::filesystem::path& levelFile);
// Every frame: keeps a par that has been found or given up, and goes on searching once a hint
// search has ended.
void UpdatePar(Game& game);
// The par of a level file as the table and this run know it, without searching; none when
// it is unknown, cannot be won, or the file cannot be read.
std::optional<int> KnownPar(const Game& game, const std::filesystem::path& levelFile);
// Whether the search for the par of the level being played stopped at its budget.
bool ParUndecided(const Game& game);
// The par of the level being played, once known; none for a level that cannot be won.
std::optional<int> CurrentPar(const Game& game);

}  // namespace orb::shell
