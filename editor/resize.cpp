/*
 * Works out where an old board lands in a new square one, what would be lost, and the resized
 * copy. The steps are separate so that a caller can get an offset, count the losses, ask, and only
 * then build the board. DroppedBy and ResizedBoard apply the same Inside test, so the count
 * matches what is really left out; the source board is never changed.
 */
#include "editor/resize.h"

namespace orb::editor {
namespace {

int EdgeOffset(int oldLength, int size, Edge edge) {
  switch (edge) {
    case Edge::Start: return 0;
    // Division rounds toward zero: growing 10 to 13 gives 1 (one before, two after), and cutting
    // 10 to 5 gives -2 (two cut before, three after).
    case Edge::Middle: return (size - oldLength) / 2;
    case Edge::End: return size - oldLength;
  }
  return 0;
}

bool Inside(int row, int col, int size) { return row >= 0 && col >= 0 && row < size && col < size; }

std::string Count(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

Offset AnchorOffset(int oldRows, int oldCols, int size, Anchor anchor) {
  return {EdgeOffset(oldRows, size, anchor.rows), EdgeOffset(oldCols, size, anchor.cols)};
}

Dropped DroppedBy(const Board& board, int size, Offset offset) {
  Dropped dropped;
  // boardWidth bounds the rows and boardHeight the columns.
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (Inside(row + offset.rows, col + offset.cols, size)) continue;
      const tcell& cell = board.Cell(row, col);
      // Each test adds 0 or 1, so one cell can raise both counts.
      dropped.pieces += cell.IsBlocking();
      dropped.floors += cell.surface >= 0;
    }
  }
  return dropped;
}

std::string DropQuestion(Dropped dropped, int size) {
  if (dropped.pieces == 0 && dropped.floors == 0) return {};
  std::string what = dropped.pieces ? Count(dropped.pieces, "piece", "pieces") : "";
  if (dropped.floors) what += (what.empty() ? "" : " and ") + Count(dropped.floors, "floor", "floors");
  // The verbs are singular only for a total of one: "1 piece and 1 floor fall".
  const bool one = dropped.pieces + dropped.floors == 1;
  return what + (one ? " falls" : " fall") + " outside the new " + std::to_string(size) + " x " + std::to_string(size) +
         " board and " + (one ? "is" : "are") + " removed. Resize anyway?";
}

Board ResizedBoard(const Board& board, int size, Offset offset) {
  Board resized;
  resized.boardWidth = size;
  resized.boardHeight = size;
  ResetBoard(resized, ViewForm::Editor);
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (Inside(row + offset.rows, col + offset.cols, size)) {
        // Copied after the reset, which would otherwise clear the cells again.
        resized.Cell(row + offset.rows, col + offset.cols) = board.Cell(row, col);
      }
    }
  }
  return resized;
}

}  // namespace orb::editor
