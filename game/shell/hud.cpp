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

// Pattern of the digit at `position` of the decimal value (which has at least position+1 digits).
int DigitAt(const std::string& decimal, std::size_t position) { return decimal[position] - '0'; }

}  // namespace

void DrawThreeDigits(Shell& shell, int item, int value, int x1, int x2, int x3, int y) {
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

void DrawTwoDigits(Shell& shell, int item, int value, int x1, int x2, int y) {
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

void DrawHudFrame(Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  const MainItems& items = shell.assets.main;
  shell.display.Draw(ListId::Main, items.lpad, 0, 0, 0);
  shell.display.Draw(ListId::Main, items.tpad, 0, 728, 0);
  shell.display.Draw(ListId::Main, items.steps, 0, 0, 531);
  shell.display.Draw(ListId::Main, items.menu, 0, 728, 531);
}

void DrawSteps(Game& game, Shell& shell) {
  DrawThreeDigits(shell, shell.assets.main.num2, game.play.steps, 6, 24, 42, 561);
}

void DrawLevelNumber(Game& game, Shell& shell) {
  DrawThreeDigits(shell, shell.assets.main.num2, game.levelNumber, 6, 24, 42, 31);
}

void DrawClock(Game& game, Shell& shell) {
  const int timer = shell.assets.main.timer;
  shell.display.Draw(ListId::Main, timer, 10, 757, 38);
  DrawTwoDigits(shell, timer, game.clockSeconds, 768, 778, 38);
  DrawTwoDigits(shell, timer, game.clockMinutes, 737, 747, 38);
}

void DrawWinPanel(Game& game, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  // Repeated on every frame of the panel: the time shown stays frozen, the pointer plain.
  shell.timers.SetPlayClock(false);
  game.play.cursorKind = rules::Cursor::Plain;
  const MainItems& items = shell.assets.main;
  shell.display.Draw(ListId::Main, items.win, 0, 208, 167);
  DrawThreeDigits(shell, items.num2, game.levelNumber, 490, 507, 524, 232);
  shell.display.Draw(ListId::Main, items.timer, 10, 495, 278);
  DrawTwoDigits(shell, items.num2, game.clockSeconds, 507, 524, 273);
  DrawTwoDigits(shell, items.num2, game.clockMinutes, 456, 473, 273);
  DrawThreeDigits(shell, items.num2, game.play.steps, 490, 507, 524, 314);
  // Beyond the described panel: the best steps of every win of this level, and par.
  if (const LevelProgress* best = CurrentProgress(game)) {
    DrawThreeDigits(shell, items.num2, best->bestSteps, 302, 319, 336, 350);
  }
  if (const std::optional<int> par = CurrentPar(game)) {
    DrawThreeDigits(shell, items.num2, *par, 490, 507, 524, 350);
  }
}

void OnClockTick(Game& game) {
  if (game.play.ballMoving) return;
  if (game.elapsedSeconds < std::numeric_limits<std::int32_t>::max()) ++game.elapsedSeconds;
  ShowElapsedTime(game);
}

void ShowElapsedTime(Game& game) {
  game.clockMinutes = game.elapsedSeconds / 60;
  game.clockSeconds = game.elapsedSeconds % 60;
}

void ResetPlayClock(Game& game, Shell& shell) {
  shell.timers.SetPlayClock(false);
  game.elapsedSeconds = 0;
  game.clockMinutes = 0;
  game.clockSeconds = 0;
}

}  // namespace orb::shell
