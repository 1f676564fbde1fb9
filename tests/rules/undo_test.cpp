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

// The balls and targets of a board, without the marks of whichever ball is selected.
Board WithoutMarks(Board board) {
  for (tcell& cell : board.cells) cell.mark = Code(Mark::None);
  return board;
}

// Redo over sequences of shots, undos and redos: after each step the board and steps are those
// of the position the sequence has reached, and a redo past the last shot taken back, or after
// a new shot, is refused.
TEST(Redo, TakesForwardWhatUndoTookBackUntilANewShot) {
  const Board board = BoardOf(
      "B0 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  L0 .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  B1\n");
  const std::vector<Shot> shots = {{0, 0, Mark::DownRight}, {4, 4, Mark::UpRight}, {4, 0, Mark::UpLeft}};
  // 'u' undo, 'r' redo, a digit: fire that shot of `shots`. Expected: how many of `shots` the
  // position holds after each step (-1: the step is refused and the position stays).
  struct Case {
    const char* steps;
    std::vector<int> reached;
  };
  const std::vector<Case> cases = {
      {"012r", {1, 2, 3, -1}},
      {"012uur", {1, 2, 3, 2, 1, 2}},
      {"012uuurrr", {1, 2, 3, 2, 1, 0, 1, 2, 3}},
      {"012urr", {1, 2, 3, 2, 3, -1}},
      {"01uu0r", {1, 2, 1, 0, 1, -1}},
      {"ur", {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    PlayState play = StateWith(board);
    RecordingHost host;
    // The position after each number of shots, found by playing them straight.
    std::vector<PlayState> after = {play};
    for (const Shot& shot : shots) {
      PlayState next = after.back();
      Play(next, host, {shot});
      after.push_back(next);
    }
    int at = 0;
    for (std::size_t i = 0; i < c.reached.size(); ++i) {
      const char step = c.steps[i];
      bool done = true;
      if (step == 'u') {
        done = UndoShot(play);
      } else if (step == 'r') {
        done = RedoShot(play);
      } else {
        Play(play, host, {shots[static_cast<std::size_t>(step - '0')]});
      }
      EXPECT_EQ(done, c.reached[i] >= 0) << "step " << i;
      if (done) at = c.reached[i];
      ExpectSameCells(WithoutMarks(play.board), WithoutMarks(after[static_cast<std::size_t>(at)].board));
      EXPECT_EQ(play.steps, at) << "step " << i;
    }
  }
}

TEST(Redo, RefusedWhileTheBallTravels) {
  PlayState play = StateWith(BoardOf(
      "B0 .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  B1\n"));
  RecordingHost host;
  Play(play, host, {{0, 0, Mark::DownRight}});
  ASSERT_TRUE(UndoShot(play));
  SelectAndFire(play, host, 4, 4, Mark::UpRight);
  ASSERT_TRUE(play.ballMoving);
  EXPECT_FALSE(RedoShot(play));
  EXPECT_TRUE(play.ballMoving);
}

}  // namespace
}  // namespace orb::rules
