// The closing panel: winning the last level of the catalogue ends the list there instead of
// starting level 1 again, with the levels solved and the steps against par added up.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// Whether the level being played is the last of the catalogue.
bool IsLastLevel(const Game& game);

// The solved levels of the catalogue, their best steps and their par (where known) added up.
EndingFigures SumUp(const Game& game);

// Shows the closing panel with the figures as they stand.
void ShowEnding(Game& game);
void DrawEnding(const Game& game, Shell& shell);
// The panel's button, and Enter or Escape, go to the select screen.
void ClickEnding(Game& game, Shell& shell);
void LeaveEnding(Game& game, Shell& shell);

}  // namespace orb::shell
