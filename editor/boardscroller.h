// The scroll area around the board view (object name "BoardScroller"): zoom in steps or to fit,
// about the pointer, and panning. Ctrl+wheel zooms, Shift+wheel scrolls sideways, Space+drag and
// a drag with the middle button pan the board.
#pragma once

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "editor/boardview.h"

namespace orb::editor {

class BoardScroller : public QScrollArea {
 public:
  BoardScroller(BoardView* view, QWidget* parent);

  // One zoom step in (steps > 0) or out, keeping the board point under `anchor` (a point of the
  // viewport) in place.
  void ZoomBy(int steps, QPoint anchor);
  // One step about the pointer where it is over the board, else about the middle of the viewport.
  void ZoomIn();
  void ZoomOut();
  // The zoom that shows the whole board in the viewport, from the smallest step to the largest.
  double FitZoom() const;
  void ZoomToFit();
  // A board just opened or made: 1:1 where it fits, else zoomed to fit; scrolled to its top-left.
  void ShowNewBoard();
  // Scrolls so that `boardArea` (board-picture pixels at 1:1) is in view, with a margin.
  void ScrollToShow(QRect boardArea);
  // Whether Space is held, so that a left drag pans.
  bool Panning() const { return spaceHeld_; }

  // Called whenever the zoom changes.
  std::function<void(double)> onZoomChanged;

  static constexpr double kSmallestZoom = 0.0625;
  static constexpr double kLargestZoom = 3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetZoomAbout(double zoom, QPoint anchor);
  // Handles a mouse event of a pan (Space+left or the middle button); true where it is used up.
  bool Pan(QEvent* event);
  QPoint Anchor() const;

  BoardView* view_;
  bool spaceHeld_ = false;
  std::optional<QPoint> panFrom_;  // the pointer's global position while a pan lasts
  bool eatPan_ = false;            // a Space pan: its mouse events never reach the view
};

}  // namespace orb::editor
