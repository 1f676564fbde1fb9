// The level catalogue, the level-select screen, loading levels and moving to the next one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "board/levelfile.h"
#include "board/levellist.h"
#include "game/shell/shell.h"

namespace orb::shell {

// The program's level folder, however its name is spelled on disk.
std::filesystem::path LevelDirectory(const Shell& shell);

// Lists every level file into the catalogue (at start-up, and whenever the select screen
// opens), keeps the shown page within the catalogue, and makes its first level the current
// one when there is none yet.
void FillLevelCatalogue(Game& game, Shell& shell);
// Reads the ball colours of every catalogue entry from its file; none for a file that cannot
// be read.
void ReadBallColours(Game& game);
// The file at a catalogue position; empty outside the catalogue.
std::filesystem::path CatalogueFile(const Game& game, std::int64_t row, std::int64_t col);
// Pages of five rows the catalogue needs, at least the screen's two.
int PageCount(const Game& game);
// Shows page `page`, kept within 1 .. PageCount.
void ShowPage(Game& game, int page);

// At start-up: picks the level kept in progress, else the first level not solved yet, and
// shows its page.
void PickStartingLevel(Game& game);
// The select screen's Start: the picked level, put back as it was left when it is the one in
// progress, else loaded afresh; with no level to pick, a box says why.
void StartPickedLevel(Game& game, Shell& shell);
// The select screen's keys: the arrows move the picked tile (the page follows it), Page Up and
// Page Down show the page before and after (the pick keeps its place on the page), Enter
// starts the picked level.
void LevelSelectKey(Game& game, Shell& shell, int key);

void DrawLevelSelect(const Game& game, Shell& shell);
// The picked level's tile (the current catalogue position) and, unlike it, the tile under
// (x, y).
void DrawLevelHighlights(const Game& game, Shell& shell, int x, int y);
void ClickLevelSelect(Game& game, Shell& shell);
void HoverLevelSelect(Game& game);

// Reads a level into the board with the frame timer stopped. A file that cannot be opened or
// is refused leaves the board as it was and shows the game's message box, naming the file and
// the reason on a second line. A file cut short inside its records loads, with a warning box
// naming it. Ends a shot under way.
LevelReadResult LoadLevelFile(Game& game, Shell& shell, const std::filesystem::path& path);
bool Loaded(const LevelReadResult& result);
// The win panel's next level: loads the catalogue's next entry (level 1 after the last, or
// from a position outside the catalogue); when it loads, the level starts afresh there and is
// autosaved unless it is cut short. When it does not, nothing changes and the panel stays.
bool NextLevel(Game& game, Shell& shell);
// The in-game menu's restart: reloads the current level's file and starts it afresh; when it
// does not load, the board and the menu stay as they were.
bool RestartLevel(Game& game, Shell& shell);
// Makes `file` the current level: at its catalogue position and number when the catalogue
// lists it, else as level 0 from outside the list (the next level after it is level 1).
void PlaceLevelFile(Game& game, const std::filesystem::path& file);
// Goes straight to the playing screen on a level file named at start-up. A file of the
// catalogue plays as its numbered level; any other file plays as level 0, and the next level
// after it is level 1. When the file cannot be played the game stays where it was.
void PlayGivenLevel(Game& game, Shell& shell, const std::filesystem::path& path);

}  // namespace orb::shell
