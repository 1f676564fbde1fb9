// The editor's tools in the window on Qt's offscreen platform: drag painting, fill, eyedropper,
// undo and redo by keys and buttons, zoom, the growing window, tooltips and the kind buttons.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "editor/mainwindow.h"
#include "fixtures.h"

namespace orb::editor {
namespace {

class EditorToolsTest : public ::testing::Test {
 protected:
  EditorToolsTest()
      : window_(files::Places::Beside(dir_), dialogs_) {
    window_.show();
    QApplication::setActiveWindow(&window_);
  }

  template <typename T = QWidget>
  T* Child(const char* name) {
    T* child = window_.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton); }
  void Choose(const char* kindButton, const char* paletteButton) {
    Click(kindButton);
    Click(paletteButton);
  }
  Board& TheBoard() { return window_.document().board; }

  // The view point of a cell's middle, at the view's zoom.
  QPoint At(int row, int col) {
    const tpoint top = TheBoard().Shape(row, col).top;
    const double zoom = window_.View()->Zoom();
    return QPoint(static_cast<int>((top.x - TheBoard().scrollX) * zoom),
                  static_cast<int>((top.y + kHalfCellHeight - TheBoard().scrollY) * zoom));
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, at, window_.View()->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(window_.View(), &event);
  }
  // Presses `button` on the first cell, moves through the others and releases on the last.
  void Drag(Qt::MouseButton button, std::initializer_list<CellPos> cells) {
    const CellPos first = *cells.begin();
    Send(QEvent::MouseButtonPress, At(first.row, first.col), button, button);
    for (const CellPos cell : cells) Send(QEvent::MouseMove, At(cell.row, cell.col), Qt::NoButton, button);
    const CellPos last = *(cells.end() - 1);
    Send(QEvent::MouseButtonRelease, At(last.row, last.col), button, Qt::NoButton);
  }
  void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
    Send(QEvent::MouseButtonPress, At(row, col), button, button, modifiers);
    Send(QEvent::MouseButtonRelease, At(row, col), button, Qt::NoButton, modifiers);
  }
  std::string KindAt(int row, int col) { return std::string(TheBoard().Cell(row, col).Kind()); }

  testing::ProgramDirectory program_;
  std::filesystem::path dir_ = program_.path();
  testing::FakeDialogs dialogs_;
  MainWindow window_;
};

TEST_F(EditorToolsTest, DraggingPaintsEveryCellPassedAsOneUndoStep) {
  Choose("oxButton3", "ScrollBox1sb5");  // land 5
  Drag(Qt::LeftButton, {{2, 0}, {2, 4}, {5, 4}});
  for (int col = 0; col <= 4; ++col) EXPECT_EQ(TheBoard().Cell(2, col).image, 5) << col;
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(KindAt(row, 4), "0") << row;
  EXPECT_EQ(KindAt(3, 3), "");
  EXPECT_EQ(window_.History().count(), 1);

  Drag(Qt::RightButton, {{2, 1}, {2, 3}});
  EXPECT_EQ(KindAt(2, 0), "0");
  for (int col = 1; col <= 3; ++col) EXPECT_EQ(KindAt(2, col), "") << col;
  EXPECT_EQ(KindAt(2, 4), "0");

  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);  // the clearing drag comes back
  for (int col = 0; col <= 4; ++col) EXPECT_EQ(KindAt(2, col), "0") << col;
  Click("UndoButton");  // and the painting drag goes
  for (int col = 0; col <= 4; ++col) EXPECT_EQ(KindAt(2, col), "") << col;
  EXPECT_FALSE(Child<QPushButton>("UndoButton")->isEnabled());
  QTest::keyClick(&window_, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(KindAt(5, 4), "0");
  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(KindAt(2, 2), "");
  EXPECT_FALSE(Child<QPushButton>("RedoButton")->isEnabled());
}

TEST_F(EditorToolsTest, ADragOfTargetsWithoutTheirBallWarnsOnce) {
  Choose("oxButton10", "ScrollBox4sb3");
  Drag(Qt::LeftButton, {{1, 1}, {1, 5}});
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].second, kNoBallWarning);
  EXPECT_EQ(KindAt(1, 3), "");
  EXPECT_EQ(window_.History().count(), 0);
}

