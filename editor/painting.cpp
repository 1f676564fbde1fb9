/*
 * Turns a board into Canvas calls and works out which view pixels those calls touch. DrawCells
 * hands each visible picture to DrawItem, while PieceAt and CellArea go from the same cells and
 * the same PicturePosition call to a hit test and a repaint area. A change to where or when
 * DrawItem paints therefore has to be repeated in OpaqueAt and ItemArea, or clicks and repaints
 * stop matching the screen. Nothing is kept between calls: board, lists and animation pattern come
 * in as arguments.
 */
#include "editor/painting.h"

#include <algorithm>
#include <cstdint>

#include "board/drawing.h"

namespace orb::editor {
namespace {

tpoint ToView(const Board& board, std::int64_t x, std::int64_t y) {
  return ViewPosition(x, y, board.scrollX, board.scrollY);
}

// Draws one picture standing on the cell whose diamond has the top corner `top`. A pattern the
// item does not have draws nothing; an item the list does not have draws the placeholder.
void DrawItem(const Board& board, const ImageLists& lists, Page page, int item, int pattern,
              tpoint top, Canvas& canvas) {
  const auto& items = lists[static_cast<std::size_t>(PageIndex(page))].items;
  // The sign is tested first, since a negative index cast to std::size_t would become a huge
  // number.
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
    canvas.Placeholder(ToView(board, top.x, top.y));
    return;
  }
  const assets::ImageItem& picture = items[static_cast<std::size_t>(item)];
  if (pattern < 0 || pattern >= picture.PatternCount()) return;
  canvas.Picture(PageIndex(page), item, pattern,
                 PicturePosition(top, picture.Height(), board.scrollX, board.scrollY));
}

// Whether `picture`, drawn with `pattern` standing on the diamond whose top corner is `top`, has
// an opaque pixel at view pixel `point`.
bool OpaqueAt(const Board& board, const assets::ImageItem& picture, int pattern, tpoint top, tpoint point) {
  if (pattern < 0 || pattern >= picture.PatternCount() || !picture.HasPicture()) return false;
  const tpoint at = PicturePosition(top, picture.Height(), board.scrollX, board.scrollY);
  const assets::Rect r = picture.PatternRect(pattern);
  const std::int64_t dx = std::int64_t{point.x} - at.x;
  const std::int64_t dy = std::int64_t{point.y} - at.y;
  // dx and dy count from the pattern's top-left corner, so a pattern 40 wide accepts dx 0 to 39.
  if (dx < 0 || dy < 0 || dx >= r.width || dy >= r.height) return false;
  const std::int64_t px = r.x + dx;
  const std::int64_t py = r.y + dy;
  // The pattern's rectangle may reach past the stored pixels; this keeps the index below inside
  // the buffer on the right and at the bottom.
  if (px >= picture.pictureWidth || py >= picture.pictureHeight) return false;
  // Four bytes a pixel with alpha last: in a picture 100 wide, pixel (5, 2) has its alpha at (2 *
  // 100 + 5) * 4 + 3 = 823.
  return picture.rgba[static_cast<std::size_t>((py * picture.pictureWidth + px) * 4 + 3)] != 0;
}

// The pixels DrawItem paints for the item: its pattern's size at its position, or the
// placeholder's diamond.
ViewRect ItemArea(const Board& board, const ImageLists& lists, Page page, int item, tpoint top) {
  const auto& items = lists[static_cast<std::size_t>(PageIndex(page))].items;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
    const tpoint at = ToView(board, top.x, top.y);
    // The diamond's middle lies half a cell below the top corner. Both end pixels count, hence the
    // + 1: 2 * 12 + 1 = 25 wide and 2 * 6 + 1 = 13 high.
    return {at.x - kPlaceholderHalfWidth, at.y + kHalfCellHeight - kPlaceholderHalfHeight,
            2 * kPlaceholderHalfWidth + 1, 2 * kPlaceholderHalfHeight + 1};
  }
  const assets::ImageItem& picture = items[static_cast<std::size_t>(item)];
  // DrawItem paints nothing for an item without patterns, so its area is empty too.
  if (picture.PatternCount() == 0) return {};
  const tpoint at = PicturePosition(top, picture.Height(), board.scrollX, board.scrollY);
  return {at.x, at.y, picture.Width(), picture.Height()};
}

