// The editor keeps the author's work: the unsaved-changes question before the board is replaced
// or the window closed, a new grid as a new level, the palette and the view after a new board,
// the caption before the save message, and the real question boxes.
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <fstream>
#include <iterator>

#include "board/levelfile.h"
#include "editor/qtdialogs.h"
#include "platform/files/files.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

using testing::Caption;

// Binary mode keeps the bytes as they are on disk, without line-end translation. A file that
// cannot be opened gives an empty vector.
std::vector<char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A window on "doc.lvz", a winnable 15 x 15 level (ball 0 and its target); "other.lvz" is an
// empty 9 x 9 level.
class KeepingTest : public testing::EditorWindowTest {
 protected:
  // Runs anew for each test and each table row, so every one starts from freshly written files.
  // The checks are EXPECT because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor.
  KeepingTest() {
    Document doc;
    doc.board.Cell(0, 0).SetKind(kind::kBall);
    doc.board.Cell(0, 0).image = 0;
    doc.board.Cell(0, 3).SetKind(kind::kObjectBall);
    doc.board.Cell(0, 3).image = 0;
    EXPECT_TRUE(WriteLevelFile(docFile_, doc.board).ok);
    // The same document is used again: the new grid drops the two pieces, which makes "other.lvz"
    // empty.
    EXPECT_TRUE(doc.ApplyGridSize("9", "9"));
    EXPECT_TRUE(WriteLevelFile(levelDir_ / "other.lvz", doc.board).ok);
    dialogs_.answers = {docFile_};
    Click("OpenLevelButton");  // "OpenLevel"
    // The log is attached after the level has been opened, so the open dialog of this preparation
    // does not show up in what the tests compare.
    dialogs_.log = &log_;
  }

  // Goes through the real buttons and a real mouse press, so the window learns of the change the
  // way it does from a user.
  void PlaceLand(int row, int col) {
    Click("LandButton");  // "Land"
    QTest::mouseClick(Child<QToolButton>("LandItem1"), Qt::LeftButton);
    PressAt(Qt::LeftButton, Centre(row, col));
  }
  // Reads the file from disk again. The answer tells what was saved, whatever the window's board
  // holds at that moment.
  bool FileHasLandAt(int row, int col) {
    Board read;
    EXPECT_EQ(ReadLevelFile(docFile_, read, ViewForm::Editor).status, LevelReadStatus::Loaded);
    return read.Cell(row, col).KindIs(kind::kLand);
  }
  // The grid-size dialog, a new size typed and OK pressed; whether the dialog closed.
  bool GridSizeOk(const char* size) {
    bool closed = false;
    // The first function opens the dialog and the second works on it while it is open. The state
    // is read right after the click on OK: when the unsaved-changes question is cancelled, the
    // dialog stays open and the result is false.
    WithModal([&] { Click("GridSizeButton"); }, [&](QDialog* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>("WidthEdit");
      // With the old number selected, the typed one replaces it instead of being added to it.
      edit->selectAll();
      QTest::keyClicks(edit, size);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
      closed = !dialog->isVisible();
    });
    return closed;
  }

  // Members are initialised in the order they are declared, so levelDir_ has to stay above
  // docFile_, which is built from it. Both are ready before the constructor's body writes the
  // files.
  std::filesystem::path levelDir_ = files::ResolveUnder(dir_, "level");
  std::filesystem::path docFile_ = levelDir_ / "doc.lvz";
  std::vector<std::string> log_;
};

// The numeric values index the command names in RowName and the captions in the test below, so a
// new or moved command needs both arrays changed. The captions have no entry for Close, which is
// kept out by a condition.
enum class Command { NewLevel, OpenLevel, GridSizeOk, Close };

