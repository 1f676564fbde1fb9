// The shot: where it stops, how many frames it takes, where the ball is drawn, how it turns.
#include <set>

#include "tests/rules/play_fixture.h"

namespace orb::rules {
namespace {

using namespace testing;

// The ball at [5][5] shot down-right with land at [9][5]: three cells at normal speed.
TEST(ShotTravel, ThreeCellShotAtNormalSpeedShowsThirtyOnePositions) {
  PlayState play = StateWith(EmptyBoard(15, 15));
  Place(play.board, 5, 5, "B3");
  Place(play.board, 9, 5, "L0");
  RecordingHost host;
  SelectAndFire(play, host, 5, 5, Mark::DownRight);

  EXPECT_EQ(play.shotDirection, Mark::DownRight);
  EXPECT_EQ(std::pair(play.fromRow, play.fromCol), std::pair(5, 5));
  EXPECT_EQ(std::pair(play.stopRow, play.stopCol), std::pair(8, 5));
  // Three cells at ten frames each, the speed in force because this test leaves ballStepFrames
  // alone.
  EXPECT_EQ(play.travelFrames, 30);
  // Firing lifts the ball off its cell at once and it is written into the stop cell only on
  // arrival, so while it travels neither cell holds it.
  EXPECT_EQ(play.board.Cell(5, 5).Kind(), kind::kVacated);
  EXPECT_EQ(play.board.Cell(5, 5).image, -1);
  EXPECT_EQ(play.board.Cell(8, 5).Kind(), kind::kVacated);
  EXPECT_EQ(MarkCount(play.board), 0);

  // Offsets from the start cell's top corner (690, 210) for t = 0 .. 30: 4.6 t across and
  // 2.1 t down, the halves at t = 5, 15 and 25 going to the even neighbour.
  constexpr int kDx[31] = {0,  5,  9,  14, 18, 23, 28, 32,  37,  41,  46,  51,  55,  60,  64, 69,
                           74, 78, 83, 87, 92, 97, 101, 106, 110, 115, 120, 124, 129, 133, 138};
  constexpr int kDy[31] = {0,  2,  4,  6,  8,  10, 13, 15, 17, 19, 21, 23, 25, 27, 29, 32,
                           34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 55, 57, 59, 61, 63};
  ASSERT_EQ(play.board.Shape(5, 5).top, (tpoint{690, 210}));
  // The table's last entry must land exactly on the stop cell's corner: 138 across and 63 down
  // over three cells, which is 46 and 21 per cell.
  ASSERT_EQ(play.board.Shape(8, 5).top, (tpoint{690 + kDx[30], 210 + kDy[30]}));
  // The first step draws the ball at its start, t = 0, so step n shows t = n - 1 and these thirty
  // steps end at t = 29.
  for (int t = 0; t < 30; ++t) {
    StepShot(play, host);
    ASSERT_TRUE(play.ballMoving) << "t = " << t;
    EXPECT_EQ(play.ballX, 690 + kDx[t]) << "t = " << t;
    EXPECT_EQ(play.ballY, 210 + kDy[t]) << "t = " << t;
  }
  // The 31st position is the stop cell's corner, and the ball arrives in the same frame.
  StepShot(play, host);
  EXPECT_FALSE(play.ballMoving);
  EXPECT_TRUE(play.board.Cell(8, 5).KindIs(kind::kBall));
  EXPECT_EQ(play.board.Cell(8, 5).image, 3);
  EXPECT_EQ(play.board.Cell(5, 5).Kind(), kind::kVacated);
  // The shot's start cell follows the ball to where it came to rest, while the drawing position
  // and the travel counters go back to zero.
  EXPECT_EQ(std::pair(play.fromRow, play.fromCol), std::pair(8, 5));
  EXPECT_EQ(std::pair(play.ballX, play.ballY), std::pair(0, 0));
  EXPECT_EQ(play.travelFrames, 0);
  EXPECT_EQ(play.travelTicks, 0);
  // Land stopped the ball, so nothing was captured and no "goobject" stands between the two
  // events.
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "movebtn"}));
}

