// Selections from the window on Qt's offscreen platform: Ctrl+drag selects, the keys copy, cut,
// delete, mirror and turn, a paste floats until a click lands it, each one undo step; the
// clipboard holds the cells as text.
#include <QClipboard>
#include <QMimeData>

#include "board/levelfile.h"
#include "tests/support/boards.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

class SelectionTest : public testing::EditorWindowTest {
 protected:
  SelectionTest() {
    TheBoard() = orb::testing::BoardOf("L0 B1 .\n. . .\n. . .\n", ViewForm::Editor);
    form_.View()->update();
    QApplication::setActiveWindow(&form_);
  }
  QPoint At(int row, int col) {
    const tpoint c = Centre(row, col);
    return {c.x - TheBoard().scrollX, c.y - TheBoard().scrollY};
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&form_, key, modifiers); }
  std::string Text() { return BlockText(CopyBlock(TheBoard(), {0, 0, TheBoard().boardWidth, TheBoard().boardHeight})); }
  // Checks the board, then that one undo gives `before` back.
  void ExpectStep(const std::string& after, const std::string& before) {
    EXPECT_EQ(Text(), after);
    form_.Undo();
    EXPECT_EQ(Text(), before);
    form_.Redo();
  }
};

TEST_F(SelectionTest, CopyPasteMirrorTurnCutAndDeleteEachOneStep) {
  const std::string start = "L0 B1 .\n. . .\n. . .\n";
  // Ctrl+drag over the first row's two cells, Ctrl+C: the clipboard holds them both ways.
  QTest::mousePress(form_.View(), Qt::LeftButton, Qt::ControlModifier, At(0, 0));
  QTest::mouseMove(form_.View(), At(0, 1));
  QTest::mouseRelease(form_.View(), Qt::LeftButton, Qt::ControlModifier, At(0, 1));
  EXPECT_EQ(form_.Selection().Selection(), (CellRect{0, 0, 1, 2}));
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(MainWindow::kCellsMime).toStdString(), "L0 B1\n");
  EXPECT_EQ(data->text().toStdString(), "L0 B1\n");

  // Ctrl+V floats the cells with the pointer, shown where they would land but not yet on the
  // board; a click on [2][1] lands them.
  const auto shown = [this] {
    const Board& board = form_.View()->ShownBoard();
    return BlockText(CopyBlock(board, {0, 0, board.boardWidth, board.boardHeight}));
  };
  QTest::mouseMove(form_.View(), At(2, 0));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(form_.Selection().Pasting());
  EXPECT_EQ(shown(), "L0 B1 .\n. . .\nL0 B1 .\n");
  QTest::mouseMove(form_.View(), At(2, 1));
  EXPECT_EQ(shown(), "L0 B1 .\n. . .\n. L0 B1\n");
  EXPECT_EQ(Text(), start);
  QTest::mouseClick(form_.View(), Qt::LeftButton, {}, At(2, 1));
  ExpectStep("L0 B1 .\n. . .\n. L0 B1\n", start);
  const std::string pasted = Text();

  // The pasted cells are selected: X mirrors them, Z turns them a quarter.
  EXPECT_EQ(form_.Selection().Selection(), (CellRect{2, 1, 1, 2}));
  Key(Qt::Key_X);
  ExpectStep("L0 B1 .\n. . .\n. B1 L0\n", pasted);
  const std::string mirrored = Text();
  form_.Selection().Forget();
  QTest::mousePress(form_.View(), Qt::LeftButton, Qt::ControlModifier, At(1, 1));
  QTest::mouseMove(form_.View(), At(2, 2));
  QTest::mouseRelease(form_.View(), Qt::LeftButton, Qt::ControlModifier, At(2, 2));
  Key(Qt::Key_Z);
  ExpectStep("L0 B1 .\n. . L0\n. . B1\n", mirrored);
  const std::string turned = Text();

  // Ctrl+X cuts, Delete clears, Escape drops a floating paste.
  Key(Qt::Key_X, Qt::ControlModifier);
  ExpectStep("L0 B1 .\n. . .\n. . .\n", turned);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  ExpectStep(". . .\n. . .\n. . .\n", start);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(form_.Selection().Pasting());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form_.Selection().Pasting());
  EXPECT_EQ(shown(), ". . .\n. . .\n. . .\n");
}

// A drag selects and a drag from inside moves the cells: with Ctrl and the Paint tool, or with
// the Select tool (its key S) and no key held.
TEST_F(SelectionTest, ADragSelectsAndADragFromInsideMovesTheCells) {
  const std::string start = "L0 B1 .\n. . .\n. . .\n";
  for (const bool selectTool : {false, true}) {
    SCOPED_TRACE(selectTool ? "Select tool" : "Ctrl+drag");
    Key(selectTool ? Qt::Key_S : Qt::Key_B);
    EXPECT_EQ(Child<QPushButton>(selectTool ? "SelectButton" : "PaintButton")->isChecked(), true);
    const Qt::KeyboardModifiers held = selectTool ? Qt::NoModifier : Qt::ControlModifier;
    const auto drag = [&](CellPos from, CellPos to) {
      QTest::mousePress(form_.View(), Qt::LeftButton, held, At(from.row, from.col));
      QTest::mouseMove(form_.View(), At(to.row, to.col));
      QTest::mouseRelease(form_.View(), Qt::LeftButton, held, At(to.row, to.col));
    };
    drag({0, 0}, {0, 1});
    EXPECT_EQ(form_.Selection().Selection(), (CellRect{0, 0, 1, 2}));
    EXPECT_EQ(Text(), start);
    drag({0, 1}, {1, 1});
    ExpectStep(". . .\nL0 B1 .\n. . .\n", start);
    EXPECT_EQ(form_.Selection().Selection(), (CellRect{1, 0, 1, 2}));
    form_.Undo();
    form_.Selection().Forget();
  }
}

TEST_F(SelectionTest, APastedTargetWithoutItsBallIsNamedInTheStatusBar) {
  auto* data = new QMimeData;
  data->setText("T5 L0\n");
  QGuiApplication::clipboard()->setMimeData(data);
  QTest::mouseMove(form_.View(), At(1, 0));
  Key(Qt::Key_V, Qt::ControlModifier);
  QTest::mouseClick(form_.View(), Qt::LeftButton, {}, At(1, 0));
  EXPECT_EQ(Text(), "L0 B1 .\n. L0 .\n. . .\n");
  EXPECT_NE(Child<QStatusBar>("StatusBar")->currentMessage().toStdString().find("row 1, column 0"), std::string::npos)
      << Child<QStatusBar>("StatusBar")->currentMessage().toStdString();
}

}  // namespace
}  // namespace orb::editor
