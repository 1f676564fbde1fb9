// The undo history on a document without widgets: every kind of board change is one step, and
// undoing and redoing give back the board byte for byte and with it the unsaved-changes state.
#include "editor/history.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/levelfile.h"
#include "boards.h"
#include "editor/brush.h"

namespace orb::editor {
namespace {

using testing::CellCentre;
using testing::DocumentOf;

// The item is assigned after the page is selected, so the given item stands whatever SelectPage
// itself leaves selected.
void Select(Document& doc, Page page, const char* item) {
  doc.SelectPage(page);
  doc.selectedItem = item;
}

void Press(Document& doc, MouseButton button, int row, int col) {
  const tpoint p = CellCentre(doc, row, col);
  doc.PointerPressed(button, p.x, p.y);
}

// The name doubles as the label handed to Record and as the text that tells which action a failed
// check belongs to.
struct Action {
  const char* name;
  std::function<void(Document&)> run;
};

// The actions run in this order on one document, and later ones build on earlier ones: "clear"
// needs the ball at [0][0] of the starting board, and the last press at [5][5] has a cell to hit
// because "grid size" has made the board 6 x 6.
const Action kActions[] = {
    {"place", [](Document& doc) { Select(doc, Page::Land, "2"); Press(doc, MouseButton::Left, 2, 2); }},
    {"clear", [](Document& doc) { Press(doc, MouseButton::Right, 0, 0); }},
    {"surface", [](Document& doc) { Select(doc, Page::Surface, "1"); Press(doc, MouseButton::Left, 0, 0); }},
    {"drag",
     [](Document& doc) {
       Select(doc, Page::Ball, "3");
       // The stroke crosses the four cells of row 3 and ends with the lambda, before Record looks
       // at the document. The four moves therefore make one step, not four.
       Stroke stroke(doc, MouseButton::Left);
       for (int col = 0; col < 4; ++col) {
         const tpoint p = CellCentre(doc, 3, col);
         stroke.MoveTo(p.x, p.y);
       }
     }},
    {"fill",
     [](Document& doc) {
       Select(doc, Page::Surface, "0");
       const tpoint p = CellCentre(doc, 1, 1);
       FloodFill(doc, p.x, p.y);
     }},
    {"grid size", [](Document& doc) { doc.ApplyGridSize("6", "6"); }},
    {"place on the new grid", [](Document& doc) { Select(doc, Page::Land, "1"); Press(doc, MouseButton::Left, 5, 5); }},
};

TEST(EditorHistory, EachChangeIsOneStepAndUndoGivesTheBoardBackByteForByte) {
  Document doc = DocumentOf("B0 . . .\n. . L1 .\n. . . .\n. . . T0\n");
  doc.MarkSaved();
  EditHistory history(doc);
  // The index into bytes, labels and the two lists below is the number of steps applied: entry 0
  // is the start, entry 6 the state after "grid size", and seven actions give eight entries.
  std::vector<std::vector<std::uint8_t>> bytes{EncodeLevel(doc.board)};
  std::vector<std::string> labels{doc.sizeLabel};
  // Unsaved changes in each state, the start first: a new grid is a new, unchanged level.
  const std::vector<bool> changedGoing = {false, true, true, true, true, true, false, true};
  // Undone past the new grid, the old level comes back with its saved state: unchanged at the start.
  const std::vector<bool> changedComingBack = {false, true, true, true, true, true, false, true};
  for (const Action& action : kActions) {
    // Record is given the state before the change and compares it with the document the history
    // was built on, so the copy has to be taken before the action runs.
    const Document before = doc;
    action.run(doc);
    history.Record(before, action.name);
    bytes.push_back(EncodeLevel(doc.board));
    labels.push_back(doc.sizeLabel);
    // An action that left the board as it was would be no step, and the indexes would no longer
    // match the undo steps.
    EXPECT_NE(bytes.back(), bytes[bytes.size() - 2]) << action.name;
    EXPECT_EQ(doc.HasChanges(), changedGoing[bytes.size() - 1]) << action.name;
  }
  const int steps = static_cast<int>(std::size(kActions));
  ASSERT_EQ(history.count(), steps);
  EXPECT_EQ(history.undoText(), "place on the new grid");

  // After the undo in round `step` exactly `step` changes are still applied. The first round, with
  // step 6, takes back kActions[6] and must give bytes[6], the empty new grid.
  for (int step = steps - 1; step >= 0; --step) {
    history.undo();
    EXPECT_EQ(EncodeLevel(doc.board), bytes[static_cast<std::size_t>(step)]) << kActions[step].name;
    EXPECT_EQ(doc.sizeLabel, labels[static_cast<std::size_t>(step)]) << kActions[step].name;
    EXPECT_EQ(doc.HasChanges(), changedComingBack[static_cast<std::size_t>(step)]) << kActions[step].name;
  }
  EXPECT_FALSE(history.canUndo());
  for (int step = 1; step <= steps; ++step) {
    history.redo();
    EXPECT_EQ(EncodeLevel(doc.board), bytes[static_cast<std::size_t>(step)]) << kActions[step - 1].name;
    EXPECT_EQ(doc.HasChanges(), changedGoing[static_cast<std::size_t>(step)]) << kActions[step - 1].name;
  }
  // The diamonds and view offsets come back with the board's size.
  history.undo();
  // Seven redone steps less two leave the 4 x 4 board as it was after "fill". The board compared
  // with holds other pieces, so the equality rests on the layout of the cells, not on what lies on
  // them.
  history.undo();
  EXPECT_EQ(doc.board.shapes, DocumentOf("B0 . . .\n. . . .\n. . . .\n. . . .\n").board.shapes);
}

TEST(EditorHistory, AChangeThatChangesNothingIsNoStepAndANewStepDropsTheRedoneOnes) {
  Document doc = DocumentOf(". .\n. .\n");
  EditHistory history(doc);
  Select(doc, Page::Land, "1");
  Document before = doc;
  doc.PointerPressed(MouseButton::Left, 0, 0);  // the black corner outside the board
  history.Record(before, "nothing");
  EXPECT_EQ(history.count(), 0);

  before = doc;
  Press(doc, MouseButton::Left, 0, 0);
  history.Record(before, "land");
  // This leaves one undone step waiting for a redo. Recording "other land" next has to drop it, so
  // the count below is 1 and not 2.
  history.undo();
  before = doc;
  Press(doc, MouseButton::Left, 1, 1);
  history.Record(before, "other land");
  EXPECT_EQ(history.count(), 1);
  EXPECT_FALSE(history.canRedo());
  EXPECT_FALSE(doc.board.Cell(0, 0).IsBlocking());
}

TEST(EditorHistory, UndoingBackToTheSavedBoardMeansNoChanges) {
  Document doc = DocumentOf(". .\n. .\n");
  doc.MarkSaved();
  EditHistory history(doc);
  // The copy is taken before Select, so a step spans the choice of the item as well as the press.
  auto place = [&](int row, int col) {
    const Document before = doc;
    Select(doc, Page::Land, "1");
    Press(doc, MouseButton::Left, row, col);
    history.Record(before, "land");
  };
  place(0, 0);
  EXPECT_TRUE(doc.HasChanges());
  history.undo();
  EXPECT_FALSE(doc.HasChanges());
  history.redo();
  place(1, 1);
  // The saved state now has land on both cells. One undo leaves land at [0][0] alone, and the
  // second gives the empty board, which was the saved one earlier but no longer is, so both count
  // as changed. Two redos lead back to the saved state.
  doc.MarkSaved();  // as a save does
  history.undo();
  EXPECT_TRUE(doc.HasChanges());
  history.undo();
  EXPECT_TRUE(doc.HasChanges());
  history.redo();
  history.redo();
  EXPECT_FALSE(doc.HasChanges());
}

}  // namespace
}  // namespace orb::editor
