// The options screen and option.ini.
#pragma once

#include <filesystem>

#include "game/shell/shell.h"

namespace orb::shell {

// Where option.ini is kept; the player's other records live beside it.
std::filesystem::path OptionFilePath(const Shell& shell);

// Reads option.ini into the saved and the edited choices, and the speeds follow: the first
// start's choices when there is no file or it cannot be used (with a warning once a run).
void LoadOptions(Game& game, Shell& shell);
// Writes the edited choices to option.ini; they become the saved ones and the speeds follow.
// A write that fails is reported in an error box and changes nothing.
WriteResult SaveOptions(Game& game, Shell& shell);
// Turns music and sound effects off together, or both on when both are off, and keeps the
// choice in option.ini; a failed write says so and changes nothing.
void ToggleMute(Game& game, Shell& shell);
void DrawOptions(const Game& game, Shell& shell);
// The options screen's click: its two buttons, then the choice under the pointer.
void ClickOptions(Game& game, Shell& shell);
// The toggles and radio choices at (x, y).
void ChooseOptionAt(Game& game, Shell& shell, int x, int y);
// The options screen's keys: Up and Down move the highlight through the three switches, the
// two radio groups and the two buttons (round from either end); Left and Right turn a switch,
// move a group's choice one step or go between the buttons; Enter turns a switch, takes a
// group's next choice (round) or presses the button. The first key shows the highlight.
void OptionsKey(Game& game, Shell& shell, int key);

}  // namespace orb::shell
