// The player's progress: the levels solved, each with its best steps and best time, kept in a
// file beside option.ini and written atomically on every win.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/shell/shell.h"

namespace orb::shell {

std::filesystem::path ProgressFilePath(const Shell& shell);

// The file's text: a comment line, then one line per solved level, "STEPS SECONDS NAME", a
// line break or '%' in NAME written as %0A, %0D, %25. Reading skips every line it cannot use
// and keeps the best of repeated names.
Progress ParseProgress(std::string_view text);
std::string FormatProgress(const Progress& progress);

// Reads the progress file; a missing or damaged file leaves no (or only its usable) records.
// A file that cannot be read whole (no read permission, over 1 MB, no regular file) gives the
// records of what can be read and is marked unread (progressUnread).
void ReadProgress(Game& game, Shell& shell);
// The level just won (levelFile, kept by its file name) with steps and elapsedSeconds: keeps the
// better of each and writes the file. A file marked unread is first renamed aside
// ("progress.txt.unreadable"), saying so; where that fails nothing is written. A failed write
// says so in a warning box and keeps the record in memory. A level from outside the catalogue (a
// file given on the command line, such as the editor's copy of a level being made) keeps no
// progress: a copy named like a level of the catalogue would otherwise count for it.
void RecordWin(Game& game, Shell& shell);
// The record of a level file (by its name, wherever it lies), or null when it is not solved.
const LevelProgress* FindProgress(const Game& game, const std::filesystem::path& levelFile);
// The record of the current level, or null when it is not solved or keeps no progress.
const LevelProgress* CurrentProgress(const Game& game);

}  // namespace orb::shell
