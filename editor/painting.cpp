#include "editor/painting.h"

namespace orb::editor {
namespace {

tpoint ToView(const Board& board, int x, int y) { return {x - board.scrollX, y - board.scrollY}; }

// Draws one picture standing on the cell whose diamond has the top corner `top`. A pattern the
// item does not have draws nothing; an item the list does not have draws the placeholder.
void DrawItem(const Board& board, const ImageLists& lists, int list, int item, int pattern,
              tpoint top, Canvas& canvas) {
  const auto& items = lists[static_cast<std::size_t>(list)].items;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
    canvas.Placeholder(ToView(board, top.x, top.y));
    return;
  }
  const assets::ImageItem& picture = items[static_cast<std::size_t>(item)];
  if (pattern < 0 || pattern >= picture.PatternCount()) return;
  canvas.Picture(list, item, pattern,
                 PicturePosition(top, picture.Height(), board.scrollX, board.scrollY));
}

// The list and pattern a cell's piece is drawn from; list -1 for an empty cell.
struct PieceSource {
  int list = -1;
  int pattern = 0;
};

PieceSource PieceOf(const tcell& cell, int animPattern) {
  if (cell.KindIs(kind::kLand)) return {kLandList, 0};
  if (cell.KindIs(kind::kBall)) return {kBallList, 0};
  if (cell.KindIs(kind::kOther)) return {kAnimList, animPattern};
  if (cell.KindIs(kind::kObjectBall)) return {kObjectBallList, animPattern};
  return {};
}

// Visits the cells diagonal by diagonal, back to front and left to right within a diagonal.
// The walk covers a square of side boardWidth; cells a board of other proportions lacks are
// skipped.
template <typename Visit>
void WalkBackToFront(const Board& board, Visit visit) {
  const int side = board.boardWidth;
  for (int diagonal = 0; diagonal <= 2 * side - 2; ++diagonal) {
    for (int row = 0; row <= diagonal; ++row) {
      const int col = diagonal - row;
      if (row < side && col < side && board.Contains(row, col)) visit(row, col);
    }
  }
}

}  // namespace

void DrawGrid(const Board& board, Canvas& canvas) {
  const int ox = board.boardPixelWidth / 2;
  const int oy = board.boardPixelHeight / 2;
  for (int k = 0; k <= board.boardWidth; ++k) {
    canvas.Line(ToView(board, ox + kHalfCellWidth * k, kHalfCellHeight * k),
                ToView(board, kHalfCellWidth * k, oy + kHalfCellHeight * k));
  }
  for (int k = 0; k <= board.boardHeight; ++k) {
    canvas.Line(ToView(board, ox - kHalfCellWidth * k, kHalfCellHeight * k),
                ToView(board, kHalfCellWidth * (board.boardHeight - k) + ox, oy + kHalfCellHeight * k));
  }
}

void DrawCells(const Board& board, const ImageLists& lists, int animPattern, Canvas& canvas) {
  WalkBackToFront(board, [&](int row, int col) {
    const tcell& cell = board.Cell(row, col);
    if (cell.surface != -1) {
      DrawItem(board, lists, kSurfaceList, cell.surface, 0, board.Shape(row, col).top, canvas);
    }
  });
  WalkBackToFront(board, [&](int row, int col) {
    const tcell& cell = board.Cell(row, col);
    const PieceSource source = PieceOf(cell, animPattern);
    if (source.list >= 0) {
      DrawItem(board, lists, source.list, cell.image, source.pattern, board.Shape(row, col).top,
               canvas);
    }
  });
}

}  // namespace orb::editor
