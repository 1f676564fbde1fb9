/*
 * Pins down the pixel geometry of a board, which diamond owns a pixel, what a reset writes and how
 * kinds are matched. The tests take their boards from MakeBoard, where ResetBoard derives corners,
 * picture size and scroll offsets from the dimensions, and compare them with worked-out pixel
 * values. Hit tests go through InDiamond, which hands the stored corners of a cell to
 * PointInPolygon. The tiling and ownership tests rely on each other's idea: a pixel on a shared
 * edge or corner must belong to one diamond only.
 */
#include "board/board.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace orb {
namespace {

// ResetBoard takes the dimensions from the board itself, so both must be set before the call. The
// form decides the scroll offsets: for size 15 they are 290 and 15 in the game, -1 and -1 in the
// editor.
Board MakeBoard(int size, ViewForm form = ViewForm::Game) {
  Board board;
  board.boardWidth = size;
  board.boardHeight = size;
  ResetBoard(board, form);
  return board;
}

bool InDiamond(const Board& board, int row, int col, tpoint point) {
  return PointInPolygon(point, board.Shape(row, col).Corners(), 4);
}

TEST(BoardGeometry, FifteenByFifteenPictureAndCorners) {
  const Board board = MakeBoard(15);
  // The diamonds span 2 * 46 * 15 = 1380 pixels across and 2 * 21 * 15 = 630 down; one is added
  // because the outermost corners are pixels of the picture too.
  EXPECT_EQ(board.boardPixelWidth, 1381);
  EXPECT_EQ(board.boardPixelHeight, 631);
  EXPECT_EQ(board.BoardOriginX(), 690);
  EXPECT_EQ(board.scrollX, 290);
  EXPECT_EQ(board.scrollY, 15);
  EXPECT_EQ(board.Shape(0, 0).top, (tpoint{690, 0}));
  // Row 14 moves the top corner by 46 * 14 = 644 to x 1334 and by 21 * 14 = 294 down. The right
  // corner, 46 further on, lands on x 1380, the last pixel column.
  EXPECT_EQ(board.Shape(14, 0).top, (tpoint{1334, 294}));
  EXPECT_EQ(board.Shape(14, 0).right, (tpoint{1380, 315}));
  EXPECT_EQ(board.Shape(0, 14).top, (tpoint{46, 294}));
  EXPECT_EQ(board.Shape(0, 14).left, (tpoint{0, 315}));
  EXPECT_EQ(board.Shape(14, 14).top, (tpoint{690, 588}));
  EXPECT_EQ(board.Shape(14, 14).bottom, (tpoint{690, 630}));
  // A step in the row moves a diamond down and right, a step in the column down and left.
  EXPECT_EQ(board.Shape(3, 5).top, (tpoint{690 + 46 * (3 - 5), 21 * 8}));
  EXPECT_EQ(board.Shape(3, 5).left, (tpoint{690 + 46 * (3 - 5) - 46, 21 * 8 + 21}));
}

TEST(BoardGeometry, ViewOffsets) {
  const Board eight = MakeBoard(8);
  // Both sizes fit half the diamond span less 400 across and 300 down: 46 * 8 - 400 = -32 and 21 *
  // 8 - 300 = -132, while 15 gives 290 and 15. A small board therefore gets negative offsets.
  EXPECT_EQ(eight.scrollX, -32);
  EXPECT_EQ(eight.scrollY, -132);
  for (int size = 0; size <= kMaxBoardSize; ++size) {
    const Board editor = MakeBoard(size, ViewForm::Editor);
    EXPECT_EQ(editor.scrollX, -1) << size;
    EXPECT_EQ(editor.scrollY, -1) << size;
  }
}

TEST(BoardGeometry, PicturePlacement) {
  const Board board = MakeBoard(15);
  // A 60 pixel high picture on cell [0][0]: left edge on the left corner, bottom on the bottom.
  EXPECT_EQ(PicturePosition(board.Shape(0, 0).top, 60, board.scrollX, board.scrollY),
            (tpoint{690 - 46 - 290, 42 - 60 - 15}));
}

TEST(PointInPolygon, WholeFifteenByFifteenPictureIsTiledWithoutOverlap) {
  const Board board = MakeBoard(15);
  const int width = board.boardPixelWidth;
  const int height = board.boardPixelHeight;
  // One counter per pixel, stored row by row, so that gaps and overlaps between neighbouring
  // diamonds both show up.
  std::vector<int> hits(static_cast<std::size_t>(width * height), 0);
  int outside = 0;
  for (int row = 0; row < 15; ++row) {
    for (int col = 0; col < 15; ++col) {
      const tcellshape& shape = board.Shape(row, col);
      int inThisDiamond = 0;
      // Every point of the diamond's box and a margin around it.
      for (int y = shape.top.y - 3; y <= shape.bottom.y + 3; ++y) {
        for (int x = shape.left.x - 3; x <= shape.right.x + 3; ++x) {
          if (!InDiamond(board, row, col, {x, y})) continue;
          ++inThisDiamond;
          // This has to come before the index is formed: a negative x would count for a pixel of
          // the row above, and a y past the height would run off the end of hits.
          if (x < 0 || y < 0 || x >= width || y >= height) {
            ++outside;
            continue;
          }
          ++hits[static_cast<std::size_t>(y * width + x)];
        }
      }
      // Half of the 92 by 42 box around a diamond: 92 * 42 / 2 = 1932 pixels. The count is the
      // same for each cell because shared edges go to one side by a fixed rule.
      EXPECT_EQ(inThisDiamond, 1932) << row << "," << col;
    }
  }
  int once = 0;
  int more = 0;
  for (int count : hits) {
    once += count == 1;
    more += count > 1;
  }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(more, 0);
  // 225 diamonds of 1932 pixels each, which can only be reached if no pixel is counted twice.
  EXPECT_EQ(once, 434700);
}

TEST(PointInPolygon, CornerRules) {
  const Board board = MakeBoard(15);
  for (auto [row, col] : {std::pair{0, 0}, {7, 3}, {14, 14}, {0, 14}}) {
    const tcellshape& s = board.Shape(row, col);
    // Of the four corners only the left one belongs to the diamond. If another were included as
    // well, a point where diamonds touch would have two owners.
    EXPECT_TRUE(InDiamond(board, row, col, s.left));
    EXPECT_FALSE(InDiamond(board, row, col, s.top));
    EXPECT_FALSE(InDiamond(board, row, col, s.right));
    EXPECT_FALSE(InDiamond(board, row, col, s.bottom));
    EXPECT_TRUE(InDiamond(board, row, col, {s.top.x, s.top.y + 21}));
    // One pixel inside the left corner is in, one pixel left of it out.
    EXPECT_TRUE(InDiamond(board, row, col, {s.left.x + 1, s.left.y}));
    EXPECT_FALSE(InDiamond(board, row, col, {s.left.x - 1, s.left.y}));
  }
}

TEST(PointInPolygon, FourDiamondsMeetInOneOwner) {
  const Board board = MakeBoard(15);
  // The ranges stop at row 13 and start at column 1 so that all four neighbours exist. For r = 0,
  // c = 1 the shared point is (690, 42), and its owner is [1][0], the cell that has it as its left
  // corner.
  for (int r = 0; r < 14; ++r) {
    for (int c = 1; c < 15; ++c) {
      const tpoint meeting = board.Shape(r, c).right;
      ASSERT_EQ(meeting, board.Shape(r + 1, c).top);
      ASSERT_EQ(meeting, board.Shape(r, c - 1).bottom);
      ASSERT_EQ(meeting, board.Shape(r + 1, c - 1).left);
      std::vector<std::pair<int, int>> owners;
      for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col)
          if (InDiamond(board, row, col, meeting)) owners.emplace_back(row, col);
      EXPECT_EQ(owners, (std::vector<std::pair<int, int>>{{r + 1, c - 1}})) << r << "," << c;
    }
  }
}

