// The heads-up display, the play clock and the win panel.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// Digit fields drawn from a main-list item whose pattern n shows the digit n. Values too long
// for the field show their leading digits.
void DrawThreeDigits(Shell& shell, int item, int value, int x1, int x2, int x3, int y);
void DrawTwoDigits(Shell& shell, int item, int value, int x1, int x2, int y);

void DrawHudFrame(Game& game, Shell& shell);
void DrawSteps(Game& game, Shell& shell);
void DrawLevelNumber(Game& game, Shell& shell);
void DrawClock(Game& game, Shell& shell);
void DrawWinPanel(Game& game, Shell& shell);

// One second of the play clock; not counted while a shot ball travels.
void OnClockTick(Game& game);

}  // namespace orb::shell