struct Row {
  Command command;
  bool changed;  // a piece placed at [5][5] since the open
  // Used when the question comes up. In rows without a change it is a filler, and the empty or
  // open-only dialog list checks that nobody asked.
  ChangesAnswer answer;
  // The dialogs expected in this order, the question before the open dialog.
  std::vector<std::string> dialogs;
  bool goesOn;       // the command did its work
  int widthAfter;    // the board's size afterwards
  bool pieceAfter;   // the board still holds the piece
  bool pieceInFile;  // doc.lvz holds the piece
};

class UnsavedChangesTest : public KeepingTest, public ::testing::WithParamInterface<Row> {};

TEST_P(UnsavedChangesTest, AskOnlyWithChangesAndDoWhatTheAnswerSays) {
  const Row& row = GetParam();
  if (row.changed) {
    PlaceLand(5, 5);
    EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--doc.lvz*");
    // From here on the log holds what the command itself causes.
    log_.clear();
  }
  // Both answers are laid out for every row, though many commands use one or none of them. What
  // was really shown is judged by the log.
  dialogs_.changesAnswers = {row.answer};
  dialogs_.answers = {levelDir_ / "other.lvz"};
  switch (row.command) {
    case Command::NewLevel:
      Click("NewLevelButton");
      break;
    case Command::OpenLevel:
      Click("OpenLevelButton");
      break;
    case Command::GridSizeOk:
      // OK closes the grid-size dialog exactly when the command goes on, so Cancel on the question
      // has to leave it open.
      EXPECT_EQ(GridSizeOk("9"), row.goesOn);
      break;
    case Command::Close:
      Click("CloseButton");
      break;
  }
  EXPECT_EQ(log_, row.dialogs);
  EXPECT_EQ(TheBoard().boardWidth, row.widthAfter);
  EXPECT_EQ(TheBoard().Cell(5, 5).KindIs(kind::kLand), row.pieceAfter);
  EXPECT_EQ(FileHasLandAt(5, 5), row.pieceInFile);
  // The window is gone in one case, a Close that went on. A cancelled Close and all the other
  // commands leave it visible.
  EXPECT_EQ(form_.isVisible(), row.command != Command::Close || !row.goesOn);
  // A window that stays must be drawing again once the question and the command are over.
  EXPECT_TRUE(form_.DrawingEnabled() || !form_.isVisible());
  if (row.command != Command::Close) {
    // Indexed by the command's number: 0 NewLevel, 1 OpenLevel, 2 GridSizeOk. A cancelled command
    // keeps the old name and the star for unsaved changes.
    const char* captions[] = {"Marbloom2 orbcraft--Untitled", "Marbloom2 orbcraft--other.lvz",
                              "Marbloom2 orbcraft--Untitled"};
    EXPECT_EQ(Caption(form_), row.goesOn ? captions[static_cast<int>(row.command)]
                                         : QString("Marbloom2 orbcraft--doc.lvz*"));
  }
}

// gtest wants unique names made of letters, digits and underscores, such as
// "OpenLevel_Changed_Cancel". The answer appears in changed rows alone, so a command can have one
// unchanged row. The answers array has to follow the order of ChangesAnswer.
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  const char* commands[] = {"NewLevel", "OpenLevel", "GridSizeOk", "Close"};
  const char* answers[] = {"Save", "Discard", "Cancel"};
  return std::string(commands[static_cast<int>(row.param.command)]) +
         (row.param.changed ? std::string("_Changed_") + answers[static_cast<int>(row.param.answer)]
                            : "_Unchanged");
}

const std::string kAsk = "save changes to doc.lvz?";
const std::string kOpen = "open dialog";
constexpr ChangesAnswer kSave = ChangesAnswer::Save, kDiscard = ChangesAnswer::Discard,
                        kCancel = ChangesAnswer::Cancel;

