#include "editor/painting.h"

#include <cstdint>

#include "board/drawing.h"

namespace orb::editor {
namespace {

tpoint ToView(const Board& board, std::int64_t x, std::int64_t y) {
  return ViewPosition(x, y, board.scrollX, board.scrollY);
}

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

}  // namespace

void DrawGrid(const Board& board, Canvas& canvas) {
  const std::int64_t ox = board.boardPixelWidth / 2;
  const std::int64_t oy = board.boardPixelHeight / 2;
  for (std::int64_t k = 0; k <= board.boardWidth; ++k) {
    canvas.Line(ToView(board, ox + kHalfCellWidth * k, kHalfCellHeight * k),
                ToView(board, kHalfCellWidth * k, oy + kHalfCellHeight * k));
  }
  for (std::int64_t k = 0; k <= board.boardHeight; ++k) {
    canvas.Line(ToView(board, ox - kHalfCellWidth * k, kHalfCellHeight * k),
                ToView(board, kHalfCellWidth * (board.boardHeight - k) + ox, oy + kHalfCellHeight * k));
  }
}

void DrawCells(const Board& board, const ImageLists& lists, int animPattern, Canvas& canvas) {
  ForEachCellBackToFront(board, [&](int row, int col) {
    const tcell& cell = board.Cell(row, col);
    if (cell.surface != -1) {
      DrawItem(board, lists, kSurfaceList, cell.surface, 0, board.Shape(row, col).top, canvas);
    }
  });
  ForEachCellBackToFront(board, [&](int row, int col) {
    const tcell& cell = board.Cell(row, col);
    if (const std::optional<PieceSource> piece = PieceSourceOf(cell)) {
      DrawItem(board, lists, PageOf(piece->list), cell.image, piece->animated ? animPattern : 0,
               board.Shape(row, col).top, canvas);
    }
  });
}

}  // namespace orb::editor
