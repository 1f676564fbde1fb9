// The editor's tools in the window on Qt's offscreen platform: drag painting, fill, eyedropper,
// undo and redo by keys and buttons, zoom, the growing window, tooltips and the kind buttons.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "board/levelfile.h"
#include "editor/mainwindow.h"
#include "fixtures.h"

namespace orb::editor {
namespace {

// Drives a shown main window with mouse events and keys and reads the outcome from its document,
// its named child widgets and the fake dialogs. Cells are addressed by row and column; At turns
// them into view points, so the tests hold at other zooms too.
class EditorToolsTest : public ::testing::Test {
 protected:
  // The picture lists are a parameter because the program directory is made from them before the
  // window exists; a derived fixture cannot add a picture afterwards.
  explicit EditorToolsTest(const ImageLists& lists = testing::SampleLists())
      : program_(lists), window_(files::Places::Beside(dir_), dialogs_) {
    window_.show();
    QApplication::setActiveWindow(&window_);
  }

  // Finds a widget of the window by its object name. A missing name, or a widget of another type,
  // fails with the name in the message and gives null.
  template <typename T = QWidget>
  T* Child(const char* name) {
    T* child = window_.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // QAbstractButton covers both the push buttons and the tool buttons of the palette.
  void Click(const char* button) { QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton); }
  // The kind goes first, since it brings up the palette page that holds the second button.
  void Choose(const char* kindButton, const char* paletteButton) {
    Click(kindButton);
    Click(paletteButton);
  }
  Board& TheBoard() { return window_.document().board; }

  // The view point of a cell's middle (moved by `offset` board pixels), at the view's zoom.
  QPoint At(int row, int col, QPoint offset = {}) {
    // Shape gives the top corner of the cell's diamond, so half a cell height further down is its
    // middle. The offset is added before scaling: 42 board pixels become 21 on the view at zoom
    // 0.5.
    const tpoint top = TheBoard().Shape(row, col).top;
    const double zoom = window_.View()->Zoom();
    return QPoint(static_cast<int>((top.x + offset.x() - TheBoard().scrollX) * zoom),
                  static_cast<int>((top.y + kHalfCellHeight + offset.y() - TheBoard().scrollY) * zoom));
  }
  // Builds the event by hand so that the changed button and the held buttons are set apart, as Qt
  // reports them: a move has no changed button but still lists the held ones, and a release no
  // longer lists its own. sendEvent returns after the view has handled it.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, at, window_.View()->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(window_.View(), &event);
  }
  // Presses `button` on the first cell, moves through the others and releases on the last.
  void Drag(Qt::MouseButton button, const std::vector<CellPos>& cells) {
    // The list must not be empty. Only the cells in it get an event; those between two of them are
    // left for the view to fill in.
    const CellPos first = *cells.begin();
    Send(QEvent::MouseButtonPress, At(first.row, first.col), button, button);
    for (const CellPos cell : cells) Send(QEvent::MouseMove, At(cell.row, cell.col), Qt::NoButton, button);
    const CellPos last = *(cells.end() - 1);
    Send(QEvent::MouseButtonRelease, At(last.row, last.col), button, Qt::NoButton);
  }
  // Press and release on one point with no move between them, so it is a click and not a drag.
  void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}, QPoint offset = {}) {
    Send(QEvent::MouseButtonPress, At(row, col, offset), button, button, modifiers);
    Send(QEvent::MouseButtonRelease, At(row, col, offset), button, Qt::NoButton, modifiers);
  }
  // The kind as the board stores it: "0" is land, "1" a ball, "2" the Other page's pieces, "3" a
  // target, and an empty string means no piece.
  std::string KindAt(int row, int col) { return std::string(TheBoard().Cell(row, col).Kind()); }
  // Writes the cell directly, so no undo step arises. An image or surface of -1 means none, and an
  // empty kind forces the image to -1 whatever was passed.
  void Put(int row, int col, std::string_view kind, int image, int surface) {
    tcell& cell = TheBoard().Cell(row, col);
    cell.SetKind(kind);
    cell.image = kind.empty() ? -1 : image;
    cell.surface = surface;
  }
  QString StatusCell() { return Child<QLabel>("CellLabel")->text(); }

  // The order of these members matters: dir_ is read from program_, and window_ is built from dir_
  // and dialogs_. They are destroyed in reverse, so the window goes before what it uses.
  testing::ProgramDirectory program_;
  std::filesystem::path dir_ = program_.path();
  testing::FakeDialogs dialogs_;
  MainWindow window_;
};

