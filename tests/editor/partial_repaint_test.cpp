// The view's partial repaints and its kept images of each animation pattern leave on screen
// exactly what a full repaint draws, over a scripted sequence on a 99 x 99 board full of
// animated pieces: rounds of animation ticks (each kept image shown again), a drag clearing
// cells, zooms and a scroll. The screen is the window's backing store on Qt's offscreen
// platform; the full repaint paints the same part of the view afresh.
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "board/levelfile.h"
#include "tests/support/boards.h"
#include "window_fixture.h"

namespace orb::editor::testing {
namespace {

// The sample lists with a tall animated item whose four patterns differ in colour and each hold
// a gradient and a transparent corner, so that a pattern left standing or a picture drawn a pixel
// off shows.
ImageLists AnimatedLists() {
  ImageLists lists = SampleLists();
  lists[PageIndex(Page::Other)] = MakeList({MakeItem("spin", 92, 120, 4)});  // standing far above its cell
  assets::ImageItem& spin = lists[PageIndex(Page::Other)].items[0];
  for (int y = 0; y < spin.pictureHeight; ++y) {
    for (int x = 0; x < spin.pictureWidth; ++x) {
      const int pattern = x / spin.Width();
      const int inside = x % spin.Width();
      std::uint8_t* pixel = &spin.rgba[static_cast<std::size_t>((y * spin.pictureWidth + x) * 4)];
      pixel[0] = static_cast<std::uint8_t>(60 * pattern + inside);
      pixel[1] = static_cast<std::uint8_t>(4 * y);
      pixel[2] = static_cast<std::uint8_t>(250 - 50 * pattern);
      pixel[3] = inside + y < 12 ? 0 : 255;
    }
  }
  return lists;
}

// An animated obstacle on every third cell, land on some of the others, floors everywhere.
Board FullBoard() {
  Document document;
  EXPECT_TRUE(document.ApplyGridSize("99", "99"));
  Board& board = document.board;
  for (int row = 0; row < 99; ++row) {
    for (int col = 0; col < 99; ++col) {
      tcell& cell = board.Cell(row, col);
      cell.surface = (row + 2 * col) % 2;
      if ((row + col) % 3 == 0) {
        cell.SetKind(kind::kOther);
        cell.image = 0;
      } else if (col % 4 == 1) {
        cell.SetKind(kind::kLand);
        cell.image = row % 6;
      }
    }
  }
  return board;
}

// Records the area of every paint event the view receives.
class PaintAreas : public QObject {
 public:
  std::vector<QRect> areas;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
    return false;
  }
};

class PartialRepaintTest : public EditorWindowTest {
 protected:
  PartialRepaintTest() {
    const std::filesystem::path file = dir_ / "level" / "full.lvz";
    EXPECT_TRUE(WriteLevelFile(file, FullBoard()));
    form_.OpenLevelFile(file);
    form_.View()->SetLists(AnimatedLists());
    form_.Pause();  // the test ticks by hand
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    view_->SetZoom(1);  // a big board opens fitted to the window
    QCoreApplication::processEvents();
    // The board's top corner in sight.
    Scroller()->horizontalScrollBar()->setValue(CellMiddle(0, 0).x() - 150);
    QCoreApplication::processEvents();
    view_->installEventFilter(&paints_);
  }

  QScrollArea* Scroller() { return qobject_cast<QScrollArea*>(view_->parentWidget()->parentWidget()); }

  // Ctrl and the wheel turned by `steps` notches over the view: each zooms one step.
  void Wheel(int steps) {
    const QPointF at(200, 200);
    for (int step = 0; step < std::abs(steps); ++step) {
      QWheelEvent wheel(at, view_->parentWidget()->mapToGlobal(at), {}, {0, steps > 0 ? 120 : -120},
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view_->parentWidget(), &wheel);
    }
  }

  // The middle of a cell's diamond on the view at 1:1.
  QPoint CellMiddle(int row, int col) {
    const tpoint middle = orb::testing::CellMiddle(form_.document().board, row, col);
    return {middle.x, middle.y};
  }

