// The editor's window under Qt's offscreen platform: layout and palette, clicks on the view,
// the grid-size dialog, the commands' captions and the size label, drawing, and a failed start-up.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "board/levelfile.h"
#include "editor/mainwindow.h"
#include "platform/files/files.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

using testing::Caption;
using testing::EditorWindowTest;
using testing::FakeDialogs;

// Exercises the editor's main window as a user would, with clicks and keys on widgets found by
// name, and compares the document, captions, geometry and grabbed pixels. Each fixture test gets a
// new window on its own run directory, and file questions and message boxes are answered from
// lists set beforehand. The grid-size and About dialogs block their caller, so their checks run
// inside WithModal while the dialog is open. The repaint test calls the view's ticks by hand to
// count paint events. The start-up test builds its own window, since a list has to be missing
// before construction.
TEST_F(EditorWindowTest, StartsUntitledWithItsLayoutAndPalette) {
  EXPECT_EQ(form_.objectName(), "EditorWindow");
  // The fixture opens the window larger. The positions below hold for the minimum size.
  form_.resize(form_.minimumSize());
  EXPECT_EQ(form_.size(), QSize(700, 515));
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");
  EXPECT_EQ(SizeLabel(), "15x15");
  EXPECT_EQ(Child("SizeLabel")->pos(), QPoint(33, 147));
  EXPECT_EQ(Child("BoardScroller")->geometry(), QRect(106, 10, 464, 475));
  EXPECT_EQ(Child("PaletteStack")->geometry(), QRect(0, 58, 130, 417));
  EXPECT_EQ(Child("GridSizeButton")->geometry(), QRect(15, 165, 75, 25));
  EXPECT_EQ(Child("CloseButton")->geometry(), QRect(15, 444, 75, 25));
  EXPECT_EQ(Child("OtherButton")->geometry(), QRect(86, 30, 43, 25));  // "Other", beside "Object Ball"
  // The picture takes 92 x 42 pixels for each row of the grid and 2 more each way: 15 * 92 + 2 =
  // 1382 and 15 * 42 + 2 = 632.
  EXPECT_EQ(form_.View()->size(), QSize(1382, 632));
  EXPECT_EQ(form_.View()->objectName(), "BoardView");
  EXPECT_EQ(Child<QStackedWidget>("PaletteStack")->currentIndex(), 0);
  EXPECT_TRUE(form_.DrawingEnabled());

  // The ball list's item 2 has no name: buttons 0, 1 and 3 at tops 6, 86 and 166.
  const auto buttons = Child("BallPage")->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 3);
  const char* names[] = {"BallItem0", "BallItem1", "BallItem3"};
  const char* captions[] = {"0", "1", "3"};
  for (int i = 0; i < 3; ++i) {
    auto* button = Child<QToolButton>(names[i]);
    EXPECT_EQ(button->text(), captions[i]);
    EXPECT_EQ(button->geometry(), QRect(6, 6 + 80 * i, 92, 70));
    EXPECT_EQ(button->iconSize(), QSize(64, 64));
  }
  EXPECT_EQ(Child("LandPage")->findChildren<QToolButton*>().size(), 6);
  // Land has no unnamed item, so number and place agree: 6 + 80 * 3 = 246.
  EXPECT_EQ(Child<QToolButton>("LandItem3")->geometry().top(), 246);

  Click("BallButton");  // "Ball"
  EXPECT_EQ(Child<QStackedWidget>("PaletteStack")->currentIndex(), 1);
  QTest::mouseClick(Child<QToolButton>("BallItem1"), Qt::LeftButton);
  QTest::mouseClick(Child<QToolButton>("BallItem3"), Qt::LeftButton);
  // The selection is the item's number in the list and not the button's place: this is the third
  // button, yet item 3.
  EXPECT_EQ(form_.document().selectedItem, "3");
  EXPECT_FALSE(Child<QToolButton>("BallItem1")->isChecked());
  EXPECT_TRUE(Child<QToolButton>("BallItem3")->isChecked());
  Click("BallButton");  // a kind button goes back to item 0, and so does the pressed button
  EXPECT_EQ(form_.document().selectedItem, "0");
  EXPECT_TRUE(Child<QToolButton>("BallItem0")->isChecked());
  EXPECT_FALSE(Child<QToolButton>("BallItem3")->isChecked());
}