// Three points make a stroke of eight cells: row 2 from column 0 to 4, then column 4 down to row
// 5. Cells are filled in along the way from point to point, so [3][3], inside the corner, stays
// empty.
TEST_F(EditorToolsTest, DraggingPaintsEveryCellPassedAsOneUndoStep) {
  Choose("LandButton", "LandItem5");  // land 5
  Drag(Qt::LeftButton, {{2, 0}, {2, 4}, {5, 4}});
  for (int col = 0; col <= 4; ++col) EXPECT_EQ(TheBoard().Cell(2, col).image, 5) << col;
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(KindAt(row, 4), "0") << row;
  EXPECT_EQ(KindAt(3, 3), "");
  // Eight painted cells, yet one step.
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
  // Redo works by both keys: Ctrl+Y brings the painting back, then Ctrl+Shift+Z the clearing,
  // which empties [2][2] again and leaves nothing to redo.
  QTest::keyClick(&window_, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(KindAt(5, 4), "0");
  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(KindAt(2, 2), "");
  EXPECT_FALSE(Child<QPushButton>("RedoButton")->isEnabled());
}

// A stroke works on one layer: the left button on the active page's, the right one on the layer
// of the cell it starts on.
TEST_F(EditorToolsTest, AStrokeWorksOnTheLayerItStartsOn) {
  // Row 2: empty, ball 1, empty, target 1, empty, land 3, every cell on surface 0.
  const struct {
    // Kind and image of each column, with -1 as the image of an empty cell.
    std::string_view kind;
    int image;
  } row[] = {{"", -1}, {kind::kBall, 1}, {"", -1}, {kind::kObjectBall, 1}, {"", -1}, {kind::kLand, 3}};
  // From ball 1 the right button removes the pieces and leaves each surface at 0. From the empty
  // column 0 it takes the surfaces away, down to -1, and leaves the pieces. The left button paints
  // land in both cases, since the Land page is active. In strokes that start at column 1, column 0
  // must stay as it was.
  const struct {
    const char* name;
    Qt::MouseButton button;
    int startCol;
    // Per column of the stroke: the kind and surface afterwards.
    std::array<std::string_view, 6> kinds;
    std::array<int, 6> surfaces;
  } strokes[] = {
      {"right from a piece", Qt::RightButton, 1, {"", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0}},
      {"right from an empty cell", Qt::RightButton, 0, {"", "1", "", "3", "", "0"}, {-1, -1, -1, -1, -1, -1}},
      {"left from a piece", Qt::LeftButton, 1, {"", "0", "0", "0", "0", "0"}, {0, 0, 0, 0, 0, 0}},
      {"left from an empty cell", Qt::LeftButton, 0, {"0", "0", "0", "0", "0", "0"}, {0, 0, 0, 0, 0, 0}},
  };
  Choose("LandButton", "LandItem5");  // land 5 for the left button
  for (const auto& stroke : strokes) {
    // Each stroke starts from the same row, set up without an undo step.
    for (int col = 0; col < 6; ++col) Put(2, col, row[col].kind, row[col].image, 0);
    const std::vector<std::uint8_t> before = EncodeLevel(TheBoard());
    // The index is compared and not the count: after an undo the undone step still counts, and the
    // next stroke replaces it. The count would then be 1 both before and after, while the index
    // goes from 0 to 1.
    const int steps = window_.History().index();
    std::vector<CellPos> path;
    for (int col = stroke.startCol; col < 6; ++col) path.push_back({2, col});
    Drag(stroke.button, path);
    for (int col = 0; col < 6; ++col) {
      EXPECT_EQ(KindAt(2, col), stroke.kinds[col]) << stroke.name << ", column " << col;
      EXPECT_EQ(TheBoard().Cell(2, col).surface, stroke.surfaces[col]) << stroke.name << ", column " << col;
    }
    EXPECT_EQ(TheBoard().Cell(1, 1).surface, -1) << stroke.name;  // nothing off the row
    EXPECT_EQ(window_.History().index(), steps + 1) << stroke.name;
    // One undo must bring back both layers of the whole row.
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EncodeLevel(TheBoard()), before) << stroke.name;
  }
}