TEST(PointInPolygon, IntegerArithmeticWrapsForFarCorners) {
  // Corners read from a file are not checked; differences and products past 32 bits wrap
  // around like the rest of the integer arithmetic instead of being widened.
  const tpoint triangle[] = {{-10, 0}, {INT_MAX, 10}, {-10, 20}};
  EXPECT_TRUE(PointInPolygon({0, 10}, triangle, 3));
  EXPECT_FALSE(PointInPolygon({0, 5}, triangle, 3));  // a widened product would say true
  // The difference INT_MAX - INT_MIN does not fit in 32 bits and wraps to -1, so the answers below
  // follow from wrapped values and not from the true geometry.
  const tpoint extremes[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  EXPECT_FALSE(PointInPolygon({INT_MAX, 0}, extremes, 3));
  EXPECT_TRUE(PointInPolygon({INT_MIN, 0}, extremes, 3));
}

TEST(Reset, SetsLengthBytesAndNumbersAndKeepsTheCharactersAfterThem) {
  Board board = MakeBoard(15);
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    tcell& cell = board.cells[i];
    cell.SetKind("1234567890");
    cell.unused = static_cast<std::uint8_t>(i);
    cell.mark = 33;
    cell.tagLength = 5;
    // The values run from 1 to 100, so they are never zero and fit a signed char; a reset that
    // cleared the characters would be noticed.
    std::fill(std::begin(cell.tagChars), std::end(cell.tagChars), static_cast<char>(i % 100 + 1));
    cell.image = 4;
    cell.surface = 2;
  }
  // The board keeps its size, so this shows that a reset recomputes the corners even when nothing
  // has to be resized.
  board.shapes[5].top = {1, 2};

  ResetBoard(board, ViewForm::Game);
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    const tcell& cell = board.cells[i];
    EXPECT_EQ(cell.Kind(), "");
    EXPECT_EQ(cell.mark, -1);
    EXPECT_EQ(cell.tagLength, 0);
    EXPECT_EQ(cell.image, -1);
    EXPECT_EQ(cell.surface, -1);
    // The kind's length is now 0, so Kind() cannot show these characters; the view is built with
    // an explicit length of 10 to look behind it.
    EXPECT_EQ(std::string_view(cell.kindChars, 10), "1234567890");
    EXPECT_EQ(cell.unused, static_cast<std::uint8_t>(i));
    EXPECT_EQ(cell.tagChars[50], static_cast<char>(i % 100 + 1));
  }
  EXPECT_EQ(board.shapes[5], MakeBoard(15).shapes[5]);
}

