// The frame loop and the playing screen's fixed sequence.
#include "game/shell/frame.h"

#include "game/shell/boardpainter.h"
#include "game/shell/catalogue.h"
#include "game/shell/hint.h"
#include "game/shell/hud.h"
#include "game/shell/options.h"
#include "game/shell/parfinder.h"
#include "game/shell/pointing.h"
#include "game/shell/progress.h"
#include "game/shell/screens.h"
#include "game/shell/slots.h"

namespace orb::shell {

namespace {

constexpr int kFramesPerPattern = 6;
constexpr int kLastAnimPattern = 10;

void DrawScreen(Game& game, Shell& shell) {
  switch (game.screenState) {
    case Screen::MainMenu: DrawMainMenu(game, shell); break;
    case Screen::Info: DrawInfoPage(game, shell); break;
    case Screen::LevelSelect:
      DrawLevelSelect(game, shell);
      DrawLevelHighlights(game, shell, game.mouseX, game.mouseY);
      break;
    case Screen::About: DrawAboutPage(game, shell); break;
    case Screen::Load: DrawSlotPanel(game, shell, true); break;
    case Screen::Options: DrawOptions(game, shell); break;
    case Screen::Playing: DrawPlaying(game, shell); break;
    default: break;
  }
}

}  // namespace

void AdvanceAnimation(Game& game) {
  if (++game.animTick == kFramesPerPattern) {
    ++game.animPattern;
    game.animTick = 0;
  }
  if (game.animPattern > kLastAnimPattern) game.animPattern = 1;
}

void DrawPlaying(Game& game, Shell& shell) {
  shell.display.Fill(0);
  if (game.play.ballMoving) {
    ShellHost host(game, shell);
    rules::StepShot(game.play, host);
    if (game.play.levelWon) {
      RecordWin(game, shell);
    } else if (!game.play.ballMoving && !game.menuOpen && !game.slotPanelOpen) {
      PointAtBoard(game, shell);  // the pointer image follows the marks the arrived ball left
    }
  }
  UpdateHint(game);
  UpdatePar(game);
  DrawBoard(game, shell);
  DrawHint(game, shell);
  AdvanceAnimation(game);
  DrawHudFrame(game, shell);
  EdgeScroll(game);
  DrawSteps(game, shell);
  DrawLevelNumber(game, shell);
  if (game.clockShown) DrawClock(game, shell);
  if (game.menuOpen) DrawGameMenu(game, shell);
  if (game.slotPanelOpen) DrawSlotPanel(game, shell, false);
  if (game.play.levelWon) DrawWinPanel(game, shell);
}

void OnFrame(Game& game, Shell& shell) {
  if (game.screenState != Screen::Intro) {
    const ScreenPoint pointer = shell.display.Pointer();
    game.mouseX = pointer.x;
    game.mouseY = pointer.y;
    DrawScreen(game, shell);
    DrawHotButton(game, shell);
    DrawPointer(game, shell);
    shell.display.Flip();
  }
  if (game.screenState == Screen::Intro) DrawIntro(game, shell);
}

}  // namespace orb::shell
