// A rectangle of cells taken off a board: copied, cut, cleared, mirrored, turned, pasted back
// cell by cell, and written as text for the clipboard (one line per row, one token per cell,
// as level sources write pieces: ".", "Ln", "Bn", "On", "Tn", each with "/s" for a floor).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "editor/document.h"

namespace orb::editor {

// The cells [row .. row + rows) x [col .. col + cols).
struct CellRect {
  int row = 0;
  int col = 0;
  int rows = 0;
  int cols = 0;
  bool Contains(CellPos at) const {
    return at.row >= row && at.col >= col && at.row < row + rows && at.col < col + cols;
  }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The rectangle spanned by two corner cells, either way round.
CellRect Spanning(CellPos a, CellPos b);
// The part of `rect` on the board.
CellRect ClippedTo(const Board& board, CellRect rect);

struct CellBlock {
  int rows = 0;
  int cols = 0;
  std::vector<tcell> cells;  // row by row
  const tcell& At(int row, int col) const { return cells[std::size_t(row * cols + col)]; }
  tcell& At(int row, int col) { return cells[std::size_t(row * cols + col)]; }
};

CellBlock CopyBlock(const Board& board, CellRect rect);
// Empties the cells of `rect` on the board: no piece, no floor.
void ClearRect(Board& board, CellRect rect);
CellBlock MirroredLeftRight(const CellBlock& block);  // columns reversed
CellBlock MirroredTopBottom(const CellBlock& block);  // rows reversed
// A quarter turn clockwise as the board is drawn (the old first column becomes the first row,
// read upwards); each piece keeps its picture.
CellBlock TurnedQuarter(const CellBlock& block);

// Lays `block` on the board with its first cell at `at`, replacing every cell it covers on the
// board (balls first, so a block's targets find the block's balls). A target whose ball colour
// is nowhere on the board is refused, as placing one by hand is; the refused cells are returned.
std::vector<CellPos> PasteBlock(Board& board, const CellBlock& block, CellPos at);

std::string BlockText(const CellBlock& block);
// Nothing unless every line has the same number of known tokens.
std::optional<CellBlock> ParseBlockText(std::string_view text);

}  // namespace orb::editor
