// Pointing at the board: a ball's visible picture answers before the diamonds beneath it.
#include <gtest/gtest.h>

#include "game/shell/pointing.h"
#include "game/shell/screens.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

constexpr int kBall = 1;
constexpr int kBallWidth = 92;
constexpr int kBallHeight = 60;
constexpr int kRadius = 24;

// A round ball on a transparent square: the sphere's centre stands 12 pixels below the top
// corner of its diamond, so its top reaches over the diamonds of the cells behind it.
assets::ImageItem RoundBall() {
  assets::ImageItem item = orb::testing::SolidItem("", kBallWidth, kBallHeight, 1, testing::kTestColour);
  for (int y = 0; y < kBallHeight; ++y) {
    for (int x = 0; x < kBallWidth; ++x) {
      const int dx = x - kBallWidth / 2;
      const int dy = y - kBallHeight / 2;
      const bool inside = dx * dx + dy * dy <= kRadius * kRadius;
      item.rgba[static_cast<std::size_t>(y * kBallWidth + x) * 4 + 3] = inside ? 255 : 0;
    }
  }
  return item;
}

struct PointingTest : ::testing::Test, ShellFixture {
  PointingTest() {
    auto& balls = assets.lists[static_cast<int>(ListId::Ball)].items;
    balls[kBall] = RoundBall();
    assets.ballCoverage = CoverageOf(assets.List(ListId::Ball));
    // As in the game, whose host frees the pixels once the textures hold them.
    for (assets::ImageItem& item : balls) std::vector<std::uint8_t>().swap(item.rgba);
    game.play.board.boardWidth = 6;
    game.play.board.boardHeight = 6;
    ResetBoard(game.play.board, ViewForm::Game);
    game.play.board.scrollX = 30;
    game.play.board.scrollY = -40;
    PutBall(3, 3);
  }
  void PutBall(int row, int col) {
    tcell& cell = game.play.board.Cell(row, col);
    cell.SetKind(kind::kBall);
    cell.image = kBall;
  }
  // A screen point relative to the top corner of a cell's diamond.
  ScreenPoint Near(int row, int col, int dx, int dy) const {
    const tpoint top = game.play.board.Shape(row, col).top;
    return {top.x + dx - game.play.board.scrollX, top.y + dy - game.play.board.scrollY};
  }
  std::optional<CellPosition> BallAt(ScreenPoint point) const {
    return BallPictureAt(game.play.board, assets.ballCoverage, point.x, point.y);
  }
  std::vector<std::pair<int, int>> MarksAndPictures() const {
    std::vector<std::pair<int, int>> cells;
    for (const tcell& cell : game.play.board.cells) cells.emplace_back(cell.mark, cell.image);
    return cells;
  }
  void Point(ScreenPoint point) {
    PointAt(point.x, point.y);
    PointAtBoard(game, shell);
  }
};

TEST_F(PointingTest, BallAnswersOnItsVisiblePixelsOnly) {
  struct Case {
    const char* what;
    int dx, dy;
    bool ball;
  };
  const Case cases[] = {
      {"its own diamond", 0, 21, true},
      {"the sphere's top, over the diamond behind", 0, -10, true},
      {"the sphere's left, over the up-left neighbour", -20, 0, true},
      {"just above the sphere", 0, -13, false},
      {"a transparent corner of the picture", -44, -16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = BallAt(Near(3, 3, c.dx, c.dy));
    EXPECT_EQ(found.has_value(), c.ball);
    if (found) {
      EXPECT_EQ(*found, (CellPosition{3, 3}));
    }
  }
}

TEST_F(PointingTest, FrontBallWinsWhereTwoPicturesOverlap) {
  PutBall(2, 2);  // straight behind [3][3], its sphere reaching down over the front ball's top
  const ScreenPoint overlap = Near(3, 3, 0, -10);
  EXPECT_EQ(BallAt(overlap), (CellPosition{3, 3}));
  game.play.board.Cell(3, 3).SetKind(kind::kVacated);
  EXPECT_EQ(BallAt(overlap), (CellPosition{2, 2}));
}

TEST_F(PointingTest, HoverTakesTheBallOverTheMarkBehindItAndTheMarkElsewhere) {
  game.play.board.Cell(2, 3).mark = rules::Code(rules::Mark::UpLeft);  // as if [3][3] were selected
  Point(Near(3, 3, -20, 0));
  EXPECT_EQ(game.play.pointedRow, 3);
  EXPECT_EQ(game.play.pointedCol, 3);
  EXPECT_EQ(game.play.cursorKind, rules::Cursor::Hand);

  Point(Near(3, 3, -44, -16));  // the same mark's diamond where no ball shows
  EXPECT_EQ(game.play.pointedRow, 2);
  EXPECT_EQ(game.play.pointedCol, 3);
  EXPECT_EQ(game.play.cursorKind, rules::Cursor::Go);
}

TEST_F(PointingTest, ClickOnTheSphereSelectsTheBall) {
  game.screenState = Screen::Playing;
  OnClick(game, shell, Near(3, 3, 0, -10));
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(2, 3)), rules::Mark::UpLeft);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(4, 3)), rules::Mark::DownRight);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(3, 2)), rules::Mark::UpRight);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(3, 4)), rules::Mark::DownLeft);
}

// A click acts on what lies under the pointer: where no ball or mark is (an empty cell, the
// black space beyond the board), it neither selects nor fires, whatever was pointed before.
TEST_F(PointingTest, ClickWhereNothingIsDoesNothing) {
  game.screenState = Screen::Playing;
  OnClick(game, shell, Near(3, 3, 0, 21));  // selects [3][3]
  ASSERT_EQ(rules::MarkOf(game.play.board.Cell(2, 3)), rules::Mark::UpLeft);
  struct Case {
    const char* what;
    ScreenPoint rest, click;
    rules::Cursor cursorThere;
  };
  const Case cases[] = {
      {"black space after the mark", Near(2, 3, 0, 21), {5, 300}, rules::Cursor::Plain},
      {"an empty cell after the mark", Near(2, 3, 0, 21), Near(5, 1, 0, 21), rules::Cursor::Plain},
      {"an empty cell after the ball", Near(3, 3, 0, 21), Near(5, 1, 0, 21), rules::Cursor::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::pair<int, int>> before = MarksAndPictures();
    OnPointerMove(game, shell, c.rest);
    EXPECT_NE(game.play.cursorKind, rules::Cursor::Plain);
    OnPointerMove(game, shell, c.click);
    EXPECT_EQ(game.play.cursorKind, c.cursorThere);
    OnClick(game, shell, c.click);
    EXPECT_EQ(game.play.steps, 0);
    EXPECT_FALSE(game.play.ballMoving);
    EXPECT_EQ(MarksAndPictures(), before);
  }
}

}  // namespace
}  // namespace orb::shell
