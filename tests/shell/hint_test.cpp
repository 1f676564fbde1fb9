// The hint: the next shot of a shortest win, found on a worker and shown on the board.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/shell/frame.h"
#include "game/shell/hint.h"
#include "game/shell/screens.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;
using orb::testing::BoardOf;

const std::atomic<bool> kGoOn{false};

solve::Shot ShotOf(const Hint& hint) {
  EXPECT_EQ(hint.kind, HintKind::Shot);
  return hint.shot;
}

TEST(FindHint, FirstShotOfAShortestWinOrNoWin) {
  rules::PlayState play;
  play.board = BoardOf(
      ".  .  .  .  .\n"
      "B1 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  T1 .  .  .\n");
  // One way only: down-right to row 4 beside the target, then down-left into it.
  EXPECT_EQ(ShotOf(FindHint(play, kGoOn)), (solve::Shot{1, 0, rules::Code(rules::Mark::DownRight)}));

  play.board = BoardOf(
      ".  .  .  .  .\n"
      "B1 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  T2 .  .  .\n");
  EXPECT_EQ(FindHint(play, kGoOn).kind, HintKind::NoWin);
}

// Right after a ball has stopped in front of a target, a ball of that target's colour beside
// it may not drop in on the next shot: the hint is the shot that can be played now.
TEST(FindHint, HeedsTheTargetThatStoppedTheLastShot) {
  rules::PlayState play;
  play.board = BoardOf(
      ".  .  .  B1 .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      "T1 .  .  .  .  .  .\n"
      ".  .  .  T0 B0 .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n");
  rules::testing::RecordingHost host;
  rules::testing::SelectAndFire(play, host, 0, 3, rules::Mark::DownRight);
  rules::testing::RunToArrival(play, host);
  ASSERT_EQ(play.board.Cell(3, 3).Kind(), kind::kBall);

  EXPECT_EQ(ShotOf(FindHint(play, kGoOn)), (solve::Shot{3, 3, rules::Code(rules::Mark::UpRight)}));
}

