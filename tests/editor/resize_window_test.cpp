// Resizing the board from the window on Qt's offscreen platform: content kept, shifted or
// dropped after the question, one undo step.
#include <QSpinBox>

#include "board/levelfile.h"
#include "editor/resizedialog.h"
#include "tests/support/boards.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

// A 3 x 3 board with a different piece or floor in every corner and a floor in the middle.
constexpr const char* kCorners =
    "B0/1 . L2\n"
    ". ./3 .\n"
    "T0 . O1/2\n";

// One resize of the kCorners board: what is entered in the dialog, then the question and the board
// text it must lead to. One number is enough for the size because the boards here are square. An
// offset says where the old row 0 or column 0 lands on the new board, so a negative one cuts off
// the first rows or columns.
struct ResizeCase {
  const char* what;
  int size;
  Anchor anchor;
  int rowOffset;  // typed after the anchor when not equal to the anchor's
  int colOffset;
  const char* question;  // "" when nothing falls outside
  const char* expected;
};

// A piece standing on a floor counts once as each in the question. With column offset 1 at the
// same size, the old last column falls off: L2 and O1/2 make 2 pieces and 1 floor. Centring halves
// the difference in size, so 3 to 5 gives 1 and 3 to 1 gives -1.
const ResizeCase kResizeCases[] = {
    {"grown, centred", 5, {Edge::Middle, Edge::Middle}, 1, 1, "",
     ". . . . .\n. B0/1 . L2 .\n. . ./3 . .\n. T0 . O1/2 .\n. . . . .\n"},
    {"grown, at the start", 4, {Edge::Start, Edge::Start}, 0, 0, "",
     "B0/1 . L2 .\n. ./3 . .\nT0 . O1/2 .\n. . . .\n"},
    {"grown, last rows, middle columns: the odd column goes after", 4, {Edge::End, Edge::Middle}, 1, 0, "",
     ". . . .\nB0/1 . L2 .\n. ./3 . .\nT0 . O1/2 .\n"},
    {"grown, first rows, last columns", 4, {Edge::Start, Edge::End}, 0, 1, "",
     ". B0/1 . L2\n. . ./3 .\n. T0 . O1/2\n. . . .\n"},
    {"same size, typed offset", 3, {Edge::Start, Edge::Start}, 0, 1,
     "2 pieces and 1 floor fall outside the new 3 x 3 board and are removed. Resize anyway?",
     ". B0/1 .\n. . ./3\n. T0 .\n"},
    {"shrunk to the middle cell", 1, {Edge::Middle, Edge::Middle}, -1, -1,
     "4 pieces and 2 floors fall outside the new 1 x 1 board and are removed. Resize anyway?", "./3\n"},
    {"shrunk, last rows and columns kept", 2, {Edge::End, Edge::End}, -1, -1,
     "3 pieces and 1 floor fall outside the new 2 x 2 board and are removed. Resize anyway?", "./3 .\n. O1/2\n"},
};

class ResizeTest : public testing::EditorWindowTest {
 protected:
  // The start board is written straight into the document, not made by an edit, so the history
  // holds no step when a test begins.
  ResizeTest() {
    TheBoard() = orb::testing::BoardOf(kCorners, ViewForm::Editor);
  }

  // Opens Resize (Ctrl+R), sets the size, the anchor and the offsets, and presses OK.
  void Resize(int size, Anchor anchor, int rowOffset, int colOffset) {
    // Qt gives a window's shortcuts only to the active window, so this comes before the key.
    QApplication::setActiveWindow(&form_);
    WithModal([this] { QTest::keyClick(&form_, Qt::Key_R, Qt::ControlModifier); },
              [&](QDialog* dialog) {
                auto* resize = dynamic_cast<ResizeDialog*>(dialog);
                ASSERT_NE(resize, nullptr);
                resize->SizeBox()->setValue(size);
                // Size first, then anchor, then offsets: a new size or anchor recomputes the
                // offsets, so a typed one has to come last to survive.
                QTest::mouseClick(resize->AnchorButton(anchor), Qt::LeftButton);
                // Checked before the offsets are set, because typing one that differs from the
                // anchor's unchecks the button.
                EXPECT_TRUE(resize->AnchorButton(anchor)->isChecked());
                resize->RowOffsetBox()->setValue(rowOffset);
                resize->ColumnOffsetBox()->setValue(colOffset);
                QTest::mouseClick(resize->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
              });
  }
};

// All cases run on one window, so each must leave the kCorners board behind for the next one.
TEST_F(ResizeTest, KeepsShiftsOrDropsTheContentAsOneUndoStep) {
  for (const ResizeCase& c : kResizeCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> before = EncodeLevel(TheBoard());
    dialogs_.questions.clear();
    dialogs_.confirmAnswers = {true};
    Resize(c.size, c.anchor, c.rowOffset, c.colOffset);
    // Comparing the encoded levels covers all that the level file stores, not just the size and
    // the pieces.
    EXPECT_EQ(EncodeLevel(TheBoard()), EncodeLevel(orb::testing::BoardOf(c.expected, ViewForm::Editor)));
    EXPECT_EQ(SizeLabel(), QString("%1X%1").arg(c.size));
    if (*c.question) {
      EXPECT_EQ(dialogs_.questions, std::vector<std::string>{c.question});
    } else {
      EXPECT_TRUE(dialogs_.questions.empty());
    }
    form_.Undo();
    EXPECT_EQ(EncodeLevel(TheBoard()), before);
    form_.Redo();
    EXPECT_EQ(EncodeLevel(TheBoard()), EncodeLevel(orb::testing::BoardOf(c.expected, ViewForm::Editor)));
    // Puts the start board back for the next case after the redo.
    form_.Undo();
  }
}

// Cutting to the first 2 rows and columns would drop L2, T0 and O1/2, so the question must come
// up; the refusal must leave no undo step either.
TEST_F(ResizeTest, NoToTheQuestionKeepsTheBoard) {
  const std::vector<std::uint8_t> before = EncodeLevel(TheBoard());
  dialogs_.confirmAnswers = {false};
  Resize(2, {Edge::Start, Edge::Start}, 0, 0);
  EXPECT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(EncodeLevel(TheBoard()), before);
  EXPECT_FALSE(form_.History().canUndo());
}

// Centring 3 cells in 9 gives offset 3. After 5 is typed for the rows no anchor is checked, and a
// later size leaves both offsets alone: centring in 11 would give 4 and 4, but 5 and 3 stay.
TEST_F(ResizeTest, ANewSizeKeepsTheAnchorButNotATypedOffset) {
  WithModal([this] { form_.Resize(); },
            [](QDialog* dialog) {
              auto* resize = dynamic_cast<ResizeDialog*>(dialog);
              ASSERT_NE(resize, nullptr);
              EXPECT_EQ(resize->SizeBox()->value(), 3);
              EXPECT_TRUE(resize->AnchorButton({Edge::Middle, Edge::Middle})->isChecked());
              resize->SizeBox()->setValue(9);
              EXPECT_EQ(resize->RowOffsetBox()->value(), 3);
              EXPECT_EQ(resize->ColumnOffsetBox()->value(), 3);
              resize->RowOffsetBox()->setValue(5);
              EXPECT_FALSE(resize->AnchorButton({Edge::Middle, Edge::Middle})->isChecked());
              resize->SizeBox()->setValue(11);
              EXPECT_EQ(resize->RowOffsetBox()->value(), 5);
              EXPECT_EQ(resize->ColumnOffsetBox()->value(), 3);
            });
}

}  // namespace
}  // namespace orb::editor
