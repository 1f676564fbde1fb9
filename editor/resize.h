// Resizing a board while keeping its content: the old board is laid into a new square board of
// 1 to 99 cells a side at an offset, given directly or by one of nine anchors; cells that fall
// outside the new board are dropped.
#pragma once

#include <string>

#include "board/board.h"

namespace orb::editor {

// Where the old board sits along rows and along columns: at the start, in the middle or at the
// end of the new board.
enum class Edge { Start, Middle, End };

struct Anchor {
  Edge rows;
  Edge cols;
};

// Where the old board's cell [0][0] lands in the new board; negative where the old board is cut.
struct Offset {
  int rows;
  int cols;
  friend bool operator==(const Offset&, const Offset&) = default;
};

// The offset that puts a board of oldRows x oldCols at `anchor` in a square board of `size`.
// In the middle, an odd difference leaves the extra row or column after the old board.
Offset AnchorOffset(int oldRows, int oldCols, int size, Anchor anchor);

// What falls outside a square board of `size` at `offset`: cells with a piece, and cells with
// a floor (a piece's cell with a floor counts in both).
struct Dropped {
  int pieces = 0;
  int floors = 0;
  friend bool operator==(const Dropped&, const Dropped&) = default;
};
Dropped DroppedBy(const Board& board, int size, Offset offset);

// The question asked before anything is dropped, naming what goes; empty when nothing does.
std::string DropQuestion(Dropped dropped, int size);

// The board as a square board of `size` with the old cells moved by `offset`; new cells are
// empty and cells that fall outside are dropped.
Board ResizedBoard(const Board& board, int size, Offset offset);

}  // namespace orb::editor
