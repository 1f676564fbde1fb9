#include "editor/boardview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include "editor/painting.h"

namespace orb::editor {
namespace {

QImage ToQImage(const assets::ImageItem& item) {
  if (!item.HasPicture()) return {};
  const QImage view(item.rgba.data(), item.pictureWidth, item.pictureHeight,
                    item.pictureWidth * 4, QImage::Format_RGBA8888);
  return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class QtCanvas : public Canvas {
 public:
  QtCanvas(QPainter& painter, QRect clip, const ImageLists& lists,
           const std::array<std::vector<QImage>, kListCount>& pictures)
      : painter_(painter), clip_(clip), lists_(lists), pictures_(pictures) {}

  // Bresenham's walk from `from` towards `to`, which stays unpainted as with move-to/line-to
  // (Qt's own lines leave out whichever end lies further right). Only the pixels inside the
  // repainted area are handed to Qt, drawn with the painter's pen.
  void Line(tpoint from, tpoint to) override {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    QPoint p(from.x, from.y);
    points_.clear();
    while (p != QPoint(to.x, to.y)) {
      if (clip_.contains(p)) points_.push_back(p);
      const int doubled = 2 * error;
      if (doubled >= dy) {
        error += dy;
        p.rx() += sx;
      }
      if (doubled <= dx) {
        error += dx;
        p.ry() += sy;
      }
    }
    painter_.drawPoints(points_.data(), static_cast<int>(points_.size()));
  }

  void Picture(int list, int item, int pattern, tpoint at) override {
    const auto l = static_cast<std::size_t>(list);
    const auto i = static_cast<std::size_t>(item);
    const assets::Rect r = lists_[l].items[i].PatternRect(pattern);
    painter_.drawImage(QPoint(at.x, at.y), pictures_[l][i], QRect(r.x, r.y, r.width, r.height));
  }

  // A small magenta diamond in the middle of the cell.
  void Placeholder(tpoint top) override {
    const QPoint centre(top.x, top.y + kHalfCellHeight);
    const QPoint corners[] = {centre + QPoint(0, -6), centre + QPoint(-12, 0),
                              centre + QPoint(0, 6), centre + QPoint(12, 0)};
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(255, 0, 255));
    painter_.drawPolygon(corners, 4);
    painter_.restore();
  }

 private:
  QPainter& painter_;
  QRect clip_;
  std::vector<QPoint> points_;
  const ImageLists& lists_;
  const std::array<std::vector<QImage>, kListCount>& pictures_;
};

// The middle of a cell's diamond, in view pixels at 1:1.
QPointF CellMiddle(const Board& board, CellPos cell) {
  const tpoint top = board.Shape(cell.row, cell.col).top;
  return {double(top.x - board.scrollX), double(top.y + kHalfCellHeight - board.scrollY)};
}

// A gold ring round the shot ball and an arrow into the cell it is shot towards.
void DrawArrow(QPainter& painter, const Board& board, const ShotArrow& arrow) {
  const QPointF from = CellMiddle(board, arrow.from);
  const QPointF to = CellMiddle(board, arrow.to);
  const QLineF shaft(from, to);
  QLineF head(to, from);
  head.setLength(14);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 200, 60), 4, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(from, 26, 13);
  painter.drawLine(shaft);
  for (const double turn : {-30.0, 30.0}) {
    QLineF barb = head;
    barb.setAngle(head.angle() + turn);
    painter.drawLine(barb);
  }
  painter.restore();
}

// A gold diamond round a cell, two screen pixels wide at any zoom.
void DrawOutline(QPainter& painter, const Board& board, CellPos cell) {
  const tpoint* corners = board.Shape(cell.row, cell.col).Corners();
  QPolygonF diamond;
  for (int k = 0; k < 4; ++k) diamond << QPointF(corners[k].x - board.scrollX, corners[k].y - board.scrollY);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(255, 200, 60), 2);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(diamond);
  painter.restore();
}

MouseButton ToMouseButton(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::Left;
  if (button == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Middle;
}

}  // namespace