// Take OpenLevel, changed, Save: the question comes before the open dialog, the board is then 9
// wide without the piece, and doc.lvz holds the piece. Width 15 does not tell a new level from the
// old one, as both have that size; there the piece decides. A Close that goes on keeps the piece
// on the board, because closing replaces nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, UnsavedChangesTest,
    ::testing::Values(
        Row{Command::NewLevel, false, kSave, {}, true, 15, false, false},
        Row{Command::NewLevel, true, kSave, {kAsk}, true, 15, false, true},
        Row{Command::NewLevel, true, kDiscard, {kAsk}, true, 15, false, false},
        Row{Command::NewLevel, true, kCancel, {kAsk}, false, 15, true, false},
        Row{Command::OpenLevel, false, kSave, {kOpen}, true, 9, false, false},
        Row{Command::OpenLevel, true, kSave, {kAsk, kOpen}, true, 9, false, true},
        Row{Command::OpenLevel, true, kDiscard, {kAsk, kOpen}, true, 9, false, false},
        Row{Command::OpenLevel, true, kCancel, {kAsk}, false, 15, true, false},
        Row{Command::GridSizeOk, false, kSave, {}, true, 9, false, false},
        Row{Command::GridSizeOk, true, kSave, {kAsk}, true, 9, false, true},
        Row{Command::GridSizeOk, true, kDiscard, {kAsk}, true, 9, false, false},
        Row{Command::GridSizeOk, true, kCancel, {kAsk}, false, 15, true, false},
        Row{Command::Close, false, kSave, {}, true, 15, false, false},
        Row{Command::Close, true, kSave, {kAsk}, true, 15, true, true},
        Row{Command::Close, true, kDiscard, {kAsk}, true, 15, true, false},
        Row{Command::Close, true, kCancel, {kAsk}, false, 15, true, false}),
    RowName);

TEST_F(KeepingTest, GridSizeThenSaveLevelAsksForANameAndLeavesTheOpenedFileAlone) {
  const std::vector<char> before = Bytes(docFile_);
  EXPECT_TRUE(GridSizeOk("7"));
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");
  // The empty answer stands for a cancelled save dialog. The log then holds this one entry, which
  // also shows that the new grid asked no question, nothing having been changed before it.
  dialogs_.answers = {std::nullopt};
  Click("SaveLevelButton");  // "SaveLevel"
  EXPECT_EQ(log_, std::vector<std::string>{"save dialog"});
  EXPECT_EQ(Bytes(docFile_), before);
  EXPECT_TRUE(form_.document().currentFile.empty());
}

TEST_F(KeepingTest, AfterEveryResetButton0IsPressedAndPlaced) {
  const std::function<void()> resets[] = {
      [&] { Click("BallButton"); },  // the kind button "Ball" again
      [&] { Click("NewLevelButton"); },  // NewLevel
      [&] {
        dialogs_.answers = {docFile_};
        Click("OpenLevelButton");  // OpenLevel
      },
      [&] { EXPECT_TRUE(GridSizeOk("8")); },
  };
  // Each round first picks button 3, so that button 0 being pressed afterwards is the work of the
  // reset.
  for (std::size_t i = 0; i < std::size(resets); ++i) {
    Click("BallButton");  // "Ball"
    QTest::mouseClick(Child<QToolButton>("BallItem3"), Qt::LeftButton);
    EXPECT_TRUE(Child<QToolButton>("BallItem3")->isChecked()) << i;
    // The ball placed at the end of a round is an unsaved change, so the next command that
    // replaces the board asks. The list is assigned, not appended to, so an answer left over from
    // a round without a question does not pile up.
    dialogs_.changesAnswers = {ChangesAnswer::Discard};
    resets[i]();
    EXPECT_EQ(form_.document().selectedItem, "0") << i;
    EXPECT_TRUE(Child<QToolButton>("BallItem0")->isChecked()) << i;
    EXPECT_FALSE(Child<QToolButton>("BallItem3")->isChecked()) << i;
    // The pressed button alone could mislead; this press shows that ball 0 is also what gets
    // placed.
    PressAt(Qt::LeftButton, Centre(2, 2));
    EXPECT_TRUE(TheBoard().Cell(2, 2).KindIs(kind::kBall)) << i;
    EXPECT_EQ(TheBoard().Cell(2, 2).image, 0) << i;
  }
}

