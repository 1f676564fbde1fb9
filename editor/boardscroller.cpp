/*
 * Zooms and pans the board view by filtering the events of the view and of the viewport around it.
 * Wheel events become zoom steps or sideways scrolling, while Space and the mouse buttons drive
 * the panning state that Pan keeps. Steps and fitting go through SetZoomAbout, which resizes the
 * view and then moves the scroll bars so that one board point stays put; ShowNewBoard sets the
 * zoom itself and goes to the top-left corner.
 */
#include "editor/boardscroller.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

namespace orb::editor {
namespace {

constexpr double kZoomSteps[] = {BoardScroller::kSmallestZoom, 0.09, 0.125, 0.18, 0.25, 0.35, 0.5, 0.75, 1,
                                 1.5, 2, BoardScroller::kLargestZoom};
constexpr int kShowMargin = 40;  // view pixels kept round an area scrolled into view

}  // namespace

BoardScroller::BoardScroller(BoardView* view, QWidget* parent) : QScrollArea(parent), view_(view) {
  setObjectName("BoardScroller");
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setBackgroundRole(QPalette::Window);
  setWidget(view_);
  // Both are watched because the viewport gets the events beside a board that does not fill it,
  // and the view those over the board.
  viewport()->installEventFilter(this);
  view_->installEventFilter(this);
}

void BoardScroller::ZoomBy(int steps, QPoint anchor) {
  const double now = view_->Zoom();
  double zoom = now;
  if (steps > 0) {
    // The first step above the present zoom, which may lie between steps after a fit: 0.6 goes to
    // 0.75, and so does 0.5.
    const auto* next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), now);
    zoom = next == std::end(kZoomSteps) ? kLargestZoom : *next;
  } else if (steps < 0) {
    // The first step not below the present zoom, so the one before it is smaller: 0.6 goes to 0.5,
    // and 0.5 to 0.35.
    const auto* next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), now);
    zoom = next == std::begin(kZoomSteps) ? kSmallestZoom : *(next - 1);
  }
  SetZoomAbout(zoom, anchor);
}

QPoint BoardScroller::Anchor() const {
  const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
  return viewport()->rect().contains(pointer) ? pointer : viewport()->rect().center();
}

void BoardScroller::ZoomIn() { ZoomBy(1, Anchor()); }
void BoardScroller::ZoomOut() { ZoomBy(-1, Anchor()); }

double BoardScroller::FitZoom() const {
  // A pixel spare, so that the zoomed size, rounded up, never needs a scroll bar.
  const QSize room = maximumViewportSize() - QSize(1, 1);
  const QSize board = view_->BoardSize();
  // The tighter direction decides: a 2000 x 1000 board in 1000 x 800 pixels of room gives min(0.5,
  // 0.8) = 0.5. The room is measured as if no scroll bars were there, so the result does not
  // depend on the present zoom.
  const double fit = std::min(double(room.width()) / board.width(), double(room.height()) / board.height());
  return std::clamp(fit, kSmallestZoom, kLargestZoom);
}

void BoardScroller::ZoomToFit() { SetZoomAbout(FitZoom(), viewport()->rect().center()); }

void BoardScroller::ShowNewBoard() {
  const double fit = FitZoom();
  view_->SetZoom(std::min(1.0, fit));
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // Called even where the zoom stayed the same, unlike in SetZoomAbout.
  if (onZoomChanged) onZoomChanged(view_->Zoom());
}

void BoardScroller::ScrollToShow(QRect boardArea) {
  const double zoom = view_->Zoom();
  const QRectF area(boardArea.x() * zoom, boardArea.y() * zoom, boardArea.width() * zoom, boardArea.height() * zoom);
  const QPoint middle = area.center().toPoint();
  // ensureVisible keeps a point in view with a margin, so half the area is added to the margin
  // round its middle: an area 200 wide asks for 140 pixels on either side.
  const int xMargin = std::max(kShowMargin, static_cast<int>(area.width() / 2) + kShowMargin);
  const int yMargin = std::max(kShowMargin, static_cast<int>(area.height() / 2) + kShowMargin);
  ensureVisible(middle.x(), middle.y(), xMargin, yMargin);
}

