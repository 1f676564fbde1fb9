// The heads-up display's corner pieces and number fields, the play clock's tick, and the win
// panel.
#include "game/shell/hud.h"

#include <cstdint>
#include <limits>
#include <string>

#include "game/shell/parfinder.h"
#include "game/shell/progress.h"

namespace orb::shell {

namespace {

// The timer item's pattern of the separator between minutes and seconds.
constexpr int kSeparatorPattern = 10;

// Pattern of the digit at `position` of the decimal value (which has at least position+1 digits).
int DigitAt(const std::string& decimal, std::size_t position) { return decimal[position] - '0'; }

void DrawAt(Shell& shell, int item, int pattern, layout::Point at) {
  shell.display.Draw(ListId::Main, item, pattern, at.x, at.y);
}

}  // namespace

// Pads with pattern 0 on the left so that all three places are filled: 7 shows as 007, 42 as 042,
// and 1234 as 123. The value must not be negative, because anything up to 9 is passed on directly
// as a pattern.
void DrawThreeDigits(Shell& shell, int item, int value, const std::array<int, 3>& xs, int y) {
  const auto [x1, x2, x3] = xs;
  Display& display = shell.display;
  if (value <= 9) {
    display.Draw(ListId::Main, item, 0, x1, y);
    display.Draw(ListId::Main, item, 0, x2, y);
    display.Draw(ListId::Main, item, value, x3, y);
    return;
  }
  const std::string decimal = std::to_string(value);
  if (value <= 99) {
    display.Draw(ListId::Main, item, 0, x1, y);
    display.Draw(ListId::Main, item, DigitAt(decimal, 0), x2, y);
    display.Draw(ListId::Main, item, DigitAt(decimal, 1), x3, y);
    return;
  }
  display.Draw(ListId::Main, item, DigitAt(decimal, 0), x1, y);
  display.Draw(ListId::Main, item, DigitAt(decimal, 1), x2, y);
  display.Draw(ListId::Main, item, DigitAt(decimal, 2), x3, y);
}

// Pads like DrawThreeDigits: 5 shows as 05. A clock at 125 minutes shows 12 in its minutes field.
void DrawTwoDigits(Shell& shell, int item, int value, const std::array<int, 2>& xs, int y) {
  const auto [x1, x2] = xs;
  Display& display = shell.display;
  if (value <= 9) {
    display.Draw(ListId::Main, item, 0, x1, y);
    display.Draw(ListId::Main, item, value, x2, y);
    return;
  }
  const std::string decimal = std::to_string(value);
  display.Draw(ListId::Main, item, DigitAt(decimal, 0), x1, y);
  display.Draw(ListId::Main, item, DigitAt(decimal, 1), x2, y);
}

// Unlike the fixed fields, this pads nothing and grows to the right by 17 pixels a digit: 305 from
// x = 398 has its digits at 398, 415 and 432. The value must not be negative, since a minus sign
// would turn into pattern -3.
void DrawNumber(Shell& shell, std::int64_t value, int x, int y) {
  const std::string digits = std::to_string(value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    shell.display.Draw(ListId::Main, shell.assets.main.num2, DigitAt(digits, i),
                       x + layout::kDigitPitch * static_cast<int>(i), y);
  }
}

// The number fields lie within these pads, so the pads have to be drawn before the digits.
void DrawHudFrame(const Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  const MainItems& items = shell.assets.main;
  DrawAt(shell, items.lpad, 0, layout::kLevelPad);
  DrawAt(shell, items.tpad, 0, layout::kClockPad);
  DrawAt(shell, items.steps, 0, layout::kStepsPad);
  DrawAt(shell, items.menu, 0, layout::kMenuPad);
}

void DrawSteps(const Game& game, Shell& shell) {
  DrawThreeDigits(shell, shell.assets.main.num2, game.play.steps, layout::kHudDigitX, layout::kStepsDigitY);
}

void DrawPar(const Game& game, Shell& shell) {
  const std::optional<int> par = CurrentPar(game);
  const MainItems& items = shell.assets.main;
  // Without a known par, or with a negative pad item, neither pad nor digits are drawn, rather
  // than an empty pad.
  if (!par || items.parPad < 0) return;
  DrawAt(shell, items.parPad, 0, layout::kParPad);
  const auto [x1, x2, x3] = layout::kHudDigitX;
  const int x = layout::kParPad.x;
  // The digits keep their places relative to the pad: 6, 24 and 42 shifted by the pad's 72 give
  // 78, 96 and 114. The steps' y serves as it is, because both pads have their top at 531.
  DrawThreeDigits(shell, items.num2, *par, {x + x1, x + x2, x + x3}, layout::kStepsDigitY);
}

void DrawLevelNumber(const Game& game, Shell& shell) {
  DrawThreeDigits(shell, shell.assets.main.num2, game.levelNumber, layout::kHudDigitX, layout::kLevelDigitY);
}

// Reads the split minutes and seconds, not elapsedSeconds, so ShowElapsedTime must have run since
// the count last changed.
void DrawClock(const Game& game, Shell& shell) {
  const int timer = shell.assets.main.timer;
  DrawAt(shell, timer, kSeparatorPattern, {layout::kClockSeparatorX, layout::kClockDigitY});
  DrawTwoDigits(shell, timer, game.clockSeconds, layout::kClockSecondX, layout::kClockDigitY);
  DrawTwoDigits(shell, timer, game.clockMinutes, layout::kClockMinuteX, layout::kClockDigitY);
}

void DrawWinPanel(const Game& game, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  const MainItems& items = shell.assets.main;
  // The panel's picture goes first, as every number below is placed on top of it.
  DrawAt(shell, items.win, 0, layout::kWinPanel);
  DrawThreeDigits(shell, items.num2, game.levelNumber, layout::kWinNumberX, layout::kWinLevelY);
  // The separator comes from the timer item even though the digits around it are "num2" ones, as
  // the pattern number belongs to the timer.
  DrawAt(shell, items.timer, kSeparatorPattern, layout::kWinSeparator);
  DrawTwoDigits(shell, items.num2, game.clockSeconds, layout::kWinSecondX, layout::kWinTimeY);
  DrawTwoDigits(shell, items.num2, game.clockMinutes, layout::kWinMinuteX, layout::kWinTimeY);
  DrawThreeDigits(shell, items.num2, game.play.steps, layout::kWinNumberX, layout::kWinStepsY);
  // Below them, the best steps of every win of this level, and par.
  if (const LevelProgress* best = CurrentProgress(game)) {
    // With no progress recorded for the level, the best-steps field stays blank.
    DrawThreeDigits(shell, items.num2, best->bestSteps, layout::kWinBestX, layout::kWinRecordY);
  }
  // Three outcomes: a known par is drawn in digits, an undecided one as a word, and otherwise the
  // field stays blank.
  if (const std::optional<int> par = CurrentPar(game)) {
    DrawThreeDigits(shell, items.num2, *par, layout::kWinNumberX, layout::kWinRecordY);
  } else if (ParUndecided(game)) {
    // In the well labelled "Par".
    shell.display.Text(layout::kWinNumberX[0], layout::kWinRecordY + 4, "unknown", 10, 51);
  }
}

void OnClockTick(Game& game) {
  if (game.play.ballMoving) return;
  // Tested before adding, because going past the largest signed value would be undefined
  // behaviour.
  if (game.elapsedSeconds < std::numeric_limits<std::int32_t>::max()) ++game.elapsedSeconds;
  ShowElapsedTime(game);
}

// Splits the count for display: 754 seconds give 12 minutes and 34 seconds. Minutes are not
// carried into hours, so they can pass 99.
void ShowElapsedTime(Game& game) {
  game.clockMinutes = game.elapsedSeconds / 60;
  game.clockSeconds = game.elapsedSeconds % 60;
}

// Clears the split fields along with the count, so the display agrees with it without waiting for
// a tick.
void ResetPlayClock(Game& game, Shell& shell) {
  shell.timers.SetPlayClock(false);
  game.elapsedSeconds = 0;
  game.clockMinutes = 0;
  game.clockSeconds = 0;
}

}  // namespace orb::shell