TEST_F(EditorToolsTest, TheEyedropperAndFillWorkFromTheMouse) {
  Choose("oxButton4", "ScrollBox2sb3");  // ball 3
  ClickCell(4, 4);
  Choose("oxButton12", "ScrollBox5sb1");  // surface 1
  ClickCell(6, 6);
  Click("oxButton3");

  ClickCell(4, 4, Qt::MiddleButton);
  EXPECT_EQ(window_.document().activePage, "1");
  EXPECT_EQ(window_.document().selectedItem, "3");
  EXPECT_EQ(Child<QStackedWidget>("Notebook1")->currentIndex(), 1);
  EXPECT_TRUE(Child<QPushButton>("oxButton4")->isChecked());
  EXPECT_FALSE(Child<QPushButton>("oxButton3")->isChecked());
  ClickCell(6, 6, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(window_.document().activePage, "4");
  EXPECT_EQ(window_.document().selectedItem, "1");
  EXPECT_EQ(window_.History().count(), 2);  // picking changes no cell

  Choose("oxButton3", "ScrollBox1sb2");
  ClickCell(0, 0, Qt::LeftButton, Qt::ShiftModifier);  // every empty cell: all but the ball
  int land = 0;
  for (const tcell& cell : TheBoard().cells) land += cell.KindIs(kind::kLand) ? 1 : 0;
  EXPECT_EQ(land, 15 * 15 - 1);
  EXPECT_EQ(KindAt(4, 4), "1");
  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KindAt(0, 0), "");
}

TEST_F(EditorToolsTest, CtrlWheelZoomsAndClicksStillHitTheirCell) {
  const QSize start = window_.View()->size();
  auto wheel = [&](int delta) {
    QWidget* viewport = Child<QScrollArea>("ScrollBox110")->viewport();
    QWheelEvent event(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), {}, {0, delta},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  wheel(-120);
  EXPECT_EQ(window_.View()->Zoom(), 0.75);
  wheel(120);
  wheel(120);
  EXPECT_EQ(window_.View()->Zoom(), 1.5);
  EXPECT_EQ(window_.View()->size(), QSize(start.width() * 3 / 2, start.height() * 3 / 2));
  Choose("oxButton3", "ScrollBox1sb1");
  ClickCell(3, 7);
  EXPECT_EQ(KindAt(3, 7), "0");
  EXPECT_EQ(TheBoard().Cell(3, 7).image, 1);
}

TEST_F(EditorToolsTest, TheWindowGrowsAndTheViewTakesTheRoom) {
  EXPECT_EQ(window_.minimumSize(), QSize(700, 493));
  window_.resize(1000, 700);
  EXPECT_EQ(Child("ScrollBox110")->geometry(), QRect(106, 10, 764, 682));
  EXPECT_EQ(Child("Panel2")->geometry(), QRect(870, 10, 130, 682));
  EXPECT_EQ(Child("Notebook1")->height(), 682 - 58);
  EXPECT_EQ(Child("oxButton9")->geometry(), QRect(15, 651, 75, 25));  // Close, 31 from the bottom
  EXPECT_EQ(Child("oxButton11")->y(), 621);
  EXPECT_EQ(Child("Panel4")->geometry(), QRect(0, 692, 1000, 8));
}

TEST_F(EditorToolsTest, PaletteButtonsNameTheirItemAndTheActiveKindShowsChecked) {
  EXPECT_EQ(Child<QToolButton>("ScrollBox2sb3")->toolTip(), "b3");
  EXPECT_EQ(Child<QToolButton>("ScrollBox3sb0")->toolTip(), "spin");
  EXPECT_TRUE(Child<QPushButton>("oxButton3")->isChecked());
  Click("oxButton5");  // "Other", shown
  EXPECT_TRUE(Child("oxButton5")->isVisible());
  EXPECT_EQ(Child<QStackedWidget>("Notebook1")->currentIndex(), 2);
  for (const char* other : {"oxButton3", "oxButton4", "oxButton10", "oxButton12"}) {
    EXPECT_FALSE(Child<QPushButton>(other)->isChecked()) << other;
  }
  Click("oxButton5");  // pressing the active kind again keeps it checked
  EXPECT_TRUE(Child<QPushButton>("oxButton5")->isChecked());
  ClickCell(7, 7);
  EXPECT_EQ(KindAt(7, 7), "2");
}

}  // namespace
}  // namespace orb::editor
