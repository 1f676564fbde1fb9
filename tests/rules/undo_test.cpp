// Taking back shots: each undo returns the board, steps and last shot of before the shot.
#include "tests/rules/play_fixture.h"

namespace orb::rules {
namespace {

using namespace testing;

struct Shot {
  int row, col;
  Mark direction;
};

// What the player saw just before firing: the board with the shot ball's marks, and the steps.
struct Before {
  Board board;
  int steps;
};

// Plays the shots by clicks, remembering the position before each.
std::vector<Before> Play(PlayState& play, RecordingHost& host, const std::vector<Shot>& shots) {
  std::vector<Before> before;
  for (const Shot& shot : shots) {
    ClickCell(play, host, shot.row, shot.col);
    before.push_back({play.board, play.steps});
    const int markRow = shot.row + (shot.direction == Mark::DownRight) - (shot.direction == Mark::UpLeft);
    const int markCol = shot.col + (shot.direction == Mark::DownLeft) - (shot.direction == Mark::UpRight);
    ClickCell(play, host, markRow, markCol);
    EXPECT_TRUE(play.ballMoving) << "shot from [" << shot.row << "][" << shot.col << "] not fired";
    RunToArrival(play, host);
  }
  return before;
}

TEST(Undo, TakesBackEveryShotInTurnToTheBoardAsLoaded) {
  struct Case {
    const char* what;
    Board board;
    std::vector<Shot> shots;
  };
  const std::vector<Case> cases = {
      {"one slide", BoardOf(
          ".  .  .  .  .\n"
          ".  B1 .  .  .\n"
          ".  .  .  .  .\n"
          ".  .  .  .  .\n"
          ".  .  .  .  B0\n"), {{1, 1, Mark::DownRight}}},
      {"two balls, three slides",
       BoardOf(
           "B0 .  .  .  .\n"
           ".  .  .  .  .\n"
           ".  .  L0 .  .\n"
           ".  .  .  .  .\n"
           ".  .  .  .  B1\n"),
       {{0, 0, Mark::DownRight}, {4, 4, Mark::UpRight}, {4, 0, Mark::UpLeft}}},
      {"a capture, then a slide",
       BoardOf(
           "B3 .  .  .  .  .  .\n"
           ".  .  .  .  .  .  .\n"
           ".  .  .  .  .  .  .\n"
           "T3 .  .  .  .  .  .\n"
           ".  .  .  .  .  .  B0\n"),
       {{0, 0, Mark::DownRight}, {4, 6, Mark::UpLeft}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState play = StateWith(c.board);
    RecordingHost host;
    const std::vector<Before> before = Play(play, host, c.shots);
    ASSERT_FALSE(play.levelWon);
    EXPECT_EQ(play.steps, static_cast<int>(c.shots.size()));
    play.board.scrollX = 17;  // scrolled meanwhile: the view stays
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      ASSERT_TRUE(UndoShot(play));
      ExpectSameCells(play.board, it->board);
      EXPECT_EQ(play.steps, it->steps);
      EXPECT_EQ(play.board.scrollX, 17);
    }
    const Board atStart = play.board;
    EXPECT_FALSE(UndoShot(play)) << "nothing left to take back";
    ExpectSameCells(play.board, atStart);
    EXPECT_EQ(play.steps, 0);
  }
}

TEST(Undo, TakenBackCaptureEmptiesTheTargetAndReplaysAlike) {
  PlayState play = StateWith(BoardOf(
      "B3 .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      "T3 .  .  .  .  .  .\n"
      ".  .  .  .  .  .  B0\n"));
  RecordingHost host;
  Play(play, host, {{0, 0, Mark::DownRight}});
  ASSERT_EQ(play.board.Cell(3, 0).image, kCapturedObjectImage);
  const Board captured = play.board;

  ASSERT_TRUE(UndoShot(play));
  EXPECT_EQ(play.board.Cell(0, 0).Kind(), kind::kBall);
  EXPECT_EQ(play.board.Cell(3, 0).image, 3);
  ClickCell(play, host, 1, 0);  // the mark the shot was fired from is still offered
  RunToArrival(play, host);
  ExpectSameCells(play.board, captured);
  EXPECT_EQ(play.steps, 1);
}

TEST(Undo, RefusedWhileTheBallTravelsAndOnceTheLevelIsWon) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  T3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(play, host, 0, 3, Mark::DownRight);
  ASSERT_TRUE(play.ballMoving);
  EXPECT_FALSE(UndoShot(play));
  EXPECT_TRUE(play.ballMoving);
  EXPECT_EQ(play.steps, 1);

  RunToArrival(play, host);
  ASSERT_TRUE(play.levelWon);
  const Board won = play.board;
  EXPECT_FALSE(UndoShot(play));
  ExpectSameCells(play.board, won);
  EXPECT_EQ(play.steps, 1);
}

// The last shot decides whether a ball may drop into the target beside the cell that stopped
// it, so taking back the shot after it must bring that last shot back too.
TEST(Undo, BringsBackTheLastShotBeforeTheOneTakenBack) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  B1 .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  T0 B0 .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"));
  RecordingHost host;
  Play(play, host, {{0, 3, Mark::DownRight}, {3, 3, Mark::UpLeft}});
  ClickCell(play, host, 4, 4);
  ASSERT_EQ(MarkOf(play.board.Cell(4, 3)), Mark::UpRight) << "after the second shot the way is open";

  ASSERT_TRUE(UndoShot(play));
  ClickCell(play, host, 4, 4);
  EXPECT_EQ(MarkOf(play.board.Cell(4, 3)), Mark::None) << "the first shot stopped in front of A again";
}

TEST(Undo, LoadingABoardForgetsTheShots) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .\n"
      ".  B1 .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  B0\n"));
  RecordingHost host;
  Play(play, host, {{1, 1, Mark::DownRight}});
  ForgetShot(play);
  EXPECT_FALSE(UndoShot(play));
}

}  // namespace
}  // namespace orb::rules
