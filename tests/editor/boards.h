// Editor documents laid out as text, and the view pixels of their cells.
#pragma once

#include <string>

#include "editor/document.h"
#include "tests/support/boards.h"

namespace orb::editor::testing {

// The view pixel in the middle of a cell's diamond.
inline tpoint CellCentre(const Document& doc, int row, int col) { return orb::testing::CellMiddle(doc.board, row, col); }

// A document holding the board written in `rows` (as in tests/support/boards.h).
inline Document DocumentOf(const std::string& rows) {
  Document doc;
  doc.ClearBoard();
  doc.board = orb::testing::BoardOf(rows, ViewForm::Editor);
  return doc;
}

}  // namespace orb::editor::testing
