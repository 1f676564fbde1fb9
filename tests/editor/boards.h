// Editor documents laid out as text, and the view pixels of their cells.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/document.h"

namespace orb::editor::testing {

// The view pixel in the middle of a cell's diamond.
inline tpoint CellCentre(const Document& doc, int row, int col) {
  const tcellshape& shape = doc.board.Shape(row, col);
  return {shape.top.x - doc.board.scrollX, shape.top.y + kHalfCellHeight - doc.board.scrollY};
}

// A square document from rows of tokens, one per cell: "." empty, "L<n>" land, "B<n>" ball,
// "O<n>" other piece, "T<n>" object ball, each optionally followed by "/<surface>" (".../3").
inline Document DocumentOf(const std::string& rows) {
  std::string line;
  int size = 0;
  for (std::istringstream lines(rows); std::getline(lines, line);) ++size;
  Document doc;
  doc.board.boardWidth = doc.board.boardHeight = size;
  doc.ClearBoard();
  std::istringstream lines(rows);
  for (int row = 0; std::getline(lines, line); ++row) {
    std::istringstream tokens(line);
    std::string token;
    for (int col = 0; tokens >> token; ++col) {
      EXPECT_LT(col, size) << line;
      tcell& cell = doc.board.Cell(row, col);
      const std::size_t slash = token.find('/');
      if (slash != std::string::npos) cell.surface = std::stoi(token.substr(slash + 1));
      const std::string piece = token.substr(0, slash);
      if (piece == ".") continue;
      const std::string kinds = "LBOT";
      cell.SetKind(std::string(1, static_cast<char>('0' + kinds.find(piece[0]))));
      cell.image = std::stoi(piece.substr(1));
    }
  }
  return doc;
}

}  // namespace orb::editor::testing