// The first step only shows the start, so the second gives the offset of one frame: 46 and 21
// divided by the frames per cell, then rounded. At 5 frames that is 9.2 and 4.2, drawn as 9 and 4;
// at 10 it is 4.6 and 2.1, drawn as 5 and 2. The direction only sets the signs.
TEST(ShotTravel, SecondFramePositionBySpeedAndDirection) {
  struct Case {
    Mark direction;
    int stepFrames, dx, dy;
  };
  const Case cases[] = {
      {Mark::DownRight, 5, 9, 4},  {Mark::DownRight, 15, 3, 1}, {Mark::DownRight, 10, 5, 2},
      {Mark::UpRight, 5, 9, -4},   {Mark::DownLeft, 15, -3, 1}, {Mark::UpLeft, 10, -5, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(Code(c.direction)) + ", " +
                 std::to_string(c.stepFrames) + " frames per cell");
    PlayState play = StateWith(EmptyBoard(15, 15));
    play.ballStepFrames = c.stepFrames;
    Place(play.board, 7, 7, "B0");
    RecordingHost host;
    SelectAndFire(play, host, 7, 7, c.direction);
    const tpoint start = play.board.Shape(7, 7).top;
    StepShot(play, host);
    EXPECT_EQ(std::pair(play.ballX, play.ballY), std::pair(start.x, start.y));
    StepShot(play, host);
    EXPECT_EQ(std::pair(play.ballX, play.ballY), std::pair(start.x + c.dx, start.y + c.dy));
  }
}

// A shot takes cells times frames per cell, plus one frame for the arrival: 3 x 10 + 1 = 31. The
// rest sets in once travelFrame reaches 199, so 13 x 15 = 195 stays below it, while 14 x 15 = 210
// crosses it and gives 210 + 300 + 1 = 511.
TEST(ShotTravel, FramesUntilArrivalIncludeTheRests) {
  struct Case {
    int boardSize, cells, stepFrames, frames;
  };
  const Case cases[] = {
      {15, 0, 10, 1},     // straight into an object ball of its colour
      {15, 3, 10, 31},    {15, 3, 5, 16},
      {20, 13, 15, 196},  // 195 frames: never rests
      {20, 14, 15, 511},  // 210 frames: 199 moving, 300 resting, 12 moving
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells at " + std::to_string(c.stepFrames) +
                 " frames per cell");
    PlayState play = StateWith(EmptyBoard(c.boardSize, c.boardSize));
    play.ballStepFrames = c.stepFrames;
    Place(play.board, 2, 5, "B0");
    // The piece goes one row beyond the wanted stop cell, so exactly c.cells open cells lie
    // between it and the ball. With 14 cells that is row 17, which needs the board of 20.
    Place(play.board, 2 + c.cells + 1, 5, c.cells == 0 ? "T0" : "L0");
    RecordingHost host;
    SelectAndFire(play, host, 2, 5, Mark::DownRight);
    // travelFrames counts the moving frames alone; neither the rest nor the arrival frame is in
    // it.
    EXPECT_EQ(play.travelFrames, c.cells * c.stepFrames);
    EXPECT_EQ(RunToArrival(play, host), c.frames);
  }
}

