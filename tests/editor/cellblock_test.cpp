// Blocks of cells on small boards: copy, cut, paste with the target rule, mirror, turn, and the
// clipboard's text read back into another document.
#include "editor/cellblock.h"

#include <gtest/gtest.h>

#include "board/levelfile.h"
#include "tests/support/boards.h"

namespace orb::editor {
namespace {

Board BoardOf(const char* rows) { return orb::testing::BoardOf(rows, ViewForm::Editor); }

std::string TextOf(const Board& board) {
  return BlockText(CopyBlock(board, {0, 0, board.boardWidth, board.boardHeight}));
}

// A 2 x 3 block with a different token in every cell.
constexpr const char* kBlock =
    "B0/1 . L2\n"
    "T0 ./3 O1\n";

TEST(CellBlock, TextRoundTripsIntoAnotherDocument) {
  const Board from = BoardOf(kBlock);
  const CellBlock block = CopyBlock(from, {0, 0, 2, 3});
  EXPECT_EQ(BlockText(block), kBlock);
  const std::optional<CellBlock> read = ParseBlockText(BlockText(block));
  ASSERT_TRUE(read.has_value());
  Board other = BoardOf(". . . .\n. . . .\n. . . .\n");
  EXPECT_TRUE(PasteBlock(other, *read, {1, 1}).empty());
  EXPECT_EQ(TextOf(other), ". . . .\n. B0/1 . L2\n. T0 ./3 O1\n");
  // Pasted cells are whole cells, as a level file stores them.
  EXPECT_EQ(EncodeLevel(other), EncodeLevel(BoardOf(". . . .\n. B0/1 . L2\n. T0 ./3 O1\n")));

  for (const char* bad : {"", "B0 .\n.\n", "X1\n", "B\n", "L2/\n", "B-1\n"}) {
    EXPECT_FALSE(ParseBlockText(bad).has_value()) << bad;
  }
}

TEST(CellBlock, MirrorsAndTurnsKeepingEachPicture) {
  const CellBlock block = CopyBlock(BoardOf(kBlock), {0, 0, 2, 3});
  EXPECT_EQ(BlockText(MirroredLeftRight(block)), "L2 . B0/1\nO1 ./3 T0\n");
  EXPECT_EQ(BlockText(MirroredTopBottom(block)), "T0 ./3 O1\nB0/1 . L2\n");
  // The last column becomes the first row; four turns give the block back.
  const CellBlock turned = TurnedQuarter(block);
  EXPECT_EQ(BlockText(turned), "L2 O1\n. ./3\nB0/1 T0\n");
  EXPECT_EQ(BlockText(TurnedQuarter(TurnedQuarter(TurnedQuarter(turned)))), kBlock);
}

TEST(CellBlock, CutPasteAndMoveOverASmallBoard) {
  Board board = BoardOf("B1 L0 .\nT1 L0 .\n. . .\n");
  const CellRect wall = Spanning({1, 1}, {0, 1});
  EXPECT_EQ(wall, (CellRect{0, 1, 2, 1}));
  const CellBlock cut = CopyBlock(board, wall);
  ClearRect(board, wall);
  EXPECT_EQ(TextOf(board), "B1 . .\nT1 . .\n. . .\n");
  // Pasted partly off the board: what lies off it is left out.
  EXPECT_TRUE(PasteBlock(board, cut, {2, 2}).empty());
  EXPECT_EQ(TextOf(board), "B1 . .\nT1 . .\n. . L0\n");
  // A move: cut from one place, pasted at another, over what stood there.
  const CellBlock ball = CopyBlock(board, {0, 0, 1, 1});
  ClearRect(board, {0, 0, 1, 1});
  PasteBlock(board, ball, {2, 2});
  EXPECT_EQ(TextOf(board), ". . .\nT1 . .\n. . B1\n");
  // Off the board's corner a block is clipped away whole.
  EXPECT_EQ(CopyBlock(board, {3, 3, 2, 2}).cells.size(), 0u);
}

TEST(CellBlock, APastedTargetNeedsItsBallOnTheBoard) {
  Board board = BoardOf(". . .\n. . .\n. . .\n");
  // The block's own ball counts; a target of another colour is refused, its floor kept; a
  // filled target needs no ball.
  const std::optional<CellBlock> block = ParseBlockText("B2 T2\nT5/1 T16\n");
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(PasteBlock(board, *block, {0, 0}), (std::vector<CellPos>{{1, 0}}));
  EXPECT_EQ(TextOf(board), "B2 T2 .\n./1 T16 .\n. . .\n");
}

}  // namespace
}  // namespace orb::editor