BoardView::BoardView(Document& document, QWidget* parent) : QWidget(parent), document_(document) {
  setObjectName("DXDraw1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  FitToBoard();
}

void BoardView::SetLists(const ImageLists& lists) {
  lists_ = lists;
  shown_.valid = false;
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    pictures_[list].clear();
    for (const assets::ImageItem& item : lists_[list].items) pictures_[list].push_back(ToQImage(item));
  }
}

void BoardView::FitToBoard() {
  setFixedSize(ZoomedSize());
  move(0, 0);
}

void BoardView::SetZoom(double zoom) {
  zoom_ = zoom;
  setFixedSize(ZoomedSize());
  update();
}

QSize BoardView::BoardSize() const { return {document_.ViewWidth(), document_.ViewHeight()}; }

QSize BoardView::ZoomedSize() const {
  return {static_cast<int>(std::ceil(document_.ViewWidth() * zoom_)),
          static_cast<int>(std::ceil(document_.ViewHeight() * zoom_))};
}

void BoardView::SetOutlined(std::optional<CellPos> cell) {
  if (cell == outlined_) return;
  outlined_ = cell;
  update();
}

void BoardView::ShowPreview(const Board* board, std::optional<ShotArrow> arrow) {
  preview_ = board;
  arrow_ = arrow;
  update();
}

const Board& BoardView::ShownBoard() const { return preview_ ? *preview_ : document_.board; }

bool BoardView::ShownChanged() const {
  const Board& now = ShownBoard();
  const Board& then = shown_.board;
  if (!shown_.valid || now.boardWidth != then.boardWidth || now.boardHeight != then.boardHeight ||
      now.scrollX != then.scrollX || now.scrollY != then.scrollY ||
      now.cells.size() != then.cells.size()) {
    return true;
  }
  if (shown_.animated && document_.animation.animPattern != shown_.animPattern) return true;
  return std::memcmp(now.cells.data(), then.cells.data(), now.cells.size() * sizeof(tcell)) != 0;
}

void BoardView::Tick() {
  if (!isVisible()) return;
  if (ShownChanged()) {
    repaint();
    shown_.valid = true;
    shown_.board = ShownBoard();
    shown_.animated = std::any_of(shown_.board.cells.begin(), shown_.board.cells.end(), [](const tcell& cell) {
      return cell.KindIs(kind::kOther) || cell.KindIs(kind::kObjectBall);
    });
    shown_.animPattern = document_.animation.animPattern;
  }
  document_.animation.Advance();
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  painter.scale(zoom_, zoom_);
  // Below 1:1 a one-pixel line stays one screen pixel wide and pictures are smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
  QPen pen(Qt::white, 1);
  pen.setCosmetic(zoom_ < 1);
  painter.setPen(pen);
  const QRect area = painter.transform().inverted().mapRect(event->rect()).adjusted(-1, -1, 1, 1);
  const Board& board = ShownBoard();
  QtCanvas canvas(painter, area, lists_, pictures_);
  DrawGrid(board, canvas);
  DrawCells(board, lists_, document_.animation.animPattern, canvas);
  if (outlined_ && board.Contains(outlined_->row, outlined_->col)) DrawOutline(painter, board, *outlined_);
  if (arrow_) DrawArrow(painter, board, *arrow_);
}

QPoint BoardView::BoardPixel(const QMouseEvent* event) const {
  return {static_cast<int>(std::floor(event->position().x() / zoom_)),
          static_cast<int>(std::floor(event->position().y() / zoom_))};
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = BoardPixel(event);
  if (onPressed) onPressed(ToMouseButton(event->button()), at.x(), at.y(), event->modifiers());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = BoardPixel(event);
  if (event->buttons() != Qt::NoButton && onDragged) onDragged(at.x(), at.y());
  if (onPointerMoved) onPointerMoved(at);
}

void BoardView::mouseReleaseEvent(QMouseEvent*) {
  if (onReleased) onReleased();
}

void BoardView::leaveEvent(QEvent*) {
  if (onPointerMoved) onPointerMoved(std::nullopt);
}

}  // namespace orb::editor