TEST(ShotTravel, RestsThreeHundredFramesTurningOnTheSpot) {
  PlayState play = StateWith(EmptyBoard(20, 20));
  play.ballStepFrames = 15;
  Place(play.board, 2, 5, "B0");
  // Fourteen open cells at 15 frames make 210 moving frames, enough to reach the rest and still
  // have some way to go after it.
  Place(play.board, 17, 5, "L0");
  RecordingHost host;
  SelectAndFire(play, host, 2, 5, Mark::DownRight);
  for (int frame = 1; frame <= 199; ++frame) StepShot(play, host);
  ASSERT_EQ(play.travelFrame, 199);
  const std::pair resting(play.ballX, play.ballY);

  std::set<int> patterns;
  for (int frame = 200; frame <= 499; ++frame) {
    StepShot(play, host);
    ASSERT_EQ(std::pair(play.ballX, play.ballY), resting) << "frame " << frame;
    ASSERT_EQ(play.travelFrame, 199);
    patterns.insert(play.ballPattern);
  }
  // A pattern lasts three frames, so ten of them need 30 and the 300 resting frames go round the
  // cycle ten times.
  EXPECT_EQ(patterns.size(), 10u);  // the whole cycle 11 .. 20 turns while resting

  StepShot(play, host);  // frame 500 moves on
  EXPECT_EQ(play.travelFrame, 200);
  EXPECT_NE(std::pair(play.ballX, play.ballY), resting);
  // travelTicks runs on through the rest while travelFrame stands still, which is why they differ
  // by 300 here.
  EXPECT_EQ(play.travelTicks, 500);
}