void BoardScroller::SetZoomAbout(double zoom, QPoint anchor) {
  if (zoom == view_->Zoom()) return;
  QScrollBar* horizontal = horizontalScrollBar();
  QScrollBar* vertical = verticalScrollBar();
  // The board point under the anchor, at 1:1.
  const QPointF point = QPointF(anchor + QPoint(horizontal->value(), vertical->value())) / view_->Zoom();
  // The view is resized first because the scroll bars' ranges follow from its size; a value set
  // earlier would be cut to the old range. With the bar at 100 and the anchor at 50, going from 1
  // to 2 takes board point 150 to 300, so the bar goes to 250.
  view_->SetZoom(zoom);
  horizontal->setValue(static_cast<int>(point.x() * zoom) - anchor.x());
  vertical->setValue(static_cast<int>(point.y() * zoom) - anchor.y());
  if (onZoomChanged) onZoomChanged(zoom);
}

bool BoardScroller::Pan(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Global positions are used because the view itself moves under the pointer during a pan, which
  // would shift positions measured within it.
  const QPoint global = mouse->globalPosition().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::MiddleButton || (mouse->button() == Qt::LeftButton && spaceHeld_)) {
        panFrom_ = global;
        // A Space press is kept from the view, but a middle press is passed on although it starts
        // a pan too, so a middle click still reaches the board's own handling.
        eatPan_ = mouse->button() == Qt::LeftButton;
        return eatPan_;
      }
      return false;
    case QEvent::MouseMove:
      if (!panFrom_) return false;
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (global.x() - panFrom_->x()));
      verticalScrollBar()->setValue(verticalScrollBar()->value() - (global.y() - panFrom_->y()));
      // Each move scrolls by the distance since the last one, so the starting point moves along.
      panFrom_ = global;
      return true;
    case QEvent::MouseButtonRelease: {
      // The pan lasts until the last button is up. The view sees the release only if it saw the
      // press.
      if (!panFrom_ || mouse->buttons() != Qt::NoButton) return false;
      panFrom_.reset();
      return eatPan_;
    }
    default:
      return false;
  }
}

bool BoardScroller::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // Some devices and platforms report a turn along x, which counts where y is zero.
      const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
      if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
        // The position is relative to the watched widget, while ZoomBy wants a point of the
        // viewport.
        const QPoint at = watched == viewport() ? wheel->position().toPoint()
                                                : view_->mapTo(viewport(), wheel->position().toPoint());
        if (delta != 0) ZoomBy(delta > 0 ? 1 : -1, at);
        return true;
      }
      if (wheel->modifiers().testFlag(Qt::ShiftModifier)) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta);
        return true;
      }
      break;
    }
    case QEvent::Enter:
      // Space is followed through key events, which go to the focused widget, so the view takes
      // the focus once the pointer enters it, but only in the active window.
      if (watched == view_ && window()->isActiveWindow()) view_->setFocus();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Space) break;
      // A held key repeats its press and release events; letting them through would switch panning
      // off and on.
      if (!key->isAutoRepeat()) {
        spaceHeld_ = event->type() == QEvent::KeyPress;
        view_->setCursor(spaceHeld_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
      }
      return true;
    }
    case QEvent::FocusOut:
      if (watched == view_) {
        // Once the focus is gone the release of Space may go elsewhere, so the key counts as
        // released now.
        spaceHeld_ = false;
        view_->setCursor(Qt::ArrowCursor);
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (watched == view_) return Pan(event);
      break;
    default:
      break;
  }
  // QScrollArea filters its widget too, to follow its resizes, so events not used up here have to
  // reach it.
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace orb::editor
