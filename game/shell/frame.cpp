// The frame loop: the update of each screen, then its picture.
#include "game/shell/frame.h"

#include "game/shell/boardpainter.h"
#include "game/shell/catalogue.h"
#include "game/shell/ending.h"
#include "game/shell/focus.h"
#include "game/shell/hint.h"
#include "game/shell/hud.h"
#include "game/shell/options.h"
#include "game/shell/parfinder.h"
#include "game/shell/pointing.h"
#include "game/shell/progress.h"
#include "game/shell/resume.h"
#include "game/shell/screens.h"
#include "game/shell/slots.h"

namespace orb::shell {

namespace {

constexpr int kFramesPerPattern = 6;
constexpr int kLastAnimPattern = 10;

void DrawScreen(const Game& game, Shell& shell) {
  switch (game.screenState) {
    case Screen::MainMenu: DrawMainMenu(game, shell); break;
    case Screen::Info: DrawInfoPage(game, shell); break;
    case Screen::LevelSelect:
      DrawLevelSelect(game, shell);
      DrawLevelHighlights(game, shell, game.mouseX, game.mouseY);
      break;
    case Screen::About: DrawAboutPage(game, shell); break;
    // The flag is true for the load screen and false for the panel that DrawPlaying puts over the
    // board.
    case Screen::Load: DrawSlotPanel(game, shell, true); break;
    case Screen::Options: DrawOptions(game, shell); break;
    case Screen::Playing: DrawPlaying(game, shell); break;
    case Screen::Ending: DrawEnding(game, shell); break;
    default: break;
  }
}

// A panel over the board (the in-game menu, the save and load panel, the win panel) keeps the
// clock stopped and the pointer plain on every frame it is shown.
void HoldForPanel(Game& game, Shell& shell) {
  if (!shell.display.CanDraw()) return;  // a display that cannot draw shows no panel
  if (!game.menuOpen && !game.slotPanelOpen && !game.play.levelWon) return;
  shell.timers.SetPlayClock(false);
  game.play.cursorKind = rules::Cursor::Plain;
}

}  // namespace

// The tick is tested before it is counted: from 0, six calls keep pattern 0 and the seventh gives
// pattern 1 with tick 1. After pattern 10 comes 1 again, so pattern 0 shows only at the start and
// the cycle lasts 60 frames.
void AdvanceAnimation(Game& game) {
  if (game.animTick == kFramesPerPattern) {
    ++game.animPattern;
    game.animTick = 0;
  }
  if (game.animPattern > kLastAnimPattern) game.animPattern = 1;
  ++game.animTick;
}

void UpdatePlaying(Game& game, Shell& shell) {
  if (game.play.ballMoving) {
    ShellHost host(game, shell);
    rules::StepShot(game.play, host);
    // The win is handled inside the moving branch, so later frames with the ball at rest do not
    // record it again.
    if (game.play.levelWon) {
      RecordWin(game, shell);
      ForgetWonLevel(game, shell);
    } else if (!game.play.ballMoving && !game.menuOpen && !game.slotPanelOpen) {
      PointAtBoard(game, shell);  // the pointer image follows the marks the arrived ball left
    }
    // Done only on the frame the ball stops; on later frames this function leaves the view to
    // EdgeScroll.
    if (!game.play.ballMoving) KeepFocusInView(game);
  }
  UpdateHint(game);
  UpdatePar(game);
  AdvanceAnimation(game);
  EdgeScroll(game);
  // Last, so that while a panel is open it overrides whatever the steps above did to the clock or
  // the pointer image.
  HoldForPanel(game, shell);
}

// Later calls paint over earlier ones, so the panels come after the board and the figures, and the
// win panel lies on top.
void DrawPlaying(const Game& game, Shell& shell) {
  shell.display.Fill(0);
  DrawBoard(game, shell);
  DrawHint(game, shell);
  DrawFocus(game, shell);
  DrawHudFrame(game, shell);
  DrawSteps(game, shell);
  DrawPar(game, shell);
  DrawLevelNumber(game, shell);
  if (game.clockShown) DrawClock(game, shell);
  if (game.menuOpen) DrawGameMenu(game, shell);
  if (game.slotPanelOpen) DrawSlotPanel(game, shell, false);
  if (game.play.levelWon) DrawWinPanel(game, shell);
}

void UpdateFrame(Game& game, Shell& shell) {
  if (game.screenState == Screen::Intro) UpdateIntro(game, shell);
  // Tested again because UpdateIntro can change the screen: the frame that ends the intro goes on
  // to update the new screen at once.
  if (game.screenState == Screen::Intro) return;
  const ScreenPoint pointer = shell.display.Pointer();
  game.mouseX = pointer.x;
  game.mouseY = pointer.y;
  switch (game.screenState) {
    case Screen::MainMenu:
      // Runs on every main-menu frame, so a changed music option takes effect here; musicPlaying
      // keeps the wave from being started anew each time.
      if (shell.display.CanDraw()) ApplyMusicRule(game, shell);
      break;
    case Screen::Playing: UpdatePlaying(game, shell); break;
    default: break;
  }
}

void DrawFrame(const Game& game, Shell& shell) {
  if (game.screenState == Screen::Intro) {
    DrawIntro(game, shell);
    return;
  }
  DrawScreen(game, shell);
  // The highlight goes over the screen and the pointer over both; Flip follows once the picture is
  // complete.
  DrawHotButton(game, shell);
  DrawPointer(game, shell);
  shell.display.Flip();
}

void OnFrame(Game& game, Shell& shell) {
  UpdateFrame(game, shell);
  DrawFrame(game, shell);
}

}  // namespace orb::shell