  // The part of the view in sight as the window shows it and as a full repaint draws it.
  void ExpectScreenIsFullRepaint(const std::string& step) {
    QCoreApplication::processEvents();
    const QRect sight = view_->visibleRegion().boundingRect();
    ASSERT_FALSE(sight.isEmpty()) << step;
    const QImage screen = form_.windowHandle()->screen()->grabWindow(form_.winId()).toImage()
                              .copy(QRect(view_->mapTo(&form_, sight.topLeft()), sight.size()))
                              .convertToFormat(QImage::Format_RGB32);
    const QImage full = view_->PaintedAfresh(sight).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), full.size()) << step;
    int differing = 0;
    for (int y = 0; y < full.height(); ++y) {
      for (int x = 0; x < full.width(); ++x) differing += screen.pixel(x, y) != full.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << step << ": pixels that differ from a full repaint";
  }

  // Six ticks: the animation moves on by one pattern, shown by the next repaint.
  void AnimationStep(const std::string& step) {
    for (int tick = 0; tick < 6; ++tick) view_->Tick();
    view_->ShowChanges();
    ExpectScreenIsFullRepaint(step);
  }

  // Every pattern once, so that each kept image is shown again.
  void AnimationRound(const std::string& step) {
    const int limit = form_.document().animation.animLimit;
    for (int pattern = 1; pattern < limit; ++pattern) AnimationStep(step + ", pattern step " + std::to_string(pattern));
  }

  int Obstacles() {
    const auto& cells = form_.document().board.cells;
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const tcell& cell) { return cell.KindIs(kind::kOther); }));
  }

  BoardView* view_ = form_.View();
  PaintAreas paints_;
};

TEST_F(PartialRepaintTest, LeavesWhatAFullRepaintDraws) {
  view_->ShowChanges();
  ExpectScreenIsFullRepaint("opened");
  const int pattern = form_.document().animation.animPattern;
  AnimationStep("animation at 1:1");
  EXPECT_NE(form_.document().animation.animPattern, pattern);
  AnimationRound("animation at 1:1, a round");

  // Clearing a line of cells with the right button: the obstacles' pictures stood far above
  // what is left there.
  const int obstaclesBefore = Obstacles();
  const QRect sight = view_->visibleRegion().boundingRect();
  QTest::mousePress(view_, Qt::RightButton, {}, CellMiddle(3, 0));
  QCoreApplication::processEvents();
  paints_.areas.clear();  // the press may relay the window out (its status bar)
  for (int col = 1; col < 7; ++col) QTest::mouseMove(view_, CellMiddle(3, col));
  ASSERT_FALSE(paints_.areas.empty());
  for (const QRect& area : paints_.areas) {
    EXPECT_LT(area.width() * area.height(), sight.width() * sight.height() / 4)
        << "a drag repaints the cells it changed, not the view";
  }
  EXPECT_LT(Obstacles(), obstaclesBefore) << "the drag cleared obstacles";
  ExpectScreenIsFullRepaint("during a drag");
  QTest::mouseRelease(view_, Qt::RightButton, {}, CellMiddle(3, 6));
  ExpectScreenIsFullRepaint("after the drag");
  AnimationRound("animation after the drag");

  Wheel(-2);  // below 1:1, pictures smoothed
  ASSERT_LT(view_->Zoom(), 1);
  view_->ShowChanges();
  ExpectScreenIsFullRepaint("zoomed out");
  AnimationRound("animation below 1:1");

  Scroller()->horizontalScrollBar()->setValue(Scroller()->horizontalScrollBar()->value() + 157);
  Scroller()->verticalScrollBar()->setValue(Scroller()->verticalScrollBar()->value() + 93);
  QCoreApplication::processEvents();
  view_->ShowChanges();
  ExpectScreenIsFullRepaint("scrolled");
  AnimationRound("animation after the scroll");

  Wheel(4);  // above 1:1
  ASSERT_GT(view_->Zoom(), 1);
  view_->ShowChanges();
  AnimationRound("animation above 1:1");
}

}  // namespace
}  // namespace orb::editor::testing
