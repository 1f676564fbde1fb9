// Landing: capture into an object ball of the ball's colour, the win, and the order of cues.
#include "tests/rules/play_fixture.h"

namespace orb::rules {
namespace {

using namespace testing;

// The ball runs down column 3 from [2][3] and stops at [5][3], because the object ball at [6][3]
// blocks the way. Both have image 3, so it drops in, and no other ball is left.
TEST(Landing, LastBallDroppingInWinsWithCuesInOrder) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  T3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(play, host, 2, 3, Mark::DownRight);
  RunToArrival(play, host);

  // The clock starts on firing. On arrival the capture comes first, then the win it causes, and
  // the stop cue last.
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "goobject", "win", "movebtn"}));
  EXPECT_TRUE(play.levelWon);
  // The ball leaves its stop cell vacated. The target stays an object ball and only its image
  // changes, which is how a filled one is told from an open one.
  EXPECT_EQ(play.board.Cell(5, 3).Kind(), kind::kVacated);
  EXPECT_EQ(play.board.Cell(5, 3).image, -1);
  EXPECT_EQ(play.board.Cell(6, 3).Kind(), kind::kObjectBall);
  EXPECT_EQ(play.board.Cell(6, 3).image, kCapturedObjectImage);
  EXPECT_EQ(play.board.Cell(2, 3).Kind(), kind::kVacated);
  EXPECT_EQ(MarkCount(play.board), 0);
}

// A ball of image 3 sent down-right from [1][3] stops at [5][3] in front of `target` at [6][3];
// a second ball elsewhere keeps the level going.
TEST(Landing, CapturesOnlyIntoAnObjectBallOfTheSameImage) {
  struct Case {
    const char* what;
    const char* target;
    bool captured;
  };
  // The ball travels the same way in all three cases; only the image at [6][3] decides. Both 5 and
  // 16 differ from 3.
  const Case cases[] = {
      {"same colour", "T3", true},
      {"another colour", "T5", false},
      {"already holding a ball", "T16", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState play = StateWith(EmptyBoard(8, 8));
    Place(play.board, 1, 3, "B3");
    Place(play.board, 6, 3, c.target);
    Place(play.board, 7, 7, "B7");
    RecordingHost host;
    SelectAndFire(play, host, 1, 3, Mark::DownRight);
    RunToArrival(play, host);

    const tcell& stop = play.board.Cell(5, 3);
    const tcell& target = play.board.Cell(6, 3);
    EXPECT_FALSE(play.levelWon);
    // Unmarked in every case: after a capture no ball is left there to shoot, and otherwise the
    // target does not match the ball.
    EXPECT_EQ(target.mark, Code(Mark::None));
    if (c.captured) {
      EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "goobject", "movebtn"}));
      EXPECT_EQ(stop.Kind(), kind::kVacated);
      EXPECT_EQ(target.image, kCapturedObjectImage);
      EXPECT_EQ(MarkCount(play.board), 0);
    } else {
      EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "movebtn"}));
      EXPECT_TRUE(stop.KindIs(kind::kBall));
      EXPECT_EQ(stop.image, 3);
      // Skips the leading T, so "T16" is compared as 16: a refused target keeps its image.
      EXPECT_EQ(target.image, std::stoi(c.target + 1));
      EXPECT_EQ(play.board.Cell(4, 3).mark, Code(Mark::UpLeft));  // the stopped ball's marks show
      EXPECT_EQ(play.board.Cell(5, 2).mark, Code(Mark::UpRight));
      EXPECT_EQ(play.board.Cell(5, 4).mark, Code(Mark::DownLeft));
    }
  }
}

// Both balls have the target's original colour. The first changes the target's image, so the
// second, fired along row 6 from [6][0], no longer matches and rests at [6][2].
TEST(Landing, SecondBallIntoAFilledTargetStaysInFrontOfIt) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      "B3 .  .  T3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(play, host, 1, 3, Mark::DownRight);
  RunToArrival(play, host);
  ASSERT_EQ(play.board.Cell(6, 3).image, kCapturedObjectImage);

  // Drops the first shot's cues, so the last check covers the second shot alone.
  host.events.clear();
  SelectAndFire(play, host, 6, 0, Mark::DownLeft);
  RunToArrival(play, host);
  EXPECT_TRUE(play.board.Cell(6, 2).KindIs(kind::kBall));
  EXPECT_EQ(play.board.Cell(6, 2).image, 3);
  EXPECT_EQ(play.board.Cell(6, 3).image, kCapturedObjectImage);
  EXPECT_FALSE(play.levelWon);
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "movebtn"}));
}

