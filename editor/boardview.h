// The board view (object name "DXDraw1"): paints the board through the painters and turns mouse presses into
// placing. Each drawing tick advances the animation and repaints the whole view.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "editor/document.h"
#include "editor/imagelists.h"

namespace orb::editor {

class BoardView : public QWidget {
 public:
  BoardView(Document& document, QWidget* parent);

  // The pictures to draw from; the view keeps its own copy.
  void SetLists(const ImageLists& lists);
  // Sizes the view to the board and puts it at (0, 0) of its scroll area.
  void FitToBoard();
  // One drawing tick: repaint the whole view, then advance the animation. A hidden view
  // skips the tick.
  void Tick();

  // Called for a mouse button pressed at a view pixel.
  std::function<void(MouseButton, int, int)> onPressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Document& document_;
  ImageLists lists_;
  std::array<std::vector<QImage>, kListCount> pictures_;
};

}  // namespace orb::editor
