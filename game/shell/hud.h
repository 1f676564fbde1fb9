// The heads-up display, the play clock and the win panel.
#pragma once

#include <array>
#include <cstdint>

#include "game/shell/shell.h"

namespace orb::shell {

// Digit fields drawn from a main-list item whose pattern n shows the digit n. Values too long
// for the field show their leading digits.
void DrawThreeDigits(Shell& shell, int item, int value, const std::array<int, 3>& xs, int y);
void DrawTwoDigits(Shell& shell, int item, int value, const std::array<int, 2>& xs, int y);
// A whole number of any length in "num2" digits, from (x, y) to the right.
void DrawNumber(Shell& shell, std::int64_t value, int x, int y);

void DrawHudFrame(const Game& game, Shell& shell);
void DrawSteps(const Game& game, Shell& shell);
void DrawLevelNumber(const Game& game, Shell& shell);
// The level's par beside the steps, once it is known.
void DrawPar(const Game& game, Shell& shell);
void DrawClock(const Game& game, Shell& shell);
void DrawWinPanel(const Game& game, Shell& shell);

// One second of the play clock; not counted while a shot ball travels. The count stops at
// the largest value it can hold (a saved game may bring one close to it).
void OnClockTick(Game& game);

// The clock's minutes and seconds of elapsedSeconds.
void ShowElapsedTime(Game& game);

// A level starts afresh: the clock stops and shows 00:00 until the first shot starts it.
void ResetPlayClock(Game& game, Shell& shell);

}  // namespace orb::shell
