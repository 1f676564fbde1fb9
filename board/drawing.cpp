/*
 * Chooses the image list for a piece and fixes the order in which cells are drawn.
 * ForEachCellBackToFront filters the walk of WalkBackToFront, and VisitedLater answers the same
 * order by arithmetic, so the two must change together.
 */
#include "board/drawing.h"

#include <algorithm>

namespace orb {

std::optional<PieceSource> PieceSourceOf(const tcell& cell) {
  if (cell.KindIs(kind::kLand)) return PieceSource{ListId::Land, false};
  if (cell.KindIs(kind::kBall)) return PieceSource{ListId::Ball, false};
  if (cell.KindIs(kind::kOther)) return PieceSource{ListId::Other, true};
  if (cell.KindIs(kind::kObjectBall)) return PieceSource{ListId::ObjectBall, true};
  return std::nullopt;
}

void WalkBackToFront(int size, const std::function<void(int row, int col, bool lowerHalf)>& visit) {
  for (int d = 0; d < size; ++d) {
    for (int row = 0; row <= d; ++row) visit(row, d - row, false);
  }
  for (int e = 0; e < size; ++e) {
    // The column falls so that the row rises, as in the upper half. With size 3 and e = 1 this
    // visits (1, 2), then (2, 1).
    for (int col = size - 1; col >= e; --col) visit(size - 1 + e - col, col, true);
  }
}

bool VisitedLater(int row, int col, int thanRow, int thanCol) {
  return row + col != thanRow + thanCol ? row + col > thanRow + thanCol : row > thanRow;
}

int WalkSize(const Board& board) { return std::max(board.boardWidth, board.boardHeight); }

void ForEachCellBackToFront(const Board& board, const std::function<void(int row, int col)>& visit) {
  const int size = WalkSize(board);
  WalkBackToFront(size, [&](int row, int col, bool lowerHalf) {
    // Drops the middle diagonal's second visit.
    const bool middleAgain = lowerHalf && row + col == size - 1;
    if (!middleAgain && board.Contains(row, col)) visit(row, col);
  });
}

}  // namespace orb