TEST_F(EditorWindowTest, ClicksOnDiamondsChangeTheCellsUnderThePointer) {
  Click("LandButton");  // "Land"
  QTest::mouseClick(Child<QToolButton>("LandItem5"), Qt::LeftButton);
  PressAt(Qt::LeftButton, Centre(3, 4));
  // Kinds are short strings: "0" for land, "1" for a ball, "3" for a target and an empty one for
  // no piece. The image is the palette item's number.
  EXPECT_EQ(TheBoard().Cell(3, 4).Kind(), "0");
  EXPECT_EQ(TheBoard().Cell(3, 4).image, 5);

  Click("BallButton");  // "Ball"
  QTest::mouseClick(Child<QToolButton>("BallItem1"), Qt::LeftButton);
  // This corner belongs to [5][5], [5][4], [6][5] and [6][4] alike. One click must change a single
  // cell, so the other three are checked to be empty.
  PressAt(Qt::LeftButton, TheBoard().Shape(5, 5).right);  // four diamonds meet: [6][4] owns it
  EXPECT_EQ(TheBoard().Cell(6, 4).Kind(), "1");
  EXPECT_EQ(TheBoard().Cell(6, 4).image, 1);
  for (auto [row, col] : {std::pair{5, 5}, std::pair{6, 5}, std::pair{5, 4}}) {
    EXPECT_EQ(TheBoard().Cell(row, col).Kind(), "") << row << "," << col;
  }

  Click("ObjectBallButton");  // "Object Ball"
  QTest::mouseClick(Child<QToolButton>("ObjectBallItem3"), Qt::LeftButton);
  // A target needs a ball of the same image on the board. The refused click leaves the cell empty
  // and gives one warning, and the same click with image 1 then succeeds.
  PressAt(Qt::LeftButton, Centre(8, 8));  // no ball 3 anywhere
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].first, MessageKind::Warning);
  EXPECT_EQ(dialogs_.messages[0].second, "please place the ball before placing target.");
  EXPECT_EQ(TheBoard().Cell(8, 8).Kind(), "");
  QTest::mouseClick(Child<QToolButton>("ObjectBallItem1"), Qt::LeftButton);
  PressAt(Qt::LeftButton, Centre(8, 8));  // ball 1 stands at [6][4]
  EXPECT_EQ(TheBoard().Cell(8, 8).Kind(), "3");
  EXPECT_EQ(TheBoard().Cell(8, 8).image, 1);

  Click("SurfaceButton");  // "Surface"
  QTest::mouseClick(Child<QToolButton>("SurfaceItem1"), Qt::LeftButton);
  PressAt(Qt::LeftButton, Centre(8, 8));
  // The right button takes the piece away and leaves the surface, which is stored apart from the
  // kind.
  PressAt(Qt::RightButton, Centre(8, 8));
  EXPECT_EQ(TheBoard().Cell(8, 8).Kind(), "");
  EXPECT_EQ(TheBoard().Cell(8, 8).surface, 1);
  PressAt(Qt::LeftButton, {0, 0});  // the black corner outside the board
  // Still the one warning from before: a click outside the diamonds is ignored without a message.
  EXPECT_EQ(dialogs_.messages.size(), 1u);
}