TEST(ShotTravel, PatternCyclesChangingOnEveryThirdFrame) {
  struct Case {
    Mark direction;
    int ticksBefore;  // carried over from the shot before
    std::vector<int> cycle;
  };
  // Up-right and down-left have eleven patterns, the other two directions ten. The last case
  // starts with two ticks left over, so its first change comes on the first call, (1 + 2) / 3 = 1,
  // and not on the third.
  const Case cases[] = {
      {Mark::UpRight, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {Mark::DownLeft, 0, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {Mark::DownRight, 0, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {Mark::UpLeft, 0, {21, 20, 19, 18, 17, 16, 15, 14, 13, 12}},
      {Mark::DownRight, 2, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(Code(c.direction)) + ", ticks before " +
                 std::to_string(c.ticksBefore));
    PlayState play = StateWith(EmptyBoard(15, 15));
    play.ballStepFrames = 15;
    play.patternTicks = c.ticksBefore;
    Place(play.board, 7, 7, "B0");
    RecordingHost host;
    SelectAndFire(play, host, 7, 7, c.direction);
    // Firing sets the direction's first pattern whatever tick count was carried over.
    EXPECT_EQ(play.ballPattern, c.cycle.front());
    // Seven cells at 15 frames keep the ball travelling for 105 frames, so all 100 calls fall
    // within the shot and go round even the longer cycles three times.
    for (int call = 1; call <= 100; ++call) {
      StepShot(play, host);
      const std::size_t changes = static_cast<std::size_t>((call + c.ticksBefore) / 3);
      ASSERT_EQ(play.ballPattern, c.cycle[changes % c.cycle.size()]) << "call " << call;
    }
  }
}

// Ball at [7][7] of an empty 15 x 15 board, one piece put in its way.
TEST(ShotTravel, StopsBeforeTheFirstBlockingCellOrAtTheBoardsEdge) {
  // stopRow and stopCol name the last open cell before the piece, and cells is its distance from
  // [7][7]: land at [7][3] stops an up-right shot at [7][4], three cells away. The edge cases put
  // an empty "." in a corner, out of the ball's way.
  struct Case {
    const char* what;
    Mark direction;
    const char* piece;
    int pieceRow, pieceCol;
    int stopRow, stopCol, cells;
  };
  const Case cases[] = {
      {"land", Mark::UpRight, "L0", 7, 3, 7, 4, 3},
      {"a ball", Mark::DownLeft, "B1", 7, 12, 7, 11, 4},
      {"an other piece", Mark::DownRight, "O0", 10, 7, 9, 7, 2},
      {"an object ball of another colour", Mark::UpLeft, "T1", 2, 7, 3, 7, 4},
      {"a vacated cell passes", Mark::DownRight, "-", 10, 7, 14, 7, 7},
      {"an unknown kind passes", Mark::DownRight, "?", 10, 7, 14, 7, 7},
      {"the edge, up-right", Mark::UpRight, ".", 0, 0, 7, 0, 7},
      {"the edge, down-left", Mark::DownLeft, ".", 0, 0, 7, 14, 7},
      {"the edge, up-left", Mark::UpLeft, ".", 0, 0, 0, 7, 7},
      {"the edge, next to it", Mark::DownRight, "L0", 13, 7, 12, 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState play = StateWith(EmptyBoard(15, 15));
    // Colour 5 matches none of the pieces below, so the object ball blocks instead of capturing,
    // and image 5 identifies this ball at the stop cell.
    Place(play.board, 7, 7, "B5");
    Place(play.board, c.pieceRow, c.pieceCol, c.piece);
    RecordingHost host;
    SelectAndFire(play, host, 7, 7, c.direction);
    EXPECT_EQ(std::pair(play.stopRow, play.stopCol), std::pair(c.stopRow, c.stopCol));
    EXPECT_EQ(play.travelFrames, c.cells * 10);

    RunToArrival(play, host);
    EXPECT_EQ(play.board.Cell(7, 7).Kind(), kind::kVacated);
    EXPECT_TRUE(play.board.Cell(c.stopRow, c.stopCol).KindIs(kind::kBall));
    EXPECT_EQ(play.board.Cell(c.stopRow, c.stopCol).image, 5);
    EXPECT_EQ(host.events, (std::vector<std::string>{"clock", "movebtn"}));
  }
}

// Rows and columns have different limits here, so mixing them up shows: with the row limit the
// first shot would end at column 5, not 11. The second shot then checks the last row, 5, from that
// last column.
TEST(ShotTravel, ScansToTheLastColumnOfABoardWiderThanItIsHigh) {
  PlayState play = StateWith(EmptyBoard(6, 12));
  Place(play.board, 2, 1, "B0");
  RecordingHost host;
  SelectAndFire(play, host, 2, 1, Mark::DownLeft);
  RunToArrival(play, host);
  EXPECT_TRUE(play.board.Cell(2, 11).KindIs(kind::kBall));

  SelectAndFire(play, host, 2, 11, Mark::DownRight);
  RunToArrival(play, host);
  EXPECT_TRUE(play.board.Cell(5, 11).KindIs(kind::kBall));
}

TEST(ForgetShot, LoadingDuringAShotWritesNoBallIntoTheNewBoard) {
  PlayState play = StateWith(EmptyBoard(15, 15));
  Place(play.board, 2, 2, "B0");
  RecordingHost host;
  SelectAndFire(play, host, 2, 2, Mark::DownRight);
  // Ten steps into a shot of twelve cells, 120 frames, leave the ball well short of its stop cell
  // [14][2].
  for (int frame = 0; frame < 10; ++frame) StepShot(play, host);

  ForgetShot(play);
  // The old stop row does not exist on an 8 x 8 board, so the shot has to be forgotten before the
  // boards are exchanged.
  play.board = EmptyBoard(8, 8);
  // More steps than the old shot had left, so an arrival still pending would have happened by now.
  for (int frame = 0; frame < 200; ++frame) StepShot(play, host);

  EXPECT_FALSE(play.ballMoving);
  EXPECT_EQ(play.shotDirection, Mark::None);
  EXPECT_EQ(std::pair(play.ballX, play.ballY), std::pair(0, 0));
  EXPECT_EQ(play.travelFrame, 0);
  EXPECT_EQ(play.travelTicks, 0);
  ExpectSameCells(play.board, EmptyBoard(8, 8));
  // The "clock" is from the shot that was dropped; "movebtn" is missing because that ball never
  // arrived.
  EXPECT_EQ(host.events, std::vector<std::string>{"clock"});
}

}  // namespace
}  // namespace orb::rules