// The target is directly ahead, so the stop cell is the ball's own cell and there is no travel.
// Arrival still needs one StepShot, which does the capture. B0 stays on the board, so no win cue
// follows.
TEST(Landing, BallNextToItsTargetDropsInOnTheFirstFrame) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .\n"
      ".  B3 T3 .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  B0\n"
      ".  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(play, host, 1, 1, Mark::DownLeft);
  EXPECT_EQ(play.travelFrames, 0);
  EXPECT_EQ(std::pair(play.stopRow, play.stopCol), std::pair(1, 1));
  EXPECT_EQ(RunToArrival(play, host), 1);
  EXPECT_EQ(play.board.Cell(1, 1).Kind(), kind::kVacated);
  EXPECT_EQ(play.board.Cell(1, 2).image, kCapturedObjectImage);
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "goobject", "movebtn"}));
}

// L0 at [6][3] stops the ball at [5][3]. The matching target at [5][4] lies to the side, and only
// the cell ahead in the shot's direction is tested, so it is offered as the next shot instead.
TEST(Landing, BallStoppingBesideItsTargetIsNotCapturedAndMarksIt) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  T3 .  .  .\n"
      ".  .  .  L0 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(play, host, 1, 3, Mark::DownRight);
  RunToArrival(play, host);
  EXPECT_TRUE(play.board.Cell(5, 3).KindIs(kind::kBall));
  EXPECT_EQ(play.board.Cell(5, 4).image, 3);
  EXPECT_EQ(play.board.Cell(5, 4).mark, Code(Mark::DownLeft));
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "movebtn"}));
}

// The landing check also runs when a ball is selected, on the last shot made. A load forgets
// that shot, so it is not tested against the newly loaded board.
TEST(Landing, LoadingForgetsTheLastShot) {
  // The ball and its target lie exactly where the shot below ends and in the cell beyond it,
  // [5][3] and [6][3]. An old shot tested on this board would therefore count as a capture.
  const Board loaded = BoardOf(
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  T3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n");
  // The run without ForgetShot shows that the call makes the difference, and not the layout of the
  // board.
  for (const bool forget : {true, false}) {
    SCOPED_TRACE(forget ? "loaded after ForgetShot" : "loaded without ForgetShot");
    PlayState play = StateWith(EmptyBoard(8, 8));
    Place(play.board, 1, 3, "B0");
    Place(play.board, 6, 3, "L0");
    RecordingHost host;
    SelectAndFire(play, host, 1, 3, Mark::DownRight);  // stops at [5][3], land beyond
    RunToArrival(play, host);

    if (forget) ForgetShot(play);
    // Replaces the board alone; the other play state, including the last shot, carries over.
    play.board = loaded;
    host.events.clear();
    ClickCell(play, host, 5, 3);

    if (forget) {
      EXPECT_TRUE(play.board.Cell(5, 3).KindIs(kind::kBall));
      EXPECT_EQ(play.board.Cell(6, 3).mark, Code(Mark::DownRight));
      // The click only selects the ball and marks its target, which makes no sound.
      EXPECT_TRUE(host.events.empty());
    } else {  // the old shot's stop cell and the cell beyond it are tested on the new board
      EXPECT_EQ(play.board.Cell(5, 3).Kind(), kind::kVacated);
      // No clock or stop cue, because nothing was fired: the click alone captured the ball and won
      // the level.
      EXPECT_EQ(host.events, (std::vector<std::string>{"goobject", "win"}));
    }
  }
}

TEST(WinCheck, WonWhenNoBallIsLeft) {
  struct Case {
    const char* what;
    Board board;
    bool won;
  };
  // Only balls still in play count. Object balls, open or filled, and other pieces do not hold up
  // a win, so a board with nothing on it is won too.
  const Case cases[] = {
      {"empty board", EmptyBoard(3, 3), true},
      {"object balls and pieces only", BoardOf(
          "T0  L0  .\n"
          ".   O0  T16\n"
          "-   ?   .\n"), true},
      {"one ball", BoardOf(
          "T0  L0  .\n"
          ".   O0  T16\n"
          "-   ?   B2\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsWon(c.board), c.won);
    // IsWon only answers the question. CheckWin also sets levelWon and plays the cue, and must
    // leave both alone while a ball remains.
    PlayState play = StateWith(c.board);
    RecordingHost host;
    CheckWin(play, host);
    EXPECT_EQ(play.levelWon, c.won);
    EXPECT_EQ(host.events, c.won ? std::vector<std::string>{"win"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orb::rules
