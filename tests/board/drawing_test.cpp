// The back-to-front drawing order, the list each piece is drawn from, and picture positions
// that stay defined for any stored corner.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "board/drawing.h"

namespace orb {
namespace {

struct Visit {
  int row, col;
  bool lower;
  friend bool operator==(const Visit&, const Visit&) = default;
};

std::vector<Visit> Walk(int size) {
  std::vector<Visit> visits;
  WalkBackToFront(size, [&](int row, int col, bool lower) { visits.push_back({row, col, lower}); });
  return visits;
}

TEST(DrawingOrderTest, WalkTakesDiagonalsTopToBottomInTwoHalves) {
  const std::vector<Visit> visits = Walk(15);
  ASSERT_EQ(visits.size(), 240u);
  EXPECT_EQ(visits[119], (Visit{14, 0, false}));  // the upper half ends on [14][0]
  EXPECT_EQ(visits[120], (Visit{0, 14, true}));   // the lower half starts on the middle diagonal
  EXPECT_EQ(visits[121], (Visit{1, 13, true}));
  EXPECT_EQ(visits[134], (Visit{14, 0, true}));
  EXPECT_EQ(visits.back(), (Visit{14, 14, true}));
  // Diagonals never go back up within a half; within one, rows increase (left to right).
  for (std::size_t i = 1; i < visits.size(); ++i) {
    if (visits[i].lower != visits[i - 1].lower) continue;
    const int s = visits[i].row + visits[i].col;
    const int previous = visits[i - 1].row + visits[i - 1].col;
    EXPECT_TRUE(s > previous || (s == previous && visits[i].row > visits[i - 1].row)) << i;
  }
  std::set<std::pair<int, int>> cells;
  for (const Visit& v : visits) cells.insert({v.row, v.col});
  EXPECT_EQ(cells.size(), 225u);
}

TEST(DrawingOrderTest, EachCellOnceInTheSameOrderSkippingCellsTheBoardLacks) {
  Board board;
  board.boardWidth = 4;
  board.boardHeight = 3;
  ResetBoard(board, ViewForm::Game);
  std::vector<std::pair<int, int>> cells;
  ForEachCellBackToFront(board, [&](int row, int col) { cells.emplace_back(row, col); });
  ASSERT_EQ(cells.size(), 12u);
  std::set<std::pair<int, int>> distinct(cells.begin(), cells.end());
  EXPECT_EQ(distinct.size(), 12u);
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const int s = cells[i].first + cells[i].second;
    const int previous = cells[i - 1].first + cells[i - 1].second;
    EXPECT_TRUE(s > previous || (s == previous && cells[i].first > cells[i - 1].first)) << i;
  }
}

TEST(DrawingOrderTest, PiecesComeFromTheirKindsList) {
  struct Case {
    std::string_view kind;
    std::optional<ListId> list;
    bool animated;
  };
  for (const Case& c : std::vector<Case>{{kind::kLand, ListId::Land, false},
                                         {kind::kBall, ListId::Ball, false},
                                         {kind::kOther, ListId::Other, true},
                                         {kind::kObjectBall, ListId::ObjectBall, true},
                                         {"", std::nullopt, false},
                                         {"7", std::nullopt, false}}) {
    tcell cell{};
    cell.SetKind(c.kind);
    const std::optional<PieceSource> piece = PieceSourceOf(cell);
    ASSERT_EQ(piece.has_value(), c.list.has_value()) << c.kind;
    if (piece) {
      EXPECT_EQ(piece->list, *c.list);
      EXPECT_EQ(piece->animated, c.animated);
    }
  }
  EXPECT_EQ(ListFile(ListId::Main), "main.dxg");
  EXPECT_EQ(ListFile(ListId::Surface), "surface.dxg");
}

TEST(PicturePositionTest, OrdinaryCornersAreExactAndExtremeOnesStayFarOff) {
  // Left of the diamond's top by half a cell, standing on its bottom corner, scrolled.
  EXPECT_EQ(PicturePosition({100, 50}, 60, 10, 5), (tpoint{44, 27}));
  const tpoint low = PicturePosition({INT_MIN, INT_MIN}, INT_MAX, INT_MAX, INT_MAX);
  const tpoint high = PicturePosition({INT_MAX, INT_MAX}, INT_MIN, INT_MIN, INT_MIN);
  EXPECT_LT(low.x, -1'000'000);
  EXPECT_LT(low.y, -1'000'000);
  EXPECT_GT(high.x, 1'000'000);
  EXPECT_GT(high.y, 1'000'000);
  // Far-off points still leave room for a picture's width before int overflows.
  EXPECT_LT(high.x, INT_MAX / 2);
}

}  // namespace
}  // namespace orb
