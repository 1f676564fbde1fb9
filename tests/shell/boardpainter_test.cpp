// The board picture's walk, layers and depth rule, and edge scrolling.
#include <array>

#include <gtest/gtest.h>

#include "game/shell/boardpainter.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

TEST(BoardPainterTest, LowerHalfStartsAtTheBottomCornerOfTheLastRowsFirstCell) {
  ShellFixture f;
  EXPECT_EQ(LowerHalfBallY(15), 336);
  EXPECT_EQ(LowerHalfBallY(15), f.game.play.board.Shape(14, 0).bottom.y);
}

TEST(BoardPainterTest, PicturesStandOnTheirDiamondOfAJustLoadedBoard) {
  ShellFixture f;
  Board& board = f.game.play.board;
  ASSERT_EQ(board.scrollX, 290);
  ASSERT_EQ(board.scrollY, 15);
  board.Cell(0, 0).surface = 3;
  board.Cell(2, 1).SetKind(kind::kLand);
  board.Cell(2, 1).image = 4;
  DrawBoard(f.game, f.shell);
  // Cell [2][1]'s diamond has its top at (736, 63): the picture stands on the bottom corner.
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{Draw(ListId::Surface, 3, 0, 354, -15),
                                                    Draw(ListId::Land, 4, 0, 400, 30)}));
}

TEST(BoardPainterTest, SurfacesLieBeneathPiecesAndEachCellDrawsItsPieceThenItsMark) {
  ShellFixture f;
  Board& board = f.game.play.board;
  f.game.animPattern = 7;
  auto set = [&](int row, int col, std::string_view kind, int image) {
    board.Cell(row, col).SetKind(kind);
    board.Cell(row, col).image = image;
  };
  set(0, 0, kind::kBall, 1);
  set(0, 1, kind::kOther, 2);
  set(1, 0, kind::kObjectBall, 3);
  board.Cell(1, 1).mark = 34;  // an empty cell still shows its mark
  board.Cell(0, 1).mark = 33;
  board.Cell(1, 1).surface = 5;
  DrawBoard(f.game, f.shell);
  // Diamond tops: [0][0] (690, 0), [0][1] (644, 21), [1][0] (736, 21), [1][1] (690, 42); the
  // view is scrolled by (290, 15) and each picture stands on its diamond's bottom corner.
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{Draw(ListId::Surface, 5, 0, 354, 27),
                                                    Draw(ListId::Ball, 1, 0, 354, -23),
                                                    Draw(ListId::Other, 2, 7, 308, -22),
                                                    Draw(ListId::Main, 33, 7, 308, 6),
                                                    Draw(ListId::ObjectBall, 3, 7, 400, -7),
                                                    Draw(ListId::Main, 34, 7, 354, 27)}));
}

TEST(BoardPainterTest, PicturesOutsideTheirListsDrawNothing) {
  ShellFixture f;
  Board& board = f.game.play.board;
  board.Cell(0, 0).SetKind(kind::kLand);
  board.Cell(0, 0).image = kTestListSize;
  board.Cell(0, 0).surface = -7;
  board.Cell(0, 0).mark = 5000;
  board.Cell(1, 1).SetKind(kind::kObjectBall);
  board.Cell(1, 1).image = -2;
  DrawBoard(f.game, f.shell);
  EXPECT_TRUE(f.display.calls.empty());
}

// The copies of the travelling ball a frame draws in the upper half of the walk (before the
// upper half's last cell [14][0], which carries a land picture) and in the lower half.
std::pair<int, int> BallCopies(int ballY) {
  ShellFixture f;
  rules::PlayState& play = f.game.play;
  play.ballMoving = true;
  play.movingImage = 6;
  play.ballPattern = 13;
  play.ballX = 400;
  play.ballY = ballY;
  play.board.Cell(14, 0).SetKind(kind::kLand);
  play.board.Cell(14, 0).image = 0;
  DrawBoard(f.game, f.shell);
  int upper = 0;
  int lower = 0;
  int landsSeen = 0;
  for (const DrawCall& call : f.display.calls) {
    if (call.list == ListId::Land) ++landsSeen;
    if (call.list != ListId::Ball) continue;
    EXPECT_EQ(call, Draw(ListId::Ball, 6, 13, 400 - 46 - 290, ballY + 42 - kTestBallHeight - 15));
    ++(landsSeen == 0 ? upper : lower);
  }
  EXPECT_EQ(landsSeen, 2);  // [14][0] lies on the middle diagonal: visited in both halves
  return {upper, lower};
}

TEST(BoardPainterTest, TravellingBallChangesLayerAtTheMiddleDiagonalsLowerCorner) {
  EXPECT_EQ(BallCopies(0), std::make_pair(120, 0));
  EXPECT_EQ(BallCopies(335), std::make_pair(120, 0));
  EXPECT_EQ(BallCopies(336), std::make_pair(0, 120));
  EXPECT_EQ(BallCopies(600), std::make_pair(0, 120));
}