struct HintTest : ::testing::Test, ShellFixture {
  HintTest() {
    game.screenState = Screen::Playing;
    game.play.board = BoardOf(
        ".  .  .  .  .\n"
        "B1 .  .  .  .\n"
        ".  .  .  .  .\n"
        ".  .  .  .  .\n"
        ".  T1 .  .  .\n");
  }
  // Runs frames until the hint shows, as the frame loop would; none come in 10 s.
  bool FramesUntilShown() {
    for (int i = 0; i < 1000 && !game.hint.shown; ++i) {
      OnFrame(game, shell);
      if (!game.hint.shown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return game.hint.shown.has_value();
  }
  bool DrawsAt(int item, int row, int col) {
    const Board& board = game.play.board;
    const int height = assets.List(ListId::Main).items[static_cast<std::size_t>(item)].Height();
    const tpoint at = PicturePosition(board.Shape(row, col).top, height, board.scrollX, board.scrollY);
    for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
      if (call.item == item && call.x == at.x && call.y == at.y) return true;
    }
    return false;
  }
};

TEST_F(HintTest, ShownOnTheBoardForAFewSecondsThenGone) {
  AskForHint(game);
  ASSERT_TRUE(FramesUntilShown());
  display.calls.clear();
  OnFrame(game, shell);
  const int ring = Item("hint");
  EXPECT_TRUE(DrawsAt(ring, 1, 0)) << "the ball";
  EXPECT_TRUE(DrawsAt(ring, 2, 0)) << "the mark to click";
  EXPECT_TRUE(DrawsAt(rules::Code(rules::Mark::DownRight), 2, 0));

  for (int frame = 1; frame < kHintFrames; ++frame) OnFrame(game, shell);
  EXPECT_FALSE(game.hint.shown);
}

TEST_F(HintTest, GoneOnceTheBoardChanges) {
  AskForHint(game);
  ASSERT_TRUE(FramesUntilShown());
  game.play.board.Cell(1, 0).SetKind(kind::kVacated);  // as a shot or undo would
  game.play.board.Cell(0, 0).SetKind(kind::kBall);
  OnFrame(game, shell);
  EXPECT_FALSE(game.hint.shown);
}

TEST_F(HintTest, NoWinLeftIsSaid) {
  game.play.board = BoardOf(
      ".  .  .  .  .\n"
      "B1 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  T2 .  .  .\n");
  AskForHint(game);
  ASSERT_TRUE(FramesUntilShown());
  display.calls.clear();
  OnFrame(game, shell);
  bool said = false;
  for (const DrawCall& call : display.calls) {
    said |= call.op == DrawCall::Op::Text && call.text.find("No win from here") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

// A click on the ringed mark takes the hinted shot, with no ball selected or another one.
TEST_F(HintTest, ClickOnTheRingedMarkTakesTheHintedShot) {
  game.play.board = BoardOf(
      ".  .  .  .  .\n"
      "B1 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  B2 .\n"
      ".  T1 .  .  T2\n");
  for (bool otherSelected : {false, true}) {
    SCOPED_TRACE(otherSelected ? "another ball selected" : "no ball selected");
    const Board start = game.play.board;
    AskForHint(game);
    ASSERT_TRUE(FramesUntilShown());
    ASSERT_EQ(game.hint.shown->kind, HintKind::Shot);
    const solve::Shot shot = game.hint.shown->shot;
    const CellPosition mark = *HintedMark(game);
    const CellPosition other = shot.row == 1 ? CellPosition{3, 3} : CellPosition{1, 0};
    if (otherSelected) {
      ShellHost host(game, shell);
      rules::MarkShots(game.play, other.row, other.col, host);
    }
    const tpoint top = game.play.board.Shape(mark.row, mark.col).top;
    const ScreenPoint centre{top.x - game.play.board.scrollX, top.y + 21 - game.play.board.scrollY};
    OnPointerMove(game, shell, centre);
    EXPECT_EQ(game.play.cursorKind, rules::Cursor::Go);
    OnClick(game, shell, centre);
    EXPECT_TRUE(game.play.ballMoving);
    EXPECT_EQ(game.play.steps, 1);
    EXPECT_EQ(game.play.shotDirection, static_cast<rules::Mark>(shot.direction));
    EXPECT_EQ(game.play.fromRow, shot.row);
    EXPECT_EQ(game.play.fromCol, shot.col);
    game.play = rules::PlayState{};
    game.play.board = start;
  }
}

// On a board larger than the screen, a hint scrolls its ball and mark into view.
TEST_F(HintTest, BringsItsBallIntoView) {
  std::string rows;
  for (int row = 0; row < 15; ++row) {
    for (int col = 0; col < 15; ++col) {
      rows += row == 0 && col == 13 ? "B1 " : row == 4 && col == 14 ? "T1 " : ".  ";
    }
    rows += "\n";
  }
  game.play.board = BoardOf(rows);
  auto onScreen = [this](int row, int col) {
    const Board& board = game.play.board;
    const tpoint top = board.Shape(row, col).top;
    const int x = top.x - board.scrollX;
    const int y = top.y - board.scrollY;
    return x - 46 >= 0 && x + 46 < 800 && y - 40 >= 0 && y + 42 < 600;
  };
  ASSERT_FALSE(onScreen(0, 13));
  AskForHint(game);
  ASSERT_TRUE(FramesUntilShown());
  ASSERT_EQ(game.hint.shown->kind, HintKind::Shot);
  const CellPosition mark = *HintedMark(game);
  EXPECT_TRUE(onScreen(0, 13));
  EXPECT_TRUE(onScreen(mark.row, mark.col));
}

TEST_F(HintTest, NotAskedWhileABallTravelsOrOnceWon) {
  game.play.ballMoving = true;
  AskForHint(game);
  EXPECT_FALSE(game.hint.search.Busy());
  game.play.ballMoving = false;
  game.play.levelWon = true;
  AskForHint(game);
  EXPECT_FALSE(game.hint.search.Busy());
}

}  // namespace
}  // namespace orb::shell