// The smallest rectangle around both. An empty one is left out, as its zero corner would otherwise
// stretch the result to the view's origin. For {10, 10, 5, 5} and {12, 4, 10, 8} the edges are
// left 10, top 4, right 22, bottom 15, giving {10, 4, 12, 11}.
ViewRect Join(const ViewRect& a, const ViewRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<CellPos> PieceAt(const Board& board, const ImageLists& lists, int animPattern, tpoint point) {
  // Only cells that a picture of the widest and tallest size standing on them could cover are
  // looked at; of those hit, the one drawn last stands in front.
  std::int64_t widest = 0, tallest = 0;
  // The sizes are taken over every list, so the box tested below is large enough for whichever
  // picture a cell shows.
  for (const assets::ImageList& list : lists) {
    for (const assets::ImageItem& item : list.items) {
      widest = std::max<std::int64_t>(widest, item.Width());
      tallest = std::max<std::int64_t>(tallest, item.Height());
    }
  }
  std::optional<CellPos> front;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const tpoint top = board.Shape(row, col).top;
      // A standing picture starts half a cell left of the diamond's top corner and ends a full
      // cell below it, so it grows up and to the right from there.
      const std::int64_t left = std::int64_t{top.x} - kHalfCellWidth - board.scrollX;
      const std::int64_t bottom = std::int64_t{top.y} + kCellHeight - board.scrollY;
      if (point.x < left || point.x >= left + widest || point.y >= bottom || point.y < bottom - tallest) continue;
      // This loop runs in plain row order, not in drawing order, so a later hit is not by itself
      // the one in front. A cell drawn before the current front is skipped without looking at its
      // pixels.
      if (front && !VisitedLater(row, col, front->row, front->col)) continue;
      const tcell& cell = board.Cell(row, col);
      const std::optional<PieceSource> piece = PieceSourceOf(cell);
      if (!piece) continue;
      const auto& items = lists[static_cast<std::size_t>(PageOf(piece->list))].items;
      // A piece drawn as a placeholder has no picture to test and is never hit.
      if (cell.image < 0 || static_cast<std::size_t>(cell.image) >= items.size()) continue;
      // Pattern 0 for a still piece, as in DrawCells, so the test sees the picture on the screen.
      if (OpaqueAt(board, items[static_cast<std::size_t>(cell.image)], piece->animated ? animPattern : 0, top, point)) {
        front = CellPos{row, col};
      }
    }
  }
  return front;
}

ViewRect CellArea(const Board& board, const ImageLists& lists, int row, int col) {
  const tcell& cell = board.Cell(row, col);
  const tpoint top = board.Shape(row, col).top;
  ViewRect area;
  // Only -1 means no surface. Another index outside the list still gives the placeholder's area,
  // because DrawItem paints one there.
  if (cell.surface != -1) area = ItemArea(board, lists, Page::Surface, cell.surface, top);
  if (const std::optional<PieceSource> piece = PieceSourceOf(cell)) {
    area = Join(area, ItemArea(board, lists, PageOf(piece->list), cell.image, top));
  }
  return area;
}

bool ShowsAnimation(const tcell& cell) {
  const std::optional<PieceSource> piece = PieceSourceOf(cell);
  return piece && piece->animated;
}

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

// Paints in two full passes. With surface and piece drawn together, the surface of a cell visited
// later could cover part of a tall piece that reaches over it.
void DrawCells(const Board& board, const ImageLists& lists, int animPattern, Canvas& canvas) {
  ForEachCellBackToFront(board, [&](int row, int col) {
    const tcell& cell = board.Cell(row, col);
    if (cell.surface != -1) {
      DrawItem(board, lists, Page::Surface, cell.surface, 0, board.Shape(row, col).top, canvas);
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