TEST_F(KeepingTest, ANewBoardShowsItsTopLeftCornerWithTheScrollBarsInStep) {
  auto* scroller = Child<QScrollArea>("BoardScroller");
  QScrollBar* across = scroller->horizontalScrollBar();
  QScrollBar* down = scroller->verticalScrollBar();
  // The view is moved against the bars: with the bars at 40 and 25 it has to stand at (-40, -25).
  const auto inStep = [&] {
    return form_.View()->pos() == QPoint(-across->value(), -down->value());
  };
  const std::function<void()> newBoards[] = {
      [&] { Click("NewLevelButton"); },
      [&] {
        dialogs_.answers = {levelDir_ / "other.lvz"};
        Click("OpenLevelButton");
      },
      [&] { EXPECT_TRUE(GridSizeOk("12")); },
      [&] {
        dialogs_.answers = {docFile_};
        Click("OpenLevelButton");
      },
  };
  for (std::size_t i = 0; i < std::size(newBoards); ++i) {
    QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);  // larger than the view
    QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
    // Both bars go to their ends first, so the zeros checked below cannot be left from a board
    // that was never scrolled.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    newBoards[i]();
    EXPECT_EQ(across->value(), 0) << i;
    EXPECT_EQ(down->value(), 0) << i;
    EXPECT_EQ(form_.View()->pos(), QPoint(0, 0)) << i;
    QApplication::setActiveWindow(&form_);  // again, after a dialog
    QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
    // One wheel step along a direction the board can scroll in.
    const QPoint step = down->maximum() > 0 ? QPoint(0, -120) : QPoint(-120, 0);
    // The empty argument is the pixel distance and step is the angle, where 120 is one notch of a
    // usual wheel. Negative values scroll down or to the right.
    QWheelEvent wheel(QPointF(100, 100), scroller->viewport()->mapToGlobal(QPointF(100, 100)), {},
                      step, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroller->viewport(), &wheel);
    // The sum covers both cases, as the step went along one bar or the other.
    EXPECT_GT(across->value() + down->value(), 0) << i;
    EXPECT_TRUE(inStep()) << i;
  }
}

TEST_F(KeepingTest, ASaveSaysSavedInTheStatusBarUnderTheNewCaption) {
  // The name is given without an extension, and the caption below shows that the save added
  // ".lvz". The level has a ball and its target, so no warning about a level that cannot be won is
  // due either.
  dialogs_.answers = {levelDir_ / "renamed"};
  Click("SaveAsButton");  // "Save As..."
  EXPECT_EQ(log_, (std::vector<std::string>{"save dialog"}));  // and no box
  EXPECT_EQ(form_.StatusBar()->currentMessage(), "Saved");
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--renamed.lvz");
}

// The real boxes: Escape cancels the question and refuses the replacing.
TEST(EditorQuestions, EscapeCancels) {
  QtEditorDialogs dialogs;
  QString text;
  // Must be called before the question is asked: the box blocks its caller in an event loop of its
  // own, and the zero timer fires inside that loop. Called afterwards, it would come too late to
  // close anything.
  const auto pressEscape = [&] {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failure here leaves the timer's function, not the test itself.
      ASSERT_NE(box, nullptr);
      text = box->windowTitle() + ": " + box->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
  };
  pressEscape();
  EXPECT_EQ(dialogs.AskToSaveChanges("a.lvz"), ChangesAnswer::Cancel);
  EXPECT_EQ(text, "Warning: The level \"a.lvz\" has been modified.\nDo you want to save your changes?");
  pressEscape();
  // The path goes in whole, but the question names just the file, b.lvz.
  EXPECT_FALSE(dialogs.ConfirmReplace("/l/b.lvz"));
  EXPECT_EQ(text, "Save As: b.lvz already exists.\nDo you want to replace it?");
}

}  // namespace
}  // namespace orb::editor
