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
      // IsBlocking lets only "0" to "3" through, so the digit is a valid index into the four
      // letters. It must be asked first, since an empty kind has no first character. Kind "1" with
      // image 3 becomes "B3".
      if (cell.IsBlocking()) token = std::string(1, "LBOT"[cell.Kind()[0] - '0']) + std::to_string(cell.image);
      // A surface is added to a piece and to an empty cell alike, giving "L0/2" or "./2"; -1
      // stands for none.
      if (cell.surface != -1) token += "/" + std::to_string(cell.surface);
      text += (col ? " " : "") + token;
    }
    text += "\n";
  }
  return text;
}

// The item is set after the page, so it holds whatever SelectPage does to the selection.
void Select(Document& doc, Page page, const char* item) {
  doc.SelectPage(page);
  doc.selectedItem = item;
}

// Drags from the centre of one cell to the centre of another through the given cells' centres.
int Drag(Document& doc, MouseButton button, std::initializer_list<CellPos> through) {
  // One Stroke takes all positions of the drag, so the refusals returned below are those of the
  // whole movement.
  Stroke stroke(doc, button);
  for (const CellPos at : through) {
    const tpoint p = CellCentre(doc, at.row, at.col);
    stroke.MoveTo(p.x, p.y);
  }
  return stroke.Refused();
}

TEST(EditorBrush, AStrokeActsOnEveryCellThePointerCrosses) {
  // The positions in `through` are only the points handed to MoveTo; the stroke has to find the
  // cells between them. From [0][0] to [2][2] the x stays the same, because 46 * (row - col) is 0
  // at both ends, so only [1][1] lies between. In the last case the drag crosses [1][0], [1][1]
  // and [1][2] and comes back: the land in the middle is kept without a refusal, and the two empty
  // cells count once each, giving 2.
  struct Case {
    const char* what;
    Page page;
    const char* item;
    MouseButton button;
    std::initializer_list<CellPos> through;
    const char* before;
    const char* after;
    int refused;
  } cases[] = {
      {"one jump along a row paints the cells between", Page::Land, "2", MouseButton::Left, {{0, 0}, {0, 3}},
       ". . . .\n. . . .\n. . . .\n. . . .\n", "L2 L2 L2 L2\n. . . .\n. . . .\n. . . .\n", 0},
      {"a jump straight down the screen crosses only the cells on its line", Page::Surface, "1",
       MouseButton::Left, {{0, 0}, {2, 2}}, ". . .\n. . .\n. . .\n", "./1 . .\n. ./1 .\n. . ./1\n", 0},
      {"the right button clears pieces, surfaces stay", Page::Land, "0", MouseButton::Right,
       {{1, 0}, {1, 2}}, "L0 L0 L0\nB1/2 L0/2 T1\n. . .\n", "L0 L0 L0\n./2 ./2 .\n. . .\n", 0},
      {"targets where their ball exists; refused cells are counted once", Page::ObjectBall, "1", MouseButton::Left,
       {{1, 0}, {1, 2}, {1, 0}}, "B1 . .\n. . .\n. . .\n", "B1 . .\nT1 T1 T1\n. . .\n", 0},
      {"no ball: every empty cell refused once, land kept", Page::ObjectBall, "2", MouseButton::Left,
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
  // What counts as the same content depends on the page. On a surface page the pieces are ignored,
  // so "B0" and "." fill together while "./0" stops the fill. On the land page the picture matters
  // too, so L0 is replaced and L1 stays. Cells connect across an edge only: in the first case the
  // two empty cells at the lower right stay empty.
  struct Case {
    const char* what;
    Page page;
    const char* item;
    CellPos at;
    const char* before;
    const char* after;
    int refused;
  } cases[] = {
      {"empty cells up to a wall; cells touching only at a corner are not connected", Page::Land, "3", {0, 0},
       ". . L1\n. L1 .\nL1 . .\n", "L3 L3 L1\nL3 L1 .\nL1 . .\n", 0},
      {"one land picture replaced by another, other land kept", Page::Land, "2", {1, 1},
       "L0 L0 L1\nL1 L0 L0\n. . L0\n", "L2 L2 L1\nL1 L2 L2\n. . L2\n", 0},
      {"surfaces fill by surface whatever the pieces", Page::Surface, "1", {0, 0},
       "B0 ./0 .\n. L0/0 .\n. . .\n", "B0/1 ./0 ./1\n./1 L0/0 ./1\n./1 ./1 ./1\n", 0},
      {"targets without their ball are refused cell by cell", Page::ObjectBall, "0", {0, 0},
       ". .\nL0 L0\n", ". .\nL0 L0\n", 2},
      {"filling with the same content changes nothing", Page::Land, "1", {0, 2},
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
  Select(doc, Page::Land, "1");
  // The leftmost corner of a 2 by 2 board lies 42 pixels down, so the corner of the view is clear
  // of the diamonds.
  EXPECT_EQ(FloodFill(doc, 0, 0), 0);  // outside the board: nothing
  EXPECT_EQ(Layout(doc), ". .\n. .\n");
}

TEST(EditorBrush, TheEyedropperPicksTheKindAndItemOfACell) {
  // `activePage` is the page before the pick, and `page` and `item` are what must be selected
  // afterwards. A piece goes before a surface unless the surface page is active: "L5/2" gives land
  // 5 from the land page but surface 2 from the surface page. Without a piece the surface is taken
  // from any page tried here, as with "./7".
  struct Case {
    const char* token;
    Page activePage;
    bool picked;
    Page page;
    const char* item;
  } cases[] = {
      {"B3", Page::Land, true, Page::Ball, "3"},    {"O0", Page::Surface, true, Page::Other, "0"},  {"T16", Page::Ball, true, Page::ObjectBall, "16"},
      {"L5/2", Page::Land, true, Page::Land, "5"},  {"L5/2", Page::Surface, true, Page::Surface, "2"}, {"./7", Page::Ball, true, Page::Surface, "7"},
      {".", Page::Ball, false, Page::Ball, "9"},
  };
  for (const Case& c : cases) {
    Document doc = DocumentOf(std::string(c.token) + " .\n. .\n");
    // No token in the table uses 9, so finding it afterwards on the empty cell shows that a failed
    // pick leaves the selection alone.
    Select(doc, c.activePage, "9");
    const tpoint p = CellCentre(doc, 0, 0);
    EXPECT_EQ(PickItem(doc, p.x, p.y), c.picked) << c.token;
    EXPECT_EQ(doc.activePage, c.page) << c.token;
    EXPECT_EQ(doc.selectedItem, c.item) << c.token;
  }
}

}  // namespace
}  // namespace orb::editor