TEST(Reset, DefaultBoardIsTheResetFifteenByFifteen) {
  const Board fresh;
  const Board reset = MakeBoard(15);
  ASSERT_EQ(fresh.cells.size(), 225u);
  EXPECT_EQ(fresh.shapes, reset.shapes);
  EXPECT_EQ(fresh.boardPixelWidth, reset.boardPixelWidth);
  EXPECT_EQ(fresh.scrollX, reset.scrollX);
  EXPECT_EQ(fresh.scrollY, reset.scrollY);
  for (const tcell& cell : fresh.cells) {
    EXPECT_EQ(cell.Kind(), "");
    EXPECT_FALSE(cell.IsBlocking());
  }
}

TEST(Reset, ResizesAndHandlesEmptyAndNegativeSizes) {
  Board board = MakeBoard(15);
  board.boardWidth = board.boardHeight = 3;
  ResetBoard(board, ViewForm::Game);
  EXPECT_EQ(board.cells.size(), 9u);
  EXPECT_EQ(board.shapes.size(), 9u);
  // The origin is 46 * 3 = 138; the top of [2][2] lies at 21 * 4 = 84 and its bottom 42 lower, at
  // 126.
  EXPECT_EQ(board.Shape(2, 2).bottom, (tpoint{138, 126}));
  board.boardWidth = board.boardHeight = 0;
  ResetBoard(board, ViewForm::Game);
  EXPECT_TRUE(board.cells.empty());
  // The product of -4 and -4 is 16, so an empty result needs the sign of the dimensions to be
  // respected, not just their product.
  board.boardWidth = board.boardHeight = -4;
  ResetBoard(board, ViewForm::Editor);
  EXPECT_TRUE(board.cells.empty());
}

TEST(Kind, ComparedAsWholeString) {
  struct Case {
    std::string_view stored;
    bool blocking;
    bool ball;
  };
  // Only the exact strings "0" to "3" block. "11", "1 " and " 1" would pass a prefix match or a
  // numeric conversion, which is why they are listed as not blocking.
  const Case cases[] = {
      {"", false, false},  {"-1", false, false}, {"0", true, false},   {"1", true, true},
      {"2", true, false},  {"3", true, false},   {"11", false, false}, {"1 ", false, false},
      {"4", false, false}, {" 1", false, false},
  };
  for (const Case& c : cases) {
    tcell cell{};
    cell.SetKind("9999999999");  // characters past the length must not count
    cell.SetKind(c.stored);
    EXPECT_EQ(cell.IsBlocking(), c.blocking) << '"' << c.stored << '"';
    EXPECT_EQ(cell.KindIs(kind::kBall), c.ball) << '"' << c.stored << '"';
  }
  tcell overlong{};
  overlong.kindLength = 200;  // a length past the capacity reads the ten characters only
  EXPECT_EQ(overlong.Kind().size(), 10u);
}

}  // namespace
}  // namespace orb
