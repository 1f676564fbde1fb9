// Pointing at cells, selecting a ball, its shot marks and firing them.
#include "tests/rules/play_fixture.h"

namespace orb::rules {
namespace {

using namespace testing;

// One piece code, placed on all four sides of the ball, and whether those cells should take marks.
struct NeighbourCase {
  const char* code;
  bool marked;
};

TEST(ShotMarks, NeighbourIsMarkedWhenEmptyOrATargetOfTheBallsColour) {
  // The ball has image 0, so T0 is a target for it, while T1 and the filled T16 block like any
  // other piece.
  const NeighbourCase cases[] = {
      {".", true},  {"-", true},  {"?", true},  {"T0", true},  {"L0", false},
      {"B1", false}, {"O0", false}, {"T1", false}, {"T16", false},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(std::string("neighbours ") + c.code);
    PlayState play = StateWith(EmptyBoard(5, 5));
    Place(play.board, 2, 2, "B0");
    for (auto [row, col] : {std::pair{1, 2}, {2, 3}, {3, 2}, {2, 1}}) Place(play.board, row, col, c.code);
    RecordingHost host;
    ClickCell(play, host, 2, 2);

    // The mark names the direction of the shot: UpLeft is one row less, DownRight one row more,
    // DownLeft one column more and UpRight one column less.
    EXPECT_EQ(play.board.Cell(1, 2).mark, Code(c.marked ? Mark::UpLeft : Mark::None));
    EXPECT_EQ(play.board.Cell(2, 3).mark, Code(c.marked ? Mark::DownLeft : Mark::None));
    EXPECT_EQ(play.board.Cell(3, 2).mark, Code(c.marked ? Mark::DownRight : Mark::None));
    EXPECT_EQ(play.board.Cell(2, 1).mark, Code(c.marked ? Mark::UpRight : Mark::None));
    EXPECT_EQ(MarkCount(play.board), c.marked ? 4 : 0);
    // The ball's image is taken on selection, even when every neighbour is blocked and no shot can
    // follow.
    EXPECT_EQ(play.movingImage, 0);
    EXPECT_EQ(play.steps, 0);
    EXPECT_TRUE(host.events.empty());
  }
}

TEST(ShotMarks, NeighboursOffTheBoardAreSkipped) {
  struct Corner {
    int row, col;
    std::pair<int, int> firstMark;
    Mark firstCode;
    std::pair<int, int> secondMark;
    Mark secondCode;
  };
  // Each corner has two neighbours on the board. For [0][4], row -1 and column 5 fall outside,
  // which leaves [1][4] and [0][3].
  const Corner corners[] = {
      {0, 0, {0, 1}, Mark::DownLeft, {1, 0}, Mark::DownRight},
      {4, 4, {3, 4}, Mark::UpLeft, {4, 3}, Mark::UpRight},
      {0, 4, {1, 4}, Mark::DownRight, {0, 3}, Mark::UpRight},
      {4, 0, {3, 0}, Mark::UpLeft, {4, 1}, Mark::DownLeft},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE("ball at [" + std::to_string(c.row) + "][" + std::to_string(c.col) + "]");
    PlayState play = StateWith(EmptyBoard(5, 5));
    Place(play.board, c.row, c.col, "B2");
    RecordingHost host;
    ClickCell(play, host, c.row, c.col);
    EXPECT_EQ(play.board.Cell(c.firstMark.first, c.firstMark.second).mark, Code(c.firstCode));
    EXPECT_EQ(play.board.Cell(c.secondMark.first, c.secondMark.second).mark, Code(c.secondCode));
    // The total rules out a mark that landed elsewhere, such as on a cell of the next row.
    EXPECT_EQ(MarkCount(play.board), 2);
  }
}

TEST(ShotMarks, SelectingAnotherBallTakesTheFirstBallsMarksAway) {
  PlayState play = StateWith(BoardOf(
      ".  .  .  .  .\n"
      ".  B0 .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  B7 .\n"
      ".  .  .  .  .\n"));
  RecordingHost host;
  ClickCell(play, host, 1, 1);
  ASSERT_EQ(MarkCount(play.board), 4);
  ClickCell(play, host, 3, 3);
  // The two balls share no neighbour, so marks left over from the first would make this 8.
  EXPECT_EQ(MarkCount(play.board), 4);
  EXPECT_EQ(play.board.Cell(2, 3).mark, Code(Mark::UpLeft));
  EXPECT_EQ(play.board.Cell(1, 2).mark, Code(Mark::None));
  EXPECT_EQ(play.movingImage, 7);
}

TEST(Hover, CursorAndPointedCellFollowThePointerOnTheScrolledView) {
  PlayState play = StateWith(EmptyBoard(15, 15));
  // The corner points below are worked out with these scroll values, so a different start position
  // must fail here first.
  ASSERT_EQ(play.board.scrollX, 290);
  ASSERT_EQ(play.board.scrollY, 15);
  Place(play.board, 3, 4, "B2");
  play.board.Cell(3, 5).mark = Code(Mark::DownLeft);

  // The moves run in order on one state, and each expectation builds on the one before. An empty
  // cell resets the cursor but keeps the pointed cell; a point off the board changes neither.
  struct Move {
    const char* what;
    tpoint screen;
    Cursor cursor;
    int pointedRow, pointedCol;
  };
  const Move moves[] = {
      {"onto the ball", ScreenPointOf(play, 3, 4), Cursor::Hand, 3, 4},
      {"onto an empty cell", ScreenPointOf(play, 6, 6), Cursor::Plain, 3, 4},
      {"onto the mark", ScreenPointOf(play, 3, 5), Cursor::Go, 3, 5},
      {"off the board", {0, 0}, Cursor::Go, 3, 5},
      // The left corner belongs to the diamond, the right corner to the empty [4][3].
      {"onto the ball's left corner", {644 - 46 - 290, 147 + 21 - 15}, Cursor::Hand, 3, 4},
      {"onto the ball's right corner", {644 + 46 - 290, 147 + 21 - 15}, Cursor::Plain, 3, 4},
  };
  // Confirms the tip used in the corner points. The left corner is 644 - 46 = 598 and 147 + 21 =
  // 168 on the board, which is (308, 153) on the screen after scrolling.
  ASSERT_EQ(play.board.Shape(3, 4).top, (tpoint{644, 147}));
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    HoverBoard(play, move.screen.x, move.screen.y);
    EXPECT_EQ(play.cursorKind, move.cursor);
    EXPECT_EQ(play.pointedRow, move.pointedRow);
    EXPECT_EQ(play.pointedCol, move.pointedCol);
  }
}

TEST(BoardClick, ActsOnTheLastPointedBallOrMarkWhereverThePointerIsNow) {
  PlayState play = StateWith(EmptyBoard(15, 15));
  Place(play.board, 7, 7, "B4");
  RecordingHost host;

  // Never pointed at anything yet: the click acts on [0][0], which holds no ball.
  ClickBoard(play, host);
  // A new PlayState points at [0][0], so the click has a valid cell to test.
  EXPECT_EQ(MarkCount(play.board), 0);

  PointAt(play, 7, 7);
  PointAt(play, 2, 2);  // an empty cell: plain cursor, the ball stays pointed
  ASSERT_EQ(play.cursorKind, Cursor::Plain);
  ClickBoard(play, host);
  // The click went to the remembered ball although the pointer was over [2][2].
  EXPECT_EQ(MarkCount(play.board), 4);
  EXPECT_EQ(play.steps, 0);
  EXPECT_TRUE(host.events.empty());

  PointAt(play, 8, 7);          // the mark below the ball
  HoverBoard(play, -500, -500);  // then off the board
  ClickBoard(play, host);
  EXPECT_TRUE(play.ballMoving);
  // A step is counted when the shot is fired, before the ball arrives; selecting the ball left it
  // at 0.
  EXPECT_EQ(play.steps, 1);
  EXPECT_EQ(play.shotDirection, Mark::DownRight);
  EXPECT_EQ(host.events, std::vector<std::string>{"clock"});
}

TEST(BoardClick, FirstClickActsOnCellZeroZero) {
  PlayState play = StateWith(EmptyBoard(5, 5));
  Place(play.board, 0, 0, "B0");
  RecordingHost host;
  ClickBoard(play, host);
  EXPECT_EQ(play.board.Cell(0, 1).mark, Code(Mark::DownLeft));
  EXPECT_EQ(play.board.Cell(1, 0).mark, Code(Mark::DownRight));
}

TEST(BoardClick, PointedCellOffTheCurrentBoardIsIgnored) {
  PlayState play = StateWith(EmptyBoard(5, 5));
  // Lies where row 14 would land if it were clamped to the board. No marks below therefore means
  // the click was dropped, not moved to the nearest cell.
  Place(play.board, 4, 4, "B0");
  play.pointedRow = 14;  // left over from a larger board
  play.pointedCol = 4;
  RecordingHost host;
  ClickBoard(play, host);
  EXPECT_EQ(MarkCount(play.board), 0);
  EXPECT_EQ(play.steps, 0);
  EXPECT_TRUE(host.events.empty());
}

TEST(BoardClick, ClicksWhileTheBallTravelsAreIgnored) {
  PlayState play = StateWith(EmptyBoard(15, 15));
  Place(play.board, 2, 7, "B0");
  Place(play.board, 10, 3, "B7");
  RecordingHost host;
  SelectAndFire(play, host, 2, 7, Mark::DownRight);
  // The way from row 2 to row 14 takes longer than five frames, so the ball is still travelling
  // when the clicks come.
  for (int frame = 0; frame < 5; ++frame) StepShot(play, host);
  // A copy, so the checks below can show that the clicks changed nothing in the shot.
  const PlayState before = play;

  // Another ball, then the cell where a mark of it would be: neither selects nor fires.
  ClickCell(play, host, 10, 3);
  EXPECT_EQ(play.cursorKind, Cursor::Hand);  // the hover test still runs
  PointAt(play, 11, 3);
  ClickBoard(play, host);

  EXPECT_EQ(MarkCount(play.board), 0);
  EXPECT_EQ(play.movingImage, before.movingImage);
  EXPECT_EQ(play.steps, 1);
  EXPECT_EQ(play.travelFrame, before.travelFrame);
  EXPECT_EQ(play.stopRow, before.stopRow);
  EXPECT_EQ(host.events, std::vector<std::string>{"clock"});

  RunToArrival(play, host);
  // The ball takes its image from movingImage when it lands. Had the click on B7 selected it, this
  // would be 7.
  EXPECT_EQ(play.board.Cell(14, 7).image, 0);  // the first ball keeps its own colour
  // The same click that was ignored in flight selects the ball once the shot has arrived.
  ClickCell(play, host, 10, 3);
  EXPECT_EQ(play.board.Cell(11, 3).mark, Code(Mark::DownRight));
}

TEST(BoardClick, NothingHappensOnceTheLevelIsWon) {
  PlayState play = StateWith(EmptyBoard(5, 5));
  Place(play.board, 2, 2, "B0");
  // Set by hand while a ball is still there, so that only the flag can be what stops the
  // selection. Hovering is not blocked.
  play.levelWon = true;
  RecordingHost host;
  ClickCell(play, host, 2, 2);
  EXPECT_EQ(play.cursorKind, Cursor::Hand);
  EXPECT_EQ(MarkCount(play.board), 0);
}

// Marks come back with a saved board; the ball behind the mark is the one that is shot.
TEST(BoardClick, MarkFromALoadedBoardShootsTheBallBehindIt) {
  PlayState play = StateWith(EmptyBoard(8, 8));
  Place(play.board, 2, 2, "B2");
  // A DownRight mark is one row past its ball, so the shot starts from [2][2].
  play.board.Cell(3, 2).mark = Code(Mark::DownRight);
  play.movingImage = 9;  // the colour of a ball selected before the load
  RecordingHost host;
  ClickCell(play, host, 3, 2);
  ASSERT_TRUE(play.ballMoving);
  RunToArrival(play, host);
  EXPECT_TRUE(play.board.Cell(7, 2).KindIs(kind::kBall));
  // The image was read from the ball behind the mark, replacing the 9 left in movingImage.
  EXPECT_EQ(play.board.Cell(7, 2).image, 2);
}

TEST(BoardClick, MarkWithoutItsBallOrDirectionFiresNothing) {
  struct StrayMark {
    const char* what;
    int row, col, code;
  };
  // Behind a DownRight mark is the row above: [0][1] is empty and [-1][3] does not exist. The
  // third mark does have a ball above it, at [3][4], so only its code stops the shot.
  const StrayMark marks[] = {
      {"no ball behind the mark", 1, 1, Code(Mark::DownRight)},
      {"behind the mark is off the board", 0, 3, Code(Mark::DownRight)},
      {"a code that names no direction", 4, 4, 40},
  };
  for (const StrayMark& stray : marks) {
    SCOPED_TRACE(stray.what);
    PlayState play = StateWith(EmptyBoard(8, 8));
    Place(play.board, 3, 4, "B2");
    play.board.Cell(stray.row, stray.col).mark = stray.code;
    RecordingHost host;
    ClickCell(play, host, stray.row, stray.col);
    // The cursor reacts to the mark alone; whether it can be fired is decided on the click.
    EXPECT_EQ(play.cursorKind, Cursor::Go);
    EXPECT_FALSE(play.ballMoving);
    EXPECT_EQ(play.steps, 0);
    EXPECT_TRUE(host.events.empty());
    // A refused click leaves the mark in place and does not clear it.
    EXPECT_EQ(play.board.Cell(stray.row, stray.col).mark, stray.code);
  }
}

}  // namespace
}  // namespace orb::rules
