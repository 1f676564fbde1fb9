// What the board view shows on each tick: the white grid, then every cell's surface and piece,
// back to front. The painters only call a Canvas, which the view implements with Qt.
#pragma once

#include <optional>

#include "board/board.h"
#include "editor/document.h"
#include "editor/imagelists.h"

namespace orb::editor {

// The placeholder's diamond reaches this far from the middle of its cell.
inline constexpr int kPlaceholderHalfWidth = 12;
inline constexpr int kPlaceholderHalfHeight = 6;

// All points are view pixels.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A one-pixel white line; like move-to/line-to, the end point stays unpainted.
  virtual void Line(tpoint from, tpoint to) = 0;
  // Pattern `pattern` of item `item` of list `list` with its top-left corner at `at`.
  virtual void Picture(int list, int item, int pattern, tpoint at) = 0;
  // Marks a cell whose picture index lies outside its list; `top` is the diamond's top corner.
  virtual void Placeholder(tpoint top) = 0;
};

void DrawGrid(const Board& board, Canvas& canvas);
void DrawCells(const Board& board, const ImageLists& lists, int animPattern, Canvas& canvas);

// The cell whose piece shows an opaque pixel at view pixel `point`, as drawn with `animPattern`:
// the front-most one where pictures overlap. Nothing where every piece is transparent there.
std::optional<CellPos> PieceAt(const Board& board, const ImageLists& lists, int animPattern, tpoint point);

// A rectangle of view pixels at 1:1.
struct ViewRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const ViewRect&, const ViewRect&) = default;
};
// The pixels DrawCells may paint for the cell: its surface and its piece (or the placeholder),
// joined; empty for a cell that paints nothing.
ViewRect CellArea(const Board& board, const ImageLists& lists, int row, int col);
// Whether the cell's piece shows the animation pattern.
bool ShowsAnimation(const tcell& cell);

}  // namespace orb::editor