// The three moves cover a piece on a surface, a bare surface and a cell with neither. No button is
// held, so this is plain hovering.
TEST_F(EditorToolsTest, TheStatusBarNamesTheCellUnderThePointerAndTheViewOutlinesIt) {
  Put(3, 4, kind::kBall, 1, 1);
  Put(6, 2, "", -1, 0);
  const struct {
    CellPos cell;
    const char* text;
  } moves[] = {
      {{3, 4}, "Row 3, column 4: Ball 1 on surface 1"},
      {{6, 2}, "Row 6, column 2: surface 0"},
      {{14, 0}, "Row 14, column 0: empty"},
  };
  for (const auto& move : moves) {
    // The text and the outline come from the same move and must name the same cell.
    Send(QEvent::MouseMove, At(move.cell.row, move.cell.col), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(StatusCell(), move.text);
    EXPECT_EQ(window_.View()->Outlined(), move.cell);
  }
  // The outline is drawn in gold over the white grid.
  const tpoint left = TheBoard().Shape(14, 0).left;
  const QColor outlined = window_.View()->grab().toImage().pixel(left.x + 1, left.y);
  EXPECT_GT(outlined.red(), 200);
  // Red is high in gold and in white alike; the low blue is what tells the outline from the grid.
  EXPECT_LT(outlined.blue(), 200);
  // Leaving the view must clear both the status text and the outline; the pixel then has another
  // colour again.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(window_.View(), &leave);
  EXPECT_EQ(StatusCell(), "");
  EXPECT_EQ(window_.View()->Outlined(), std::nullopt);
  EXPECT_NE(QColor(window_.View()->grab().toImage().pixel(left.x + 1, left.y)), outlined);
}

TEST_F(EditorToolsTest, ABigBoardOpensZoomedToFitAndTheKeysZoomItInSteps) {
  Board big;
  big.boardWidth = big.boardHeight = kMaxBoardSize;
  ResetBoard(big, ViewForm::Editor);
  ASSERT_TRUE(WriteLevelFile(dir_ / "level" / "big.lvz", big).ok);
  // The fitted zoom depends on the room in the window, so the size is fixed before the level is
  // opened.
  window_.resize(1200, 850);
  window_.OpenLevelFile(dir_ / "level" / "big.lvz");
  BoardScroller* scroller = window_.Scroller();
  const auto wholeInView = [&] {
    QApplication::processEvents();  // the scroll bars follow the view's new size
    return window_.View()->width() <= scroller->viewport()->width() &&
           window_.View()->height() <= scroller->viewport()->height();
  };
  // Kept to compare with later: Ctrl+0 and a new board of the same size must come back to this
  // zoom.
  const double fit = window_.View()->Zoom();
  // Below 0.125, so that the first zoom in has a fixed step to land on.
  EXPECT_LT(fit, 0.125);
  EXPECT_TRUE(wholeInView());
  const QString fitText = Child<QLabel>("ZoomLabel")->text();
  EXPECT_EQ(fitText, QString("Zoom %1 %").arg(qRound(fit * 100)));

  QTest::keyClick(&window_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(window_.View()->Zoom(), 0.125);
  // 12.5 % is rounded up for the label.
  EXPECT_EQ(Child<QLabel>("ZoomLabel")->text(), "Zoom 13 %");
  EXPECT_FALSE(wholeInView());
  QTest::keyClick(&window_, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(window_.View()->Zoom(), fit);
  EXPECT_TRUE(wholeInView());
  // More presses than there are steps, so the zoom has to stop at the smallest one.
  for (int i = 0; i < 20; ++i) QTest::keyClick(&window_, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(window_.View()->Zoom(), BoardScroller::kSmallestZoom);

  window_.NewLevel();  // a 99 x 99 board that is new opens zoomed to fit, one that fits at 1:1
  EXPECT_EQ(window_.View()->Zoom(), fit);
  // A new level takes the document's grid size. A 7 x 7 board would fit enlarged, but opening
  // never goes above 1:1.
  ASSERT_TRUE(window_.document().ApplyGridSize("7", "7"));
  window_.NewLevel();
  EXPECT_EQ(window_.View()->Zoom(), 1);
}

TEST_F(EditorToolsTest, ShiftWheelScrollsSidewaysAndSpaceDragPans) {
  window_.Scroller()->ZoomBy(1, {0, 0});  // 1.5: the board is larger than the viewport
  QScrollBar* across = window_.Scroller()->horizontalScrollBar();
  QScrollBar* down = window_.Scroller()->verticalScrollBar();
  QWidget* viewport = window_.Scroller()->viewport();
  // One notch down with Shift held: the 120 units of the wheel move the horizontal bar by 120 and
  // the vertical one not at all.
  QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), {}, {0, -120}, Qt::NoButton,
                    Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(across->value(), 120);
  EXPECT_EQ(down->value(), 0);

  const std::vector<std::uint8_t> before = EncodeLevel(TheBoard());
  QTest::keyPress(window_.View(), Qt::Key_Space);
  const QPoint from = At(7, 7);
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // The board follows the pointer, so moving 30 left and 40 up raises the bars by the same
  // amounts: 120 to 150 and 0 to 40.
  Send(QEvent::MouseMove, from - QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, from - QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
  QTest::keyRelease(window_.View(), Qt::Key_Space);
  EXPECT_EQ(across->value(), 150);
  EXPECT_EQ(down->value(), 40);
  EXPECT_EQ(EncodeLevel(TheBoard()), before);  // panning paints nothing

  // The middle button pans when it is dragged, while a middle click without a move picks the
  // cell's item. Moving 20 right and 10 down lowers the bars from 150 to 130 and from 40 to 30.
  Send(QEvent::MouseButtonPress, At(7, 7), Qt::MiddleButton, Qt::MiddleButton);
  Send(QEvent::MouseMove, At(7, 7) + QPoint(20, 10), Qt::NoButton, Qt::MiddleButton);
  Send(QEvent::MouseButtonRelease, At(7, 7) + QPoint(20, 10), Qt::MiddleButton, Qt::NoButton);
  EXPECT_EQ(across->value(), 130);
  EXPECT_EQ(down->value(), 30);
}

TEST_F(EditorToolsTest, KeysChooseTheKindsAndToolsAndTheTooltipsNameThem) {
  // Land comes last because it is the kind active at the start: pressed first, its key would
  // change nothing and prove nothing. The page numbers are the palette's order, not that of the
  // keys.
  const struct {
    Qt::Key key;
    const char* button;
    int page;
  } kinds[] = {{Qt::Key_2, "BallButton", 1}, {Qt::Key_3, "SurfaceButton", 4}, {Qt::Key_4, "ObjectBallButton", 3},
               {Qt::Key_5, "OtherButton", 2}, {Qt::Key_1, "LandButton", 0}};
  for (const auto& kind : kinds) {
    QTest::keyClick(&window_, kind.key);
    EXPECT_EQ(Child<QStackedWidget>("PaletteStack")->currentIndex(), kind.page) << kind.button;
    EXPECT_TRUE(Child<QPushButton>(kind.button)->isChecked()) << kind.button;
    // Qt's codes for the digit keys equal the characters, so the key itself gives the digit in the
    // tooltip.
    EXPECT_TRUE(Child(kind.button)->toolTip().endsWith(QString(" (%1)").arg(QChar(kind.key)))) << kind.button;
  }
  EXPECT_EQ(Child("FillButton")->toolTip(), "Fill (F), or Shift+click");
  EXPECT_EQ(Child("SaveLevelButton")->toolTip(), "SaveLevel (Ctrl+S)");
  EXPECT_EQ(Child("PlayButton")->toolTip(), "Play (F5)");

  Click("LandItem2");  // land 2
  QTest::keyClick(&window_, Qt::Key_F);
  EXPECT_TRUE(Child<QPushButton>("FillButton")->isChecked());
  ClickCell(0, 0);  // fills every empty cell
  // The opposite corner was filled too, so the click did more than paint its own cell.
  EXPECT_EQ(KindAt(14, 14), "0");
  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
  Put(4, 4, kind::kBall, 3, -1);
  QTest::keyClick(&window_, Qt::Key_I);
  ClickCell(4, 4);  // picks the ball
  EXPECT_EQ(window_.document().activePage, Page::Ball);
  EXPECT_EQ(window_.document().selectedItem, "3");
  // Back to painting with the item just picked, a ball. That [14][14] stays empty shows that the
  // fill tool is off.
  QTest::keyClick(&window_, Qt::Key_B);
  EXPECT_TRUE(Child<QPushButton>("PaintButton")->isChecked());
  ClickCell(0, 0);
  EXPECT_EQ(KindAt(0, 0), "1");
  EXPECT_EQ(KindAt(14, 14), "");
}

// The board has no ball 3, so the whole stroke is refused: one message for five cells, no target
// placed and no undo step.
TEST_F(EditorToolsTest, ADragOfTargetsWithoutTheirBallWarnsOnce) {
  Choose("ObjectBallButton", "ObjectBallItem3");
  Drag(Qt::LeftButton, {{1, 1}, {1, 5}});
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].second, kNoBallWarning);
  EXPECT_EQ(KindAt(1, 3), "");
  EXPECT_EQ(window_.History().count(), 0);
}

TEST_F(EditorToolsTest, TheEyedropperAndFillWorkFromTheMouse) {
  // Two placed items make two undo steps. The Land page is then made active, so that a pick has to
  // switch the page as well as the item.
  Choose("BallButton", "BallItem3");  // ball 3
  ClickCell(4, 4);
  Choose("SurfaceButton", "SurfaceItem1");  // surface 1
  ClickCell(6, 6);
  Click("LandButton");

  ClickCell(4, 4, Qt::MiddleButton);
  EXPECT_EQ(window_.document().activePage, Page::Ball);
  EXPECT_EQ(window_.document().selectedItem, "3");
  // The palette and the kind buttons must follow the document's page when a pick changes it.
  EXPECT_EQ(Child<QStackedWidget>("PaletteStack")->currentIndex(), 1);
  EXPECT_TRUE(Child<QPushButton>("BallButton")->isChecked());
  EXPECT_FALSE(Child<QPushButton>("LandButton")->isChecked());
  ClickCell(6, 6, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(window_.document().activePage, Page::Surface);
  EXPECT_EQ(window_.document().selectedItem, "1");
  EXPECT_EQ(window_.History().count(), 2);  // picking changes no cell

  Choose("LandButton", "LandItem2");
  // Empty means without a piece: [6][6] has only a surface and is filled too, which leaves 15 x 15
  // - 1 = 224 cells of land.
  ClickCell(0, 0, Qt::LeftButton, Qt::ShiftModifier);  // every empty cell: all but the ball
  int land = 0;
  for (const tcell& cell : TheBoard().cells) land += cell.KindIs(kind::kLand) ? 1 : 0;
  EXPECT_EQ(land, 15 * 15 - 1);
  EXPECT_EQ(KindAt(4, 4), "1");
  // The fill of 224 cells is a single step.
  QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KindAt(0, 0), "");
}

TEST_F(EditorToolsTest, CtrlWheelZoomsAndClicksStillHitTheirCell) {
  const QSize start = window_.View()->size();
  // Sent to the viewport, where the wheel over the board arrives; each 120 is one notch and one
  // zoom step.
  auto wheel = [&](int delta) {
    QWidget* viewport = Child<QScrollArea>("BoardScroller")->viewport();
    QWheelEvent event(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), {}, {0, delta},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  wheel(-120);
  EXPECT_EQ(window_.View()->Zoom(), 0.75);
  // Two notches up from 0.75: first to 1, then to 1.5, by which the view's size must have grown
  // too.
  wheel(120);
  wheel(120);
  EXPECT_EQ(window_.View()->Zoom(), 1.5);
  EXPECT_EQ(window_.View()->size(), QSize(start.width() * 3 / 2, start.height() * 3 / 2));
  Choose("LandButton", "LandItem1");
  // At scales the point by the zoom, so the view has to undo the same scaling to find [3][7].
  ClickCell(3, 7);
  EXPECT_EQ(KindAt(3, 7), "0");
  EXPECT_EQ(TheBoard().Cell(3, 7).image, 1);
}

// The view takes the extra room and the parts fit without a gap: across, 106 + 764 = 870 and 870 +
// 130 = 1000; down, 10 + 660 = 670, then 8 for the strip and 22 for the status bar make 700.
TEST_F(EditorToolsTest, TheWindowGrowsAndTheViewTakesTheRoom) {
  EXPECT_EQ(window_.minimumSize(), QSize(700, 493 + 22));  // the status bar below
  window_.resize(1000, 700);
  EXPECT_EQ(Child("BoardScroller")->geometry(), QRect(106, 10, 764, 660));
  EXPECT_EQ(Child("PaletteColumn")->geometry(), QRect(870, 10, 130, 660));
  EXPECT_EQ(Child("PaletteStack")->height(), 660 - 58);
  EXPECT_EQ(Child("CloseButton")->geometry(), QRect(15, 629, 75, 25));  // Close, 31 from the bottom
  EXPECT_EQ(Child("AboutButton")->y(), 599);
  EXPECT_EQ(Child("BottomStrip")->geometry(), QRect(0, 670, 1000, 8));
  EXPECT_EQ(Child("StatusBar")->geometry(), QRect(0, 678, 1000, 22));
}

// The tooltips are the names of the items in the lists, not their numbers.
TEST_F(EditorToolsTest, PaletteButtonsNameTheirItemAndTheActiveKindShowsChecked) {
  EXPECT_EQ(Child<QToolButton>("BallItem3")->toolTip(), "b3");
  EXPECT_EQ(Child<QToolButton>("OtherItem0")->toolTip(), "spin");
  EXPECT_TRUE(Child<QPushButton>("LandButton")->isChecked());
  Click("OtherButton");  // "Other", shown
  EXPECT_TRUE(Child("OtherButton")->isVisible());
  EXPECT_EQ(Child<QStackedWidget>("PaletteStack")->currentIndex(), 2);
  // Exactly one kind shows as active, so the other four must be off.
  for (const char* other : {"LandButton", "BallButton", "ObjectBallButton", "SurfaceButton"}) {
    EXPECT_FALSE(Child<QPushButton>(other)->isChecked()) << other;
  }
  // A checkable button would normally turn off on a second press, which would leave no kind shown
  // as active.
  Click("OtherButton");  // pressing the active kind again keeps it checked
  EXPECT_TRUE(Child<QPushButton>("OtherButton")->isChecked());
  ClickCell(7, 7);
  EXPECT_EQ(KindAt(7, 7), "2");
}

// Land item 6 is a tree 120 pixels tall whose crown stands over the cells behind it; its left
// 30 columns are clear.
ImageLists ListsWithTree() {
  // The tree is appended to the Land list, and the tests count on its index being 6.
  ImageLists lists = testing::SampleLists();
  assets::ImageItem tree = testing::MakeItem("tree", 92, 120, 1, 40, 160, 40);
  // Four bytes a pixel and 92 pixels a row: zeroing them makes the left strip fully transparent,
  // so that the picture has points that do not belong to the tree.
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 30; ++x) std::fill_n(tree.rgba.begin() + (y * 92 + x) * 4, 4, 0);
  }
  lists[PageIndex(Page::Land)].items.push_back(tree);
  return lists;
}

// Hands the lists with the tree to the base class, which needs them while it builds the window.
class TallPieceTest : public EditorToolsTest {
 protected:
  TallPieceTest() : EditorToolsTest(ListsWithTree()) {}
};

// A point on a piece's picture finds the piece's cell, a clear point of it the cell behind.
TEST_F(TallPieceTest, ClicksOnATallPictureChangeItsCellAtEveryZoom) {
  Put(5, 5, kind::kLand, 6, -1);
  // A surface and no piece on the cell behind, so the two cells differ in layer: a right click on
  // one removes a piece, on the other a surface.
  Put(4, 4, "", -1, 1);
  const QPoint crown(0, -42);        // from the middle of the tree's cell: the middle of [4][4]
  const QPoint clear(-40, -42);      // the clear left edge of the picture, over [4][4]
  for (const double zoom : {1.0, 0.5}) {
    while (window_.View()->Zoom() > zoom) QTest::keyClick(&window_, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(window_.View()->Zoom(), zoom);
    // The point lies over [4][4], but the crown is opaque there, so the piece in front wins.
    Send(QEvent::MouseMove, At(5, 5, crown), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(StatusCell(), "Row 5, column 5: Land 6") << zoom;
    EXPECT_EQ(window_.View()->Outlined(), (CellPos{5, 5})) << zoom;
    Send(QEvent::MouseMove, At(5, 5, clear), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(StatusCell(), "Row 4, column 4: surface 1") << zoom;

    ClickCell(5, 5, Qt::RightButton, {}, crown);
    EXPECT_EQ(KindAt(5, 5), "") << zoom;
    EXPECT_EQ(TheBoard().Cell(4, 4).surface, 1) << zoom;  // the grass behind the crown stays
    // Each click is undone, so the next one, and the next zoom, find the tree and the surface in
    // place.
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(KindAt(5, 5), "0") << zoom;
    // The same height on the picture but in its clear strip: now the surface of [4][4] goes and
    // the tree stays.
    ClickCell(5, 5, Qt::RightButton, {}, clear);
    EXPECT_EQ(KindAt(5, 5), "0") << zoom;
    EXPECT_EQ(TheBoard().Cell(4, 4).surface, -1) << zoom;
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
  }
}

}  // namespace
}  // namespace orb::editor