TEST_F(EditorWindowTest, SizeDialogMirrorsItsEditsAndRefusesAllButWholeNumbers) {
  auto type = [](QLineEdit* edit, const char* text) {
    // Selecting first makes the typed text replace the old. Otherwise the two-character limit
    // would swallow the keys, as the field already holds "15".
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  // The click does not return until the dialog closes. The checks run from a zero timer that fires
  // in the dialog's own event loop.
  WithModal([&] { Click("GridSizeButton"); }, [&](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "GridSizeDialog");
    EXPECT_EQ(dialog->size(), QSize(242, 96));
    EXPECT_FALSE(form_.DrawingEnabled());
    auto* edit1 = dialog->findChild<QLineEdit*>("WidthEdit");
    auto* edit2 = dialog->findChild<QLineEdit*>("HeightEdit");
    EXPECT_EQ(edit1->text(), "15");
    // Each of these fits into two characters and is mirrored as typed, so it is the OK button that
    // refuses them, by leaving the dialog open.
    for (const char* refused : {"ab", "-3", "1x"}) {
      type(edit1, refused);
      EXPECT_EQ(edit2->text(), refused);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
      EXPECT_TRUE(dialog->isVisible()) << refused;
    }
    type(edit2, "123");  // at most two characters
    EXPECT_EQ(edit2->text(), "12");
    // Typed into the second field this time, to show that the mirroring works both ways.
    type(edit2, "7");
    EXPECT_EQ(edit1->text(), "7");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
  });
  EXPECT_TRUE(form_.DrawingEnabled());
  EXPECT_EQ(TheBoard().boardWidth, 7);
  EXPECT_EQ(SizeLabel(), "7X7");
  // By the same sum as for the first board: 7 * 92 + 2 = 646 and 7 * 42 + 2 = 296.
  EXPECT_EQ(form_.View()->size(), QSize(646, 296));

  WithModal([&] { Click("GridSizeButton"); }, [&](QDialog* dialog) {
    EXPECT_EQ(dialog->findChild<QLineEdit*>("HeightEdit")->text(), "7");  // the board's size
    auto* edit1 = dialog->findChild<QLineEdit*>("WidthEdit");
    // The first field opens with its text selected, so no selectAll is needed here or in the undo
    // test's dialog.
    EXPECT_EQ(edit1->selectedText(), "7");  // typing replaces it
    QTest::keyClicks(edit1, "9");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("HeightEdit")->text(), "9");
    QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);  // Cancel
    EXPECT_FALSE(dialog->isVisible());
  });
  // The typed 9 went no further than the dialog's fields, because Cancel applies nothing.
  EXPECT_EQ(TheBoard().boardWidth, 7);
  EXPECT_EQ(SizeLabel(), "7X7");
}

TEST_F(EditorWindowTest, UndoingAGridSizeTakesTheFileBackWithTheBoard) {
  const std::filesystem::path file = files::ResolveUnder(dir_, "level") / "named.lvz";
  dialogs_.answers = {file};
  Click("SaveLevelButton");
  // The bytes as saved, against which the undone board is compared.
  const std::vector<std::uint8_t> saved = EncodeLevel(TheBoard());
  WithModal([&] { Click("GridSizeButton"); }, [&](QDialog* dialog) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>("WidthEdit"), "9");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
  });
  EXPECT_EQ(TheBoard().boardWidth, 9);
  // A new grid size starts an untitled level: the board no longer belongs to the file it was saved
  // in.
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");

  Click("UndoButton");
  EXPECT_EQ(EncodeLevel(TheBoard()), saved);
  // The label returns in its first form, with a small x. A size that was applied is shown with a
  // capital one.
  EXPECT_EQ(SizeLabel(), "15x15");
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--named.lvz");  // no unsaved changes: no "*"
  EXPECT_EQ(form_.document().currentFile, file);
  // The count of file questions so far. It must not grow, which shows that undo brought back the
  // file as the place to save to.
  const std::size_t questions = dialogs_.askedIn.size();
  Click("SaveLevelButton");  // saves to the same file, asking nothing
  EXPECT_EQ(dialogs_.askedIn.size(), questions);

  Click("RedoButton");
  EXPECT_EQ(TheBoard().boardWidth, 9);
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");
  // Redo drops the file again together with the size, so the two move as one step in both
  // directions.
  EXPECT_TRUE(form_.document().currentFile.empty());
}

