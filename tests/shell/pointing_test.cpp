// Pointing at the board: a ball's visible picture answers before the diamonds beneath it.
#include <gtest/gtest.h>

#include "game/shell/pointing.h"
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
    assets.lists[static_cast<int>(ListId::Ball)].items[kBall] = RoundBall();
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
    return BallPictureAt(game.play.board, assets.List(ListId::Ball), point.x, point.y);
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
  Point(Near(3, 3, 0, -10));
  ShellHost host(game, shell);
  rules::ClickBoard(game.play, host);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(2, 3)), rules::Mark::UpLeft);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(4, 3)), rules::Mark::DownRight);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(3, 2)), rules::Mark::UpRight);
  EXPECT_EQ(rules::MarkOf(game.play.board.Cell(3, 4)), rules::Mark::DownLeft);
}

}  // namespace
}  // namespace orb::shell
