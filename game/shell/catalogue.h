// The level catalogue, the level-select screen, loading levels and moving to the next one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/shell.h"

namespace orb::shell {

// File names in natural order ignoring letter case: "2.lvz" before "10.lvz".
bool NaturalLess(std::string_view a, std::string_view b);
// The names in the program's level/ directory that end in ".lvz" (any case), in natural order.
std::vector<std::string> ListLevelFiles(const std::filesystem::path& programDirectory);

void FillLevelCatalogue(Game& game, Shell& shell);
void ShowFirstPage(Game& game);
void ShowSecondPage(Game& game);
void DrawLevelSelect(Game& game, Shell& shell);
void DrawLevelHighlights(Game& game, Shell& shell, int x, int y);
void ClickLevelSelect(Game& game, Shell& shell);
void HoverLevelSelect(Game& game);
// Reads a level into the board with the frame timer stopped; shows the game's message box
// when the file cannot be opened or is refused. Ends a shot under way.
void LoadLevelFile(Game& game, Shell& shell, const std::filesystem::path& path);
void NextLevel(Game& game, Shell& shell);
void RestartLevel(Game& game, Shell& shell);

}  // namespace orb::shell