TEST_F(EditorWindowTest, CommandsSetTheCaptionAndLabel1) {
  const auto levelDir = files::ResolveUnder(dir_, "level");
  std::vector<bool> drawingWhileOpen;
  // Notes at each dialog whether the view may draw at that moment. Saving the empty board opens
  // two, the file question and the fault box, hence the two false entries below.
  dialogs_.whileOpen = [&] { drawingWhileOpen.push_back(form_.DrawingEnabled()); };

  // Given without an extension, to show that saving adds ".lvz".
  dialogs_.answers = {levelDir / "one"};
  Click("SaveLevelButton");  // "SaveLevel"
  EXPECT_EQ(dialogs_.askedIn.back(), levelDir);
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--one.lvz");
  ASSERT_EQ(dialogs_.messages.size(), 1u);  // one box: the empty board's fault
  EXPECT_EQ(dialogs_.messages[0].second, "The level was saved, but it can never be won:\nThere is no ball on the board.");
  EXPECT_EQ(form_.StatusBar()->currentMessage(), "Saved");
  // The fault stays in the status bar until the board changes.
  auto* faults = Child<QLabel>("FaultsLabel");
  EXPECT_EQ(faults->text(), "Can never be won: There is no ball on the board.");
  EXPECT_TRUE(std::filesystem::exists(levelDir / "one.lvz"));
  EXPECT_EQ(drawingWhileOpen, (std::vector<bool>{false, false}));
  EXPECT_TRUE(form_.DrawingEnabled());
  PressAt(Qt::LeftButton, Centre(3, 3));
  EXPECT_EQ(faults->text(), "");
  // Takes the click back, so that the opening below finds no unsaved changes to ask about.
  Click("UndoButton");

  // Built and written apart from the window, so the window meets the size for the first time when
  // it opens the file.
  Document twelve;
  ASSERT_TRUE(twelve.ApplyGridSize("12", "12"));
  ASSERT_TRUE(WriteLevelFile(levelDir / "twelve.lvz", twelve.board).ok);
  dialogs_.answers = {levelDir / "twelve.lvz"};
  Click("OpenLevelButton");  // "OpenLevel"
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--twelve.lvz");
  EXPECT_EQ(SizeLabel(), "12X12");
  // 12 * 92 + 2 = 1106 and 12 * 42 + 2 = 506, so opening a file also resizes the view.
  EXPECT_EQ(form_.View()->size(), QSize(1106, 506));

  Click("NewLevelButton");  // "NewLevel"
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");
  EXPECT_EQ(SizeLabel(), "12X12");
  // A new level keeps the grid size of the board before it and does not go back to 15.
  EXPECT_EQ(TheBoard().boardWidth, 12);

  // Two answers, used in order: the first for the button, the second for Ctrl+Shift+S.
  dialogs_.answers = {levelDir / "two.lvz", levelDir / "three.lvz"};
  Click("SaveAsButton");  // "Save As..."
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--two.lvz");
  form_.activateWindow();
  // The shortcuts below reach the window only while it is the active one.
  QApplication::setActiveWindow(&form_);
  QTest::keyClick(&form_, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--three.lvz");
  QTest::keyClick(&form_, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Caption(form_), "Marbloom2 orbcraft--Untitled");
}

TEST_F(EditorWindowTest, ViewShowsGridAndPicturesWithTransparency) {
  auto pixel = [](const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); };
  QImage shot = form_.View()->grab().toImage();
  // The board's middle is at 15 * 46 + 1 = 691, and its lowest point at 15 * 42 + 1 = 631, the
  // view's last row of pixels.
  EXPECT_EQ(pixel(shot, 691, 1), QColor(Qt::white));    // the board's top corner
  EXPECT_EQ(pixel(shot, 691, 631), QColor(Qt::black));  // the end point of the last lines
  EXPECT_EQ(pixel(shot, 0, 0), QColor(Qt::black));

  TheBoard().Cell(0, 0).SetKind(kind::kLand);  // land 0 stands at (645, 1)
  TheBoard().Cell(0, 0).image = 0;
  TheBoard().Cell(14, 14).SetKind(kind::kLand);
  TheBoard().Cell(14, 14).image = 42;  // not in the list
  shot = form_.View()->grab().toImage();
  // The land picture begins at 691 - 46 = 645. Its corner lies outside the diamond, so the black
  // background must show through there.
  EXPECT_EQ(pixel(shot, 645, 1), QColor(Qt::black));  // the transparent corner pixel
  EXPECT_EQ(pixel(shot, 660, 30), QColor(200, 40, 40));
  // Cell [14][14] has its top 14 * 42 = 588 below the first one, and 21 more is its middle. An
  // image number without a picture is drawn in magenta and not skipped.
  EXPECT_EQ(pixel(shot, 691, 1 + 588 + 21), QColor(255, 0, 255));  // placeholder at [14][14]

  // Six ticks make one animation pattern. The repaint test counts on the same pace.
  for (int tick = 0; tick < 6; ++tick) form_.View()->Tick();
  EXPECT_EQ(form_.document().animation.animPattern, 1);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false passes the event on, so the watched widget still paints as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(EditorWindowTest, TicksRepaintOnlyWhatChanged) {
  // A widget gets no ordinary paint events until its window is exposed, so counting earlier would
  // prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  // The board's top corner in sight: ticks repaint only what changed in sight.
  qobject_cast<QScrollArea*>(form_.View()->parentWidget()->parentWidget())->horizontalScrollBar()->setValue(500);
  PaintCounter counter;
  form_.View()->installEventFilter(&counter);
  auto paintsOver = [&](int ticks) {
    counter.paints = 0;
    // Control does not return to the event loop between ticks, so the count covers just the paints
    // that happen inside Tick itself.
    for (int tick = 0; tick < ticks; ++tick) form_.View()->Tick();
    return counter.paints;
  };
  // Takes up whatever the scrolling left to be drawn. Its count is dropped.
  paintsOver(1);
  EXPECT_EQ(paintsOver(30), 0) << "an unchanged board without animated pieces";

  TheBoard().Cell(0, 0).SetKind(kind::kLand);
  TheBoard().Cell(0, 0).image = 0;
  // The cell is written without telling the view. A tick has to notice the change, paint once and
  // then stay quiet for the rest of the 12.
  EXPECT_EQ(paintsOver(12), 1) << "a placed piece";

  TheBoard().Cell(1, 1).SetKind(kind::kObjectBall);
  TheBoard().Cell(1, 1).image = 0;
  // The tick that draws the newly placed target is left out of the count.
  paintsOver(1);
  // At 6 ticks for each pattern, 30 ticks give 5 repaints, wherever in a pattern the count begins.
  EXPECT_EQ(paintsOver(30), 5) << "an animated piece: one repaint per pattern";
}

TEST_F(EditorWindowTest, TheNextRunOpensAtTheSizeTheLastOneClosedAt) {
  form_.resize(900, 640);
  // Closing writes the settings file, so the window has to close before the next one is built on
  // the same directory.
  ASSERT_TRUE(form_.close());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "orbcraft.ini"));
  MainWindow next(files::Places::Beside(dir_), dialogs_);
  EXPECT_EQ(next.size(), QSize(900, 640));

  testing::ProgramDirectory fresh;  // a first run: large, within the screen
  MainWindow first(files::Places::Beside(fresh.path()), dialogs_);
  const QSize room = first.screen()->availableGeometry().size();
  // The screen limits the wished size first and the minimum has the last word. A 640 x 480 screen,
  // for example, would give 700 x 515.
  EXPECT_EQ(first.size(), QSize(1200, 760).boundedTo(room).expandedTo(first.minimumSize()));
}

