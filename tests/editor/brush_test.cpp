// Strokes, flood fill and the eyedropper on small documents laid out as text.
#include "editor/brush.h"

#include <gtest/gtest.h>

#include "boards.h"

namespace orb::editor {
namespace {

using testing::CellCentre;
using testing::DocumentOf;

// The board as text, in DocumentOf's tokens.
std::string Layout(const Document& doc) {
  std::string text;
  for (int row = 0; row < doc.board.boardWidth; ++row) {
    for (int col = 0; col < doc.board.boardHeight; ++col) {
      const tcell& cell = doc.board.Cell(row, col);
      std::string token = ".";
      if (cell.IsBlocking()) token = std::string(1, "LBOT"[cell.Kind()[0] - '0']) + std::to_string(cell.image);
      if (cell.surface != -1) token += "/" + std::to_string(cell.surface);
      text += (col ? " " : "") + token;
    }
    text += "\n";
  }
  return text;
}

void Select(Document& doc, std::string_view page, const char* item) {
  doc.SelectPage(page);
  doc.selectedItem = item;
}

// Drags from the centre of one cell to the centre of another through the given cells' centres.
int Drag(Document& doc, MouseButton button, std::initializer_list<CellPos> through) {
  Stroke stroke(doc, button);
  for (const CellPos at : through) {
    const tpoint p = CellCentre(doc, at.row, at.col);
    stroke.MoveTo(p.x, p.y);
  }
  return stroke.Refused();
}

TEST(EditorBrush, AStrokeActsOnEveryCellThePointerCrosses) {
  struct Case {
    const char* what;
    const char* page;
    const char* item;
    MouseButton button;
    std::initializer_list<CellPos> through;
    const char* before;
    const char* after;
    int refused;
  } cases[] = {
      {"one jump along a row paints the cells between", "0", "2", MouseButton::Left, {{0, 0}, {0, 3}},
       ". . . .\n. . . .\n. . . .\n. . . .\n", "L2 L2 L2 L2\n. . . .\n. . . .\n. . . .\n", 0},
      {"a jump straight down the screen crosses only the cells on its line", "4", "1",
       MouseButton::Left, {{0, 0}, {2, 2}}, ". . .\n. . .\n. . .\n", "./1 . .\n. ./1 .\n. . ./1\n", 0},
      {"the right button clears pieces, surfaces stay", "0", "0", MouseButton::Right,
       {{1, 0}, {1, 2}}, "L0 L0 L0\nB1/2 L0/2 T1\n. . .\n", "L0 L0 L0\n./2 ./2 .\n. . .\n", 0},
      {"targets where their ball exists; refused cells are counted once", "3", "1", MouseButton::Left,
       {{1, 0}, {1, 2}, {1, 0}}, "B1 . .\n. . .\n. . .\n", "B1 . .\nT1 T1 T1\n. . .\n", 0},
      {"no ball: every empty cell refused once, land kept", "3", "2", MouseButton::Left,
       {{1, 0}, {1, 2}, {1, 0}}, ". . .\n. L0 .\n. . .\n", ". . .\n. L0 .\n. . .\n", 2},
  };
  for (const Case& c : cases) {
    Document doc = DocumentOf(c.before);
    Select(doc, c.page, c.item);
    EXPECT_EQ(Drag(doc, c.button, c.through), c.refused) << c.what;
    EXPECT_EQ(Layout(doc), c.after) << c.what;
  }
}

TEST(EditorBrush, FloodFillChangesTheConnectedCellsOfTheSameContent) {
  struct Case {
    const char* what;
    const char* page;
    const char* item;
    CellPos at;
    const char* before;
    const char* after;
    int refused;
  } cases[] = {
      {"empty cells up to a wall; cells touching only at a corner are not connected", "0", "3", {0, 0},
       ". . L1\n. L1 .\nL1 . .\n", "L3 L3 L1\nL3 L1 .\nL1 . .\n", 0},
      {"one land picture replaced by another, other land kept", "0", "2", {1, 1},
       "L0 L0 L1\nL1 L0 L0\n. . L0\n", "L2 L2 L1\nL1 L2 L2\n. . L2\n", 0},
      {"surfaces fill by surface whatever the pieces", "4", "1", {0, 0},
       "B0 ./0 .\n. L0/0 .\n. . .\n", "B0/1 ./0 ./1\n./1 L0/0 ./1\n./1 ./1 ./1\n", 0},
      {"targets without their ball are refused cell by cell", "3", "0", {0, 0},
       ". .\nL0 L0\n", ". .\nL0 L0\n", 2},
      {"filling with the same content changes nothing", "0", "1", {0, 2},
       ". . L1\n. . L1\n. . .\n", ". . L1\n. . L1\n. . .\n", 0},
  };
  for (const Case& c : cases) {
    Document doc = DocumentOf(c.before);
    Select(doc, c.page, c.item);
    const tpoint p = CellCentre(doc, c.at.row, c.at.col);
    EXPECT_EQ(FloodFill(doc, p.x, p.y), c.refused) << c.what;
    EXPECT_EQ(Layout(doc), c.after) << c.what;
  }
  Document doc = DocumentOf(". .\n. .\n");
  Select(doc, "0", "1");
  EXPECT_EQ(FloodFill(doc, 0, 0), 0);  // outside the board: nothing
  EXPECT_EQ(Layout(doc), ". .\n. .\n");
}

TEST(EditorBrush, TheEyedropperPicksTheKindAndItemOfACell) {
  struct Case {
    const char* token;
    const char* activePage;
    bool picked;
    const char* page;
    const char* item;
  } cases[] = {
      {"B3", "0", true, "1", "3"},    {"O0", "4", true, "2", "0"},  {"T16", "1", true, "3", "16"},
      {"L5/2", "0", true, "0", "5"},  {"L5/2", "4", true, "4", "2"}, {"./7", "1", true, "4", "7"},
      {".", "1", false, "1", "9"},
  };
  for (const Case& c : cases) {
    Document doc = DocumentOf(std::string(c.token) + " .\n. .\n");
    Select(doc, c.activePage, "9");
    const tpoint p = CellCentre(doc, 0, 0);
    EXPECT_EQ(PickItem(doc, p.x, p.y), c.picked) << c.token;
    EXPECT_EQ(doc.activePage, c.page) << c.token;
    EXPECT_EQ(doc.selectedItem, c.item) << c.token;
  }
}

}  // namespace
}  // namespace orb::editor
