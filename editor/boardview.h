// The board view (object name "BoardView"): paints the board through the painters and turns mouse presses into
// placing. Each drawing tick advances the animation and repaints, clipped to the part of the
// view in sight, only the cells whose picture changed since the last repaint. The part in sight
// is kept as one image per animation pattern, painted once and then copied to the screen;
// edits repaint their cells in every image, a scroll, zoom or new pictures drop the images.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/cellblock.h"
#include "editor/document.h"
#include "editor/imagelists.h"
#include "editor/painting.h"

namespace orb::editor {

// An arrow from the middle of one cell to the middle of its neighbour: a shot the check shows.
struct ShotArrow {
  CellPos from;
  CellPos to;
};

class BoardView : public QWidget {
 public:
  BoardView(Document& document, QWidget* parent);

  // The pictures to draw from; the view keeps them. Each picture is made ready for drawing
  // when it is first drawn.
  void SetLists(ImageLists lists);
  const ImageLists& Lists() const { return lists_; }
  // Sizes the view to the board at the zoom and puts it at (0, 0) of its scroll area.
  void FitToBoard();
  // Board pixels are drawn `zoom` view pixels wide (1 at start); resizes the view.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // The document's board at 1:1, and at the zoom.
  QSize BoardSize() const;
  QSize ZoomedSize() const;
  // Outlines the diamond of `cell`, the cell a click would change; nothing: no outline.
  void SetOutlined(std::optional<CellPos> cell);
  std::optional<CellPos> Outlined() const { return outlined_; }
  // Shows `board` in place of the document's (nullptr: the document's again), with `arrow`
  // drawn over it.
  void ShowPreview(const Board* board, std::optional<ShotArrow> arrow = std::nullopt);
  // The preview's board while there is one, else the document's.
  const Board& ShownBoard() const;
  // Outlines the selection (dashed) and where a floating paste would land (solid).
  void ShowSelection(std::optional<CellRect> selection, std::optional<CellRect> floating);
  // One drawing tick: ShowChanges, then advance the animation. A hidden view skips the tick.
  void Tick();
  // Repaints ChangedArea at once and takes what it shows as shown.
  void ShowChanges();
  // The view pixels in sight whose picture differs from what the last ShowChanges showed: the
  // old and the new pictures of every changed cell and, when the animation pattern moved on,
  // the animated pieces; the whole view when the board's size or scroll, the pictures or the
  // zoom changed. Joined into whole tiles of the view, so the region stays a few rectangles.
  QRegion ChangedArea() const;

  // The part `area` of the view painted afresh, as a repaint without the kept images draws it.
  QImage PaintedAfresh(QRect area);

  // A mouse button pressed, the pointer moved while it is held, and the button released; the
  // points are view pixels of the board picture at 1:1, whatever the zoom.
  std::function<void(MouseButton, int, int, Qt::KeyboardModifiers)> onPressed;
  std::function<void(int, int)> onDragged;
  std::function<void()> onReleased;
  // The pointer moved over the view, a button held or not (a board-picture point at 1:1), or
  // left it (nothing).
  std::function<void(std::optional<QPoint>)> onPointerMoved;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The pointer of a mouse event on the board picture at 1:1.
  QPoint BoardPixel(const QMouseEvent* event) const;
  // What the last tick's repaint showed.
  struct Shown {
    bool valid = false;
    Board board;
    bool animated = false;  // pieces that follow the animation pattern were shown
    int animPattern = 0;
    double zoom = 1;
  };
  // The view pixels of a rectangle of the board picture at 1:1, with a margin for smoothing.
  QRect ToZoomed(const ViewRect& area) const;
  // Nothing differs from what the last ShowChanges showed.
  bool StillShown() const;
  void MarkShown();
  // The view pixels in sight of the cells that differ between `then` and `now` (old and new
  // pictures) and, when `animationMoved`, of the animated pieces of `now`, joined into tiles.
  QRegion CellsArea(const Board& then, const Board& now, bool animationMoved) const;
  // The grid and the cells drawn with `pattern` over `region` (view pixels) of the painter.
  void PaintBoard(QPainter& painter, const QRegion& region, int pattern);
  // The outline, the arrow and the selection over the board.
  void PaintMarks(QPainter& painter, const Board& board);
  // Copies `region` from the image of the part in sight for `pattern`, painting what the image
  // lacks first. False where no image can serve (the region reaches out of sight, or the
  // images would pass kFrameBudget): then the caller paints the board itself.
  bool ShowFrame(QPainter& painter, const QRegion& region, int pattern);
  // Drops the images when the view's sight, zoom, scroll or board size changed; marks the
  // cells changed since the images' board for repainting in every image.
  void FollowBoard(QRect sight);

  // The part of the view in sight, one image per animation pattern (one only while nothing in
  // sight animates), each with the area still to be painted in it.
  struct Frames {
    QRect sight;
    double zoom = 0;
    Board board;
    bool animated = false;
    std::vector<QImage> images;
    std::vector<QRegion> unpainted;
  };
  static constexpr qsizetype kFrameBudget = 128 << 20;  // bytes of images at most

  Document& document_;
  ImageLists lists_;
  // The pictures of lists_ in the painter's own pixel format, made as they are first drawn.
  std::array<std::vector<QImage>, kListCount> pictures_;
  // The patterns scaled to scaledZoom_, made as they are first drawn.
  std::unordered_map<std::uint64_t, QImage> scaled_;
  double scaledZoom_ = 1;
  double zoom_ = 1;
  const Board* preview_ = nullptr;
  std::optional<ShotArrow> arrow_;
  std::optional<CellPos> outlined_;
  std::optional<CellRect> selection_;
  std::optional<CellRect> floating_;
  Shown shown_;
  Frames frames_;
  bool showingChanges_ = false;  // a paint event comes from ShowChanges
};

}  // namespace orb::editor