TEST_F(EditorWindowTest, PageKeysStepThroughTheFolderAndRecentFilesOpenAgain) {
  const std::filesystem::path levels = files::ResolveUnder(dir_, "level");
  // The expected order is a2, a10, B1: digits compare as numbers and case does not count, where
  // plain byte order would put B1 first and a10 before a2. The text file is passed over, although
  // it holds a level's bytes.
  for (const char* name : {"a10.lvz", "a2.lvz", "B1.LVZ", "notes.txt"}) {
    ASSERT_TRUE(WriteLevelFile(levels / name, TheBoard()).ok);
  }
  form_.OpenLevelFile(levels / "a2.lvz");
  const auto opened = [&] { return form_.document().currentFile.filename().string(); };
  QTest::keyClick(&form_, Qt::Key_PageDown);
  EXPECT_EQ(opened(), "a10.lvz");
  QTest::keyClick(&form_, Qt::Key_PageDown);
  EXPECT_EQ(opened(), "B1.LVZ");
  QTest::keyClick(&form_, Qt::Key_PageDown);
  // Stepping stops at the last level and does not wrap round. The status bar gives the reason.
  EXPECT_EQ(opened(), "B1.LVZ");
  EXPECT_EQ(form_.StatusBar()->currentMessage(), "No next level in this folder");
  QTest::keyClick(&form_, Qt::Key_PageUp);
  EXPECT_EQ(opened(), "a10.lvz");

  PressAt(Qt::LeftButton, Centre(2, 2));  // unsaved changes: asked first, as Open does
  // One answer for each of the next two key presses: Cancel stays at a10.lvz with its changes,
  // Discard drops them and moves on.
  dialogs_.changesAnswers = {ChangesAnswer::Cancel, ChangesAnswer::Discard};
  QTest::keyClick(&form_, Qt::Key_PageUp);
  EXPECT_EQ(opened(), "a10.lvz");
  QTest::keyClick(&form_, Qt::Key_PageUp);
  EXPECT_EQ(opened(), "a2.lvz");

  const QString a2 = QString::fromStdString((levels / "a2.lvz").string());
  const QString a10 = QString::fromStdString((levels / "a10.lvz").string());
  const QString b1 = QString::fromStdString((levels / "B1.LVZ").string());
  // The newest comes first and no file is listed twice. Opened were a2, a10, B1, a10 and a2, which
  // leaves a2, a10, B1. The cancelled step adds nothing.
  EXPECT_EQ(form_.RecentFiles(), QStringList({a2, a10, b1}));
  auto* menu = Child<QMenu>("RecentMenu");
  // The menu's entries are read after this signal, which showing the menu would send. It is sent
  // by hand because the test does not show the menu.
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[2]->text(), "B1.LVZ");
  menu->actions()[2]->trigger();
  EXPECT_EQ(opened(), "B1.LVZ");
  // Opening from the menu counts as a use too, so the last entry moves to the front.
  EXPECT_EQ(form_.RecentFiles().front(), b1);
}

