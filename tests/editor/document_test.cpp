// The editor's document without widgets: start state, placing and erasing, the object-ball
// rule, New, the grid size and the animation counters.
#include "editor/document.h"

#include <gtest/gtest.h>

#include "boards.h"

namespace orb::editor {
namespace {

using testing::CellCentre;

// Presses at the centre of a cell, well away from the corners that neighbours share. The result is
// 1 when an object ball is refused for want of its ball, and 0 for the other presses in these
// tests.
int Press(Document& doc, MouseButton button, int row, int col) {
  const tpoint at = CellCentre(doc, row, col);
  return doc.PointerPressed(button, at.x, at.y);
}

// Sets the item after the page, so the item given here is the one in force whatever the page
// change does to the selection. Page and item stay switched afterwards, which is why tests select
// again after a call. The result of the press is dropped; tests that care about the warning use
// Press.
void Place(Document& doc, Page page, const std::string& item, int row, int col) {
  doc.SelectPage(page);
  doc.selectedItem = item;
  Press(doc, MouseButton::Left, row, col);
}

int CountNonEmpty(const Document& doc) {
  int count = 0;
  for (const tcell& cell : doc.board.cells) {
    // A cell counts once, however much it holds, and a surface without a piece is enough. The mark
    // is not looked at.
    if (cell.kindLength != 0 || cell.image != -1 || cell.surface != -1) ++count;
  }
  return count;
}

TEST(EditorDocument, StartsWithAnEmpty15x15BoardOneViewPixelIn) {
  const Document doc;
  EXPECT_EQ(doc.board.boardWidth, 15);
  EXPECT_EQ(doc.board.boardHeight, 15);
  // 15 cells of 92 pixels plus 2 make 1382; the height is 15 times 42 plus 2, or 632.
  EXPECT_EQ(doc.ViewWidth(), 1382);
  EXPECT_EQ(doc.ViewHeight(), 632);
  EXPECT_EQ(doc.board.scrollX, -1);
  EXPECT_EQ(doc.board.scrollY, -1);
  EXPECT_EQ(doc.sizeLabel, "15x15");
  // No "--Untitled" yet: that ending appears only after New or a change of the grid size.
  EXPECT_EQ(doc.caption, "Marbloom2 orbcraft");
  EXPECT_EQ(doc.selectedItem, "0");
  EXPECT_EQ(CountNonEmpty(doc), 0);
}

TEST(EditorDocument, LeftButtonPlacesThePagesKindAndRightButtonErasesThePiece) {
  Document doc;
  Place(doc, Page::Land, "5", 3, 4);
  EXPECT_EQ(doc.board.Cell(3, 4).Kind(), "0");
  EXPECT_EQ(doc.board.Cell(3, 4).image, 5);

  Place(doc, Page::Ball, "2", 3, 4);  // a ball replaces the land
  EXPECT_EQ(doc.board.Cell(3, 4).Kind(), "1");
  EXPECT_EQ(doc.board.Cell(3, 4).image, 2);

  Place(doc, Page::Surface, "1", 3, 4);  // a surface under the ball
  EXPECT_EQ(doc.board.Cell(3, 4).surface, 1);
  EXPECT_EQ(doc.board.Cell(3, 4).Kind(), "1");
  EXPECT_EQ(doc.board.Cell(3, 4).image, 2);

  Place(doc, Page::Other, "0", 0, 0);  // the hidden page still places kind "2"
  EXPECT_EQ(doc.board.Cell(0, 0).Kind(), "2");

  // The middle button is ignored: no warning and no change to the ball.
  EXPECT_EQ(Press(doc, MouseButton::Middle, 3, 4), 0);
  EXPECT_EQ(doc.board.Cell(3, 4).Kind(), "1");

  // Takes the ball away and leaves the surface under it, which would need a second press.
  Press(doc, MouseButton::Right, 3, 4);
  EXPECT_EQ(doc.board.Cell(3, 4).Kind(), "");
  EXPECT_EQ(doc.board.Cell(3, 4).image, -1);
  EXPECT_EQ(doc.board.Cell(3, 4).surface, 1);
  EXPECT_EQ(doc.board.Cell(3, 4).mark, -1);
  // The two are the piece at 0, 0 and the surface left at 3, 4.
  EXPECT_EQ(CountNonEmpty(doc), 2);
}

// Neighbouring diamonds share their corner points, so a press there must still go to one cell. A
// diamond owns its left corner; its other three corners are the left corners of neighbours, which
// is where the expected rows and columns come from.
TEST(EditorDocument, APressHitsOnlyTheCellThatOwnsThePoint) {
  Document doc;
  doc.SelectPage(Page::Land);
  const tcellshape& shape = doc.board.Shape(5, 5);
  // Shapes are in board coordinates and presses in view coordinates. With the scroll at -1, a
  // board point lies one pixel further right and down in the view.
  const auto toView = [&](tpoint p) { return tpoint{p.x - doc.board.scrollX, p.y - doc.board.scrollY}; };
  struct Case {
    tpoint at;
    int row, col;  // -1: no cell
  } cases[] = {
      {toView(shape.left), 5, 5},          // the left corner belongs to the diamond
      {toView(shape.right), 6, 4},         // where four diamonds meet: [r + 1][c - 1] only
      {toView(shape.bottom), 6, 5},        // the bottom corner is the left corner of [r + 1][c]
      {toView(shape.top), 5, 4},           // the top corner is the left corner of [r][c - 1]
      {{0, 0}, -1, -1},                    // the black area of the view's corner
      {{5000, 5000}, -1, -1},              // far outside
  };
  for (const Case& c : cases) {
    // A copy for each press keeps the board empty beforehand, so a count of 1 proves that no
    // neighbour was hit as well. It also leaves doc unchanged, whose shape is still referred to.
    Document fresh = doc;
    EXPECT_EQ(fresh.PointerPressed(MouseButton::Left, c.at.x, c.at.y), 0);
    EXPECT_EQ(CountNonEmpty(fresh), c.row < 0 ? 0 : 1) << c.at.x << "," << c.at.y;
    if (c.row >= 0) {
      EXPECT_EQ(fresh.board.Cell(c.row, c.col).Kind(), "0") << c.at.x << "," << c.at.y;
    }
  }
}

TEST(EditorDocument, ObjectBallNeedsABallOfTheSameItem) {
  Document doc;
  Place(doc, Page::Land, "1", 2, 2);  // land
  doc.SelectPage(Page::ObjectBall);
  doc.selectedItem = "2";
  // The item decides the colour: object ball 2 needs a ball with item 2 somewhere on the board,
  // and there is none yet.
  EXPECT_EQ(Press(doc, MouseButton::Left, 1, 1), 1);  // empty cell: the warning, stays empty
  EXPECT_EQ(doc.board.Cell(1, 1).Kind(), "");
  EXPECT_EQ(Press(doc, MouseButton::Left, 2, 2), 0);  // land: no change, no warning
  EXPECT_EQ(doc.board.Cell(2, 2).Kind(), "0");

  Place(doc, Page::Ball, "3", 7, 7);  // a ball of another item does not count
  // Place has switched to the ball page and item 3, so both are set back before the next attempt.
  doc.SelectPage(Page::ObjectBall);
  doc.selectedItem = "2";
  EXPECT_EQ(Press(doc, MouseButton::Left, 1, 1), 1);

  Place(doc, Page::Ball, "2", 9, 9);  // the matching ball
  doc.SelectPage(Page::ObjectBall);
  doc.selectedItem = "2";
  EXPECT_EQ(Press(doc, MouseButton::Left, 1, 1), 0);
  EXPECT_EQ(Press(doc, MouseButton::Left, 2, 2), 0);
  for (auto [row, col] : {std::pair{1, 1}, std::pair{2, 2}}) {
    EXPECT_EQ(doc.board.Cell(row, col).Kind(), "3");
    EXPECT_EQ(doc.board.Cell(row, col).image, 2);
  }
  // The only ball of item 2 is replaced by its own target. That passes because the board is
  // searched as it stands before the press.
  EXPECT_EQ(Press(doc, MouseButton::Left, 9, 9), 0);  // the ball itself becomes the target
  EXPECT_EQ(doc.board.Cell(9, 9).Kind(), "3");
}

TEST(EditorDocument, TheFilledTargetNeedsNoBallAndReplacesAPieceLikeLand) {
  Document doc;
  Place(doc, Page::Land, "1", 2, 2);
  doc.SelectPage(Page::ObjectBall);
  doc.selectedItem = "16";
  // No ball has been placed at all, yet neither press gives the warning that other items would get
  // on an empty cell.
  EXPECT_EQ(Press(doc, MouseButton::Left, 1, 1), 0);
  EXPECT_EQ(Press(doc, MouseButton::Left, 2, 2), 0);
  for (auto [row, col] : {std::pair{1, 1}, std::pair{2, 2}}) {
    EXPECT_EQ(doc.board.Cell(row, col).Kind(), "3");
    EXPECT_EQ(doc.board.Cell(row, col).image, 16);
  }
}

TEST(EditorDocument, NewLevelEmptiesAndUntitlesButKeepsSizeLabelAndAnimation) {
  Document doc;
  // A size other than the default shows that New empties the board without going back to 15 x 15.
  ASSERT_TRUE(doc.ApplyGridSize("9", "9"));
  Place(doc, Page::Ball, "3", 4, 4);
  doc.currentFile = "/somewhere/a.lvz";
  doc.animation.animPattern = 4;
  doc.NewLevel();
  EXPECT_EQ(CountNonEmpty(doc), 0);
  EXPECT_EQ(doc.board.boardWidth, 9);
  EXPECT_TRUE(doc.currentFile.empty());
  EXPECT_EQ(doc.caption, "Marbloom2 orbcraft--Untitled");
  EXPECT_EQ(doc.selectedItem, "0");
  EXPECT_EQ(doc.activePage, Page::Ball);
  EXPECT_EQ(doc.sizeLabel, "9X9");
  EXPECT_EQ(doc.animation.animPattern, 4);
}

TEST(EditorDocument, GridSizeTakesOnlyWholeNumbersFrom0To99) {
  struct Case {
    const char* text;
    bool taken;
    int size;
  } cases[] = {{"7", true, 7}, {"20", true, 20}, {"0", true, 0}, {"99", true, 99}, {"07", true, 7},
               {"", false, 0}, {"ab", false, 0}, {"-3", false, 0}, {"1a", false, 0},
               {"100", false, 0}, {" 5", false, 0}, {"+5", false, 0}, {"$F", false, 0}};
  for (const Case& c : cases) {
    Document doc;
    // Gives the board and the selection something to lose: an accepted size clears both, a refused
    // one must leave the piece and item 4 alone.
    Place(doc, Page::Land, "1", 0, 0);
    doc.selectedItem = "4";
    EXPECT_EQ(doc.ApplyGridSize(c.text, c.text), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(doc.board.boardWidth, c.size);
      EXPECT_EQ(doc.board.boardHeight, c.size);
      // Size 0 is valid and gives a board without cells, whose view is 0 * 92 + 2 = 2 pixels wide.
      EXPECT_EQ(doc.board.cells.size(), static_cast<std::size_t>(c.size * c.size));
      EXPECT_EQ(CountNonEmpty(doc), 0);
      // The label repeats the text as typed, so "07" gives "07X07" although the board is 7 wide.
      EXPECT_EQ(doc.sizeLabel, std::string(c.text) + "X" + c.text);
      EXPECT_EQ(doc.ViewWidth(), c.size * 92 + 2);
      EXPECT_EQ(doc.selectedItem, "0");
    } else {
      EXPECT_EQ(doc.board.boardWidth, 15) << c.text;
      EXPECT_EQ(doc.sizeLabel, "15x15");
      EXPECT_EQ(CountNonEmpty(doc), 1);
      EXPECT_EQ(doc.selectedItem, "4");
    }
  }
  Document doc;
  ASSERT_TRUE(doc.ApplyGridSize("7", "7"));
  EXPECT_EQ(doc.ViewWidth(), 646);
  EXPECT_EQ(doc.ViewHeight(), 296);
  EXPECT_EQ(doc.board.scrollX, -1);
}

TEST(EditorDocument, RightButtonClearsTheSurfaceOfACellWithoutAPiece) {
  Document doc;
  Place(doc, Page::Surface, "1", 2, 2);
  // This cell gets a surface and a piece, the one above only a surface, so the same button has to
  // clear different things.
  Place(doc, Page::Surface, "1", 3, 3);
  Place(doc, Page::Land, "2", 3, 3);
  Press(doc, MouseButton::Right, 2, 2);
  EXPECT_EQ(doc.board.Cell(2, 2).surface, -1);
  Press(doc, MouseButton::Right, 3, 3);  // first the piece
  EXPECT_EQ(doc.board.Cell(3, 3).Kind(), "");
  EXPECT_EQ(doc.board.Cell(3, 3).surface, 1);
  Press(doc, MouseButton::Right, 3, 3);  // then the surface
  EXPECT_EQ(doc.board.Cell(3, 3).surface, -1);
  EXPECT_EQ(CountNonEmpty(doc), 0);
}

// The unsaved state follows the board's content: putting back what was there is no change.
TEST(EditorDocument, HasChangesWhileTheBoardDiffersFromTheSavedOne) {
  Document doc;
  EXPECT_FALSE(doc.HasChanges());
  Place(doc, Page::Land, "1", 2, 2);
  EXPECT_TRUE(doc.HasChanges());
  // Erasing brings the cell back to its saved content. A flag set by the first edit would still
  // report a change here.
  Press(doc, MouseButton::Right, 2, 2);
  EXPECT_FALSE(doc.HasChanges());
  Place(doc, Page::Surface, "1", 2, 2);
  EXPECT_TRUE(doc.HasChanges());
  doc.MarkSaved();
  EXPECT_FALSE(doc.HasChanges());
  doc.selectedItem = "3";  // editor state beside the board is no change
  doc.animation.Advance();
  EXPECT_FALSE(doc.HasChanges());

  // Set by hand so that the check below can show that the new grid drops the file name; a later
  // save then cannot overwrite that file with a different level.
  doc.currentFile = "/l/a.lvz";
  ASSERT_TRUE(doc.ApplyGridSize("7", "7"));  // a new grid is a new untitled level
  EXPECT_FALSE(doc.HasChanges());
  EXPECT_TRUE(doc.currentFile.empty());
  EXPECT_EQ(doc.caption, "Marbloom2 orbcraft--Untitled");
  // Makes the board differ from its saved state, so the check after New shows that the emptied
  // board has become the new saved state.
  Place(doc, Page::Ball, "0", 1, 1);
  doc.NewLevel();
  EXPECT_FALSE(doc.HasChanges());
}

TEST(EditorDocument, AnimationAdvancesEverySixthTickAndNeverReturnsToZero) {
  Animation animation;
  std::vector<int> patterns;
  // The pattern is noted before the advance, so entry n is the value after n ticks. 72 entries
  // reach past 66, where the cycle starts again.
  for (int tick = 0; tick < 6 * 12; ++tick) {
    patterns.push_back(animation.animPattern);
    animation.Advance();
  }
  for (int tick = 0; tick < 6; ++tick) EXPECT_EQ(patterns[static_cast<std::size_t>(tick)], 0);
  for (int step = 1; step <= 10; ++step) {
    // Checks the first and last tick of a step: step 1 covers entries 6 to 11, and step 10 covers
    // 60 to 65.
    EXPECT_EQ(patterns[static_cast<std::size_t>(6 * step)], step);
    EXPECT_EQ(patterns[static_cast<std::size_t>(6 * step + 5)], step);
  }
  EXPECT_EQ(patterns[66], 1);  // after 10 the pattern starts again at 1
}

}  // namespace
}  // namespace orb::editor