TEST(BoardPainterTest, BoardsWithDifferentSizesAreWalkedWithinBothSizes) {
  ShellFixture f;
  Board& board = f.game.play.board;
  board.boardWidth = 3;
  board.boardHeight = 5;
  ResetBoard(board, ViewForm::Game);
  for (tcell& cell : board.cells) cell.surface = 1;
  DrawBoard(f.game, f.shell);
  std::set<std::pair<int, int>> drawn;
  for (const DrawCall& call : f.display.DrawsOf(ListId::Surface)) drawn.insert({call.x, call.y});
  EXPECT_EQ(drawn.size(), 15u);  // every cell once or, on the middle diagonal, twice
}

struct ScrollCase {
  const char* name;
  int width;
  int mouseX, mouseY;
  int startX, startY;
  int endX, endY;
};

TEST(BoardPainterTest, EdgeScrollingStopsJustPastItsBounds) {
  for (const ScrollCase& c : std::vector<ScrollCase>{
           {"left", 15, 0, 300, 290, 15, -2, 15},
           {"right", 15, 799, 300, 290, 15, 742, 15},
           {"up", 15, 400, 0, 290, 15, 290, -45},
           {"down", 15, 400, 599, 290, 15, 290, 151},
           {"one pixel in from the left", 15, 1, 300, 290, 15, 290, 15},
           {"one pixel in from the right", 15, 798, 598, 290, 15, 290, 15},
           {"a board 8 wide never scrolls", 8, 0, 0, -32, -132, -32, -132},
           {"a board 9 wide scrolls", 9, 0, 300, 14, -111, -2, -111},
           {"beyond a bound only back", 15, 0, 300, -40, 15, -40, 15},
       }) {
    ShellFixture f;
    Board& board = f.game.play.board;
    board.boardWidth = board.boardHeight = c.width;
    ResetBoard(board, ViewForm::Game);
    board.scrollX = c.startX;
    board.scrollY = c.startY;
    f.PointAt(c.mouseX, c.mouseY);
    for (int frame = 0; frame < 400; ++frame) EdgeScroll(f.game);
    EXPECT_EQ(board.scrollX, c.endX) << c.name;
    EXPECT_EQ(board.scrollY, c.endY) << c.name;
  }
}

// A window's border makes its last pixel hard to hit: there the band is six pixels wide.
TEST(BoardPainterTest, InAWindowEdgeScrollingStartsAFewPixelsFromTheEdge) {
  struct Case {
    const char* name;
    bool windowed;
    int mouseX, mouseY;
    int stepX, stepY;
  };
  for (const Case& c : {Case{"window, x 794", true, 794, 300, 4, 0}, Case{"window, x 793", true, 793, 300, 0, 0},
                        Case{"window, x 5 and y 594", true, 5, 594, -4, 4},
                        Case{"window, x 6 and y 6", true, 6, 6, 0, 0},
                        Case{"window, y 5", true, 400, 5, 0, -4},
                        Case{"full screen, x 798 and y 1", false, 798, 1, 0, 0}}) {
    ShellFixture f;
    Board& board = f.game.play.board;
    f.game.windowed = c.windowed;
    f.PointAt(c.mouseX, c.mouseY);
    const int startX = board.scrollX;
    const int startY = board.scrollY;
    EdgeScroll(f.game);
    EXPECT_EQ(board.scrollX - startX, c.stepX) << c.name;
    EXPECT_EQ(board.scrollY - startY, c.stepY) << c.name;
  }
}

// The view moves as little as it must to show both cells clear of the HUD's corners, and
// never beyond what edge scrolling reaches.
TEST(BoardPainterTest, KeepInViewShowsBothCells) {
  struct Case {
    const char* name;
    int rowA, colA, rowB, colB;
    int endX, endY;
  };
  for (const Case& c : {Case{"already in view", 7, 7, 8, 7, 290, 15},
                        Case{"the far left, as far as the bound", 0, 14, 0, 13, 0, 15},
                        Case{"the right", 13, 1, 14, 1, 606, 15},
                        Case{"the bottom", 14, 14, 14, 13, 290, 102},
                        Case{"the top", 0, 0, 1, 0, 290, -42}}) {
    ShellFixture f;
    Board& board = f.game.play.board;
    ASSERT_EQ(board.scrollX, 290);
    ASSERT_EQ(board.scrollY, 15);
    const std::array<tpoint, 2> tops = {board.Shape(c.rowA, c.colA).top, board.Shape(c.rowB, c.colB).top};
    KeepInView(board, tops);
    EXPECT_EQ(board.scrollX, c.endX) << c.name;
    EXPECT_EQ(board.scrollY, c.endY) << c.name;
  }
}

TEST(BoardPainterTest, ScrollStepComesFromTheOptions) {
  ShellFixture f;
  f.game.scrollStep = 6;
  f.PointAt(799, 300);
  EdgeScroll(f.game);
  EXPECT_EQ(f.game.play.board.scrollX, 296);
}

}  // namespace
}  // namespace orb::shell