TEST_F(EditorWindowTest, CloseEndsTheWindow) {
  Click("CloseButton");  // "Close"
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(EditorWindowTest, AboutBoxKeepsTheViewDrawing) {
  WithModal([&] { Click("AboutButton"); }, [&](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "AboutBox");
    EXPECT_EQ(dialog->size(), QSize(433, 221));
    EXPECT_EQ(dialog->findChild<QLabel*>("TitleLabel")->text(), "Marbloom2 orbcraft V2.0");
    // Unlike the grid-size dialog and the file questions, this one must not stop the drawing.
    EXPECT_TRUE(form_.DrawingEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
  });
}

TEST(EditorStartUp, AMissingListIsReportedAndLeavesTheLaterPagesEmpty) {
  const testing::ProgramDirectory program;
  const std::filesystem::path& dir = program.path();
  // The list has to go before the window is built, since the constructor reads the lists.
  std::filesystem::remove(dir / "dxg" / "surface.dxg");
  FakeDialogs dialogs;
  MainWindow form(files::Places::Beside(dir), dialogs);
  form.show();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, MessageKind::Error);
  EXPECT_NE(dialogs.messages[0].second.find("surface.dxg"), std::string::npos);
  // A start that failed leaves the bare program name, without "--Untitled".
  EXPECT_EQ(Caption(form), "Marbloom2 orbcraft");
  // The target list was read before the failure and keeps its three buttons. The page of the
  // missing list exists but is empty.
  EXPECT_EQ(form.findChild<QWidget*>("ObjectBallPage")->findChildren<QToolButton*>().size(), 3);
  EXPECT_EQ(form.findChild<QWidget*>("SurfacePage")->findChildren<QToolButton*>().size(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orb::editor
