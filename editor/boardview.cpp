/*
 * Draws the board into a widget and keeps repainting to what changed. On each tick ShowChanges
 * compares the board with the copy in shown_, repaints the tiles that differ and has MarkShown
 * store the new state. paintEvent copies from frames_, which holds images of the part in sight for
 * the animation patterns, or draws directly through PaintBoard where no image can serve. Outlines,
 * arrow and selections are laid over the result and never enter those images. Mouse events leave
 * through callbacks in board pixels, with the zoom divided out.
 */
#include "editor/boardview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include "editor/painting.h"

namespace orb::editor {
namespace {

// The first QImage merely borrows the item's bytes. Converting it to another format makes a copy
// that owns its pixels, so the result does not depend on the item's buffer. An item without a
// picture gives a null image.
QImage ToQImage(const assets::ImageItem& item) {
  if (!item.HasPicture()) return {};
  const QImage view(item.rgba.data(), item.pictureWidth, item.pictureHeight,
                    item.pictureWidth * 4, QImage::Format_RGBA8888);
  return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Carries out the drawing calls of one PaintBoard. It holds references to the painter and to the
// view's picture stores, so it must not outlive that call, while the pictures it converts or
// scales stay for later paints. The clip and the coordinates it receives are board pixels at 1:1.
class QtCanvas : public Canvas {
 public:
  QtCanvas(QPainter& painter, QRect clip, const ImageLists& lists,
           std::array<std::vector<QImage>, kListCount>& pictures, double zoom,
           std::unordered_map<std::uint64_t, QImage>& scaled)
      : painter_(painter), clip_(clip), lists_(lists), pictures_(pictures), zoom_(zoom), scaled_(scaled) {}

  // Bresenham's walk from `from` towards `to`, which stays unpainted as with move-to/line-to
  // (Qt's own lines leave out whichever end lies further right). Only the pixels inside the
  // repainted area are handed to Qt, drawn with the painter's pen. The walk goes the same way
  // between any two points of the line that lie on whole pixels (its error term comes back to
  // where it started), so only the stretches between such points that reach the area are walked.
  void Line(tpoint from, tpoint to) override {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    // The gcd is the number of equal stretches between whole-pixel points: 44 across and 22 down
    // makes 22 stretches of 2 by 1. It is zero only where both ends coincide, and then there is
    // nothing to draw.
    const int stretches = std::gcd(dx, dy);
    if (stretches == 0) return;
    const QPoint stretch((to.x - from.x) / stretches, (to.y - from.y) / stretches);
    const QPoint start(from.x, from.y);
    auto reaches = [&](int k) {
      return clip_.intersects(QRect(start + k * stretch, start + (k + 1) * stretch).normalized());
    };
    // A straight line meets a rectangle in one unbroken run, so searching from both ends finds all
    // the stretches that matter.
    int first = 0;
    while (first < stretches && !reaches(first)) ++first;
    int last = stretches - 1;
    while (last >= first && !reaches(last)) --last;
    if (first > last) return;
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    QPoint p = start + first * stretch;
    const QPoint end = start + (last + 1) * stretch;
    // The buffer is a member so that its memory is reused from line to line.
    points_.clear();
    while (p != end) {
      if (clip_.contains(p)) points_.push_back(p);
      // Both tests use the error from before the step, so one pass can move diagonally. For 2
      // across and 1 down the error starts at 1: the first pass goes to (1, 1) with error 2, the
      // second to (2, 1) with error 1 again, ready for the next stretch.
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

  // At 1:1 the pattern's part of the picture; at any other zoom a copy of the pattern scaled
  // once (smoothly below 1:1) and drawn at whole view pixels, so that repainting a part of the
  // view draws the very pixels a repaint of the whole view draws there.
  void Picture(int list, int item, int pattern, tpoint at) override {
    const auto l = static_cast<std::size_t>(list);
    const auto i = static_cast<std::size_t>(item);
    const assets::Rect r = lists_[l].items[i].PatternRect(pattern);
    // Tested before the picture is converted or scaled, so pictures out of the repainted area cost
    // next to nothing.
    if (!clip_.intersects(QRect(at.x, at.y, r.width, r.height))) return;
    QImage& picture = pictures_[l][i];
    // Converted at first use and then kept until SetLists replaces the lists.
    if (picture.isNull()) picture = ToQImage(lists_[l].items[i]);
    if (zoom_ == 1) {
      painter_.drawImage(QPoint(at.x, at.y), picture, QRect(r.x, r.y, r.width, r.height));
      return;
    }
    // List, item and pattern get bit ranges of their own, which holds while item and pattern stay
    // below 2^24. The zoom is not part of the key, so PaintBoard has to empty the map when the
    // zoom changes.
    const std::uint64_t key = std::uint64_t{l} << 48 | std::uint64_t{i} << 24 | static_cast<std::uint32_t>(pattern);
    auto found = scaled_.find(key);
    if (found == scaled_.end()) {
      const QImage part = picture.copy(r.x, r.y, r.width, r.height);
      // A side never falls below one pixel: 5 pixels at 0.0625 would round to 0 and give a null
      // image.
      found = scaled_.emplace(key, part.scaled(std::max(1, static_cast<int>(std::lround(r.width * zoom_))),
                                                std::max(1, static_cast<int>(std::lround(r.height * zoom_))),
                                                Qt::IgnoreAspectRatio,
                                                zoom_ < 1 ? Qt::SmoothTransformation : Qt::FastTransformation))
                  .first;
    }
    painter_.drawImage(QPoint(static_cast<int>(std::lround(at.x * zoom_)), static_cast<int>(std::lround(at.y * zoom_))),
                       found->second);
  }

  // A small magenta diamond in the middle of the cell.
  void Placeholder(tpoint top) override {
    // The corners are multiplied by the zoom here because the painter is not scaled while cells
    // are drawn.
    const QPointF centre(top.x, top.y + kHalfCellHeight);
    const QPointF corners[] = {zoom_ * (centre + QPointF(0, -kPlaceholderHalfHeight)),
                               zoom_ * (centre + QPointF(-kPlaceholderHalfWidth, 0)),
                               zoom_ * (centre + QPointF(0, kPlaceholderHalfHeight)),
                               zoom_ * (centre + QPointF(kPlaceholderHalfWidth, 0))};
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
  std::array<std::vector<QImage>, kListCount>& pictures_;
  double zoom_;
  std::unordered_map<std::uint64_t, QImage>& scaled_;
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
  // Runs from the tip back along the shaft. setAngle turns a line about its first point, so both
  // barbs start at the tip, 30 degrees to either side of the shaft.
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

// Joins rectangles into whole tiles of the part of the view in sight, so that a region of
// thousands of pictures stays a few rectangles.
class TileRegion {
 public:
  // The counts round up: a sight 100 pixels wide gets (100 + 31) / 32 = 4 columns, the last
  // reaching past the edge. An empty sight gets no tiles.
  explicit TileRegion(QRect sight)
      : sight_(sight), columns_((sight.width() + kTile - 1) / kTile),
        rows_((sight.height() + kTile - 1) / kTile),
        marked_(static_cast<std::size_t>(std::max(0, columns_ * rows_))) {}

  void Add(QRect area) {
    // Cutting the area to the sight first keeps the tile indexes inside marked_. right() and
    // bottom() name the last pixel within: an area 4 wide starting at 30 ends at 33 and marks
    // columns 0 and 1.
    area = area.intersected(sight_);
    if (area.isEmpty()) return;
    const int firstColumn = (area.left() - sight_.left()) / kTile;
    const int lastColumn = (area.right() - sight_.left()) / kTile;
    for (int row = (area.top() - sight_.top()) / kTile; row <= (area.bottom() - sight_.top()) / kTile; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) marked_[Index(row, column)] = true;
    }
  }

  QRegion Region() const {
    QRegion region;
    for (int row = 0; row < rows_; ++row) {
      // The column advances in the body, since a run of marked tiles is taken in one go and
      // becomes a single rectangle.
      for (int column = 0; column < columns_;) {
        if (!marked_[Index(row, column)]) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < columns_ && marked_[Index(row, column)]) ++column;
        const QRect run(sight_.left() + first * kTile, sight_.top() + row * kTile,
                        (column - first) * kTile, kTile);
        // Tiles on the right and bottom edges can stick out of the sight and are trimmed back to
        // it.
        region += run.intersected(sight_);
      }
    }
    return region;
  }

 private:
  static constexpr int kTile = 32;
  std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * columns_ + column); }
  QRect sight_;
  int columns_;
  int rows_;
  std::vector<bool> marked_;
};
// The outline of the cells of `rect` that lie on the board.
void DrawRectOutline(QPainter& painter, const Board& board, CellRect rect, Qt::PenStyle style) {
  // After clipping, nothing may be left, and the corner cells looked up below exist only where
  // something is.
  rect = ClippedTo(board, rect);
  if (rect.rows == 0 || rect.cols == 0) return;
  const int lastRow = rect.row + rect.rows - 1;
  const int lastCol = rect.col + rect.cols - 1;
  const auto point = [&board](tpoint p) { return QPointF(p.x - board.scrollX, p.y - board.scrollY); };
  // Rows run towards the right corner and columns towards the left one, so the last row's first
  // cell gives the right corner and the first row's last cell the left.
  const QPointF corners[] = {point(board.Shape(rect.row, rect.col).top), point(board.Shape(lastRow, rect.col).right),
                             point(board.Shape(lastRow, lastCol).bottom), point(board.Shape(rect.row, lastCol).left)};
  painter.save();
  QPen pen(QColor(255, 230, 80), 2, style);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(corners, 4);
  painter.restore();
}

// Any button but the left and right ones counts as the middle one.
MouseButton ToMouseButton(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::Left;
  if (button == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Middle;
}

}  // namespace

BoardView::BoardView(Document& document, QWidget* parent) : QWidget(parent), document_(document) {
  setObjectName("BoardView");
  // Tells Qt not to clear the background first, which holds because each paint covers its whole
  // region, black included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only with a button held, and onPointerMoved needs the
  // others too.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  FitToBoard();
}

// Everything made from the old pictures has to go: frames, scaled copies and converted images.
// Each item gets a null image as a slot for its later conversion, and clearing shown_.valid makes
// the next ShowChanges repaint the whole view.
void BoardView::SetLists(ImageLists lists) {
  lists_ = std::move(lists);
  shown_.valid = false;
  frames_ = {};
  scaled_.clear();
  for (std::size_t list = 0; list < lists_.size(); ++list) pictures_[list].assign(lists_[list].items.size(), QImage());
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
  // Rounded up so that a broken last pixel still has room: 101 pixels at 0.5 take 51.
  return {static_cast<int>(std::ceil(document_.ViewWidth() * zoom_)),
          static_cast<int>(std::ceil(document_.ViewHeight() * zoom_))};
}

void BoardView::SetOutlined(std::optional<CellPos> cell) {
  if (cell == outlined_) return;
  // Both the cell losing the outline and the one gaining it are repainted. Either may lie off the
  // board on show, as a preview can differ in size from the document's board.
  for (const std::optional<CellPos>& changed : {outlined_, cell}) {
    const Board& board = ShownBoard();
    if (!changed || !board.Contains(changed->row, changed->col)) continue;
    const tcellshape& shape = board.Shape(changed->row, changed->col);
    update(ToZoomed({shape.left.x - board.scrollX, shape.top.y - board.scrollY,
                     shape.right.x - shape.left.x + 1, shape.bottom.y - shape.top.y + 1}));
  }
  outlined_ = cell;
}

// Only the pointer is kept, so the caller's board must live until another call replaces it. Null
// brings back the document's board.
void BoardView::ShowPreview(const Board* board, std::optional<ShotArrow> arrow) {
  preview_ = board;
  arrow_ = arrow;
  update();
}

void BoardView::ShowSelection(std::optional<CellRect> selection, std::optional<CellRect> floating) {
  if (selection == selection_ && floating == floating_) return;
  selection_ = selection;
  floating_ = floating;
  update();
}

const Board& BoardView::ShownBoard() const { return preview_ ? *preview_ : document_.board; }

QRect BoardView::ToZoomed(const ViewRect& area) const {
  if (area.Empty()) return {};
  // Rounds outwards and adds two pixels for line width and smoothing: at 0.5 an area from 11 to 21
  // becomes 3 to 13.
  const int left = static_cast<int>(std::floor(area.left * zoom_)) - 2;
  const int top = static_cast<int>(std::floor(area.top * zoom_)) - 2;
  const int right = static_cast<int>(std::ceil((area.left + area.width) * zoom_)) + 2;
  const int bottom = static_cast<int>(std::ceil((area.top + area.height) * zoom_)) + 2;
  return {left, top, right - left, bottom - top};
}

QRegion BoardView::ChangedArea() const {
  const Board& now = ShownBoard();
  const Board& then = shown_.board;
  // With another zoom, size or scroll position the cells may sit elsewhere, so comparing them one
  // by one would say nothing and the whole view is repainted.
  if (!shown_.valid || shown_.zoom != zoom_ || now.boardWidth != then.boardWidth ||
      now.boardHeight != then.boardHeight || now.scrollX != then.scrollX ||
      now.scrollY != then.scrollY || now.cells.size() != then.cells.size()) {
    return rect();
  }
  return CellsArea(then, now, shown_.animated && document_.animation.animPattern != shown_.animPattern);
}

QRegion BoardView::CellsArea(const Board& then, const Board& now, bool animationMoved) const {
  // One comparison of the whole array settles the common case of no change. Both boards must have
  // the same sizes, which ChangedArea and FollowBoard check before they call.
  const bool cellsChanged =
      std::memcmp(now.cells.data(), then.cells.data(), now.cells.size() * sizeof(tcell)) != 0;
  if (!animationMoved && !cellsChanged) return {};
  TileRegion changed(visibleRegion().boundingRect());
  for (int row = 0; row < now.boardWidth; ++row) {
    for (int col = 0; col < now.boardHeight; ++col) {
      const tcell& cell = now.Cell(row, col);
      if (cellsChanged && std::memcmp(&cell, &then.Cell(row, col), sizeof(tcell)) != 0) {
        // The old picture may cover pixels the new one does not, so the areas of both contents are
        // repainted.
        changed.Add(ToZoomed(CellArea(then, lists_, row, col)));
        changed.Add(ToZoomed(CellArea(now, lists_, row, col)));
      } else if (animationMoved && ShowsAnimation(cell)) {
        changed.Add(ToZoomed(CellArea(now, lists_, row, col)));
      }
    }
  }
  return changed.Region();
}

void BoardView::MarkShown() {
  shown_.valid = true;
  shown_.board = ShownBoard();
  // Remembered so that a moving animation counts as a change only where the board shows something
  // animated.
  shown_.animated = std::any_of(shown_.board.cells.begin(), shown_.board.cells.end(), ShowsAnimation);
  shown_.animPattern = document_.animation.animPattern;
  shown_.zoom = zoom_;
}

bool BoardView::StillShown() const {
  const Board& now = ShownBoard();
  // The cell counts are compared before the bytes, so memcmp never reads past the shorter array.
  return shown_.valid && shown_.zoom == zoom_ && now.boardWidth == shown_.board.boardWidth &&
         now.boardHeight == shown_.board.boardHeight && now.scrollX == shown_.board.scrollX &&
         now.scrollY == shown_.board.scrollY &&
         !(shown_.animated && document_.animation.animPattern != shown_.animPattern) &&
         now.cells.size() == shown_.board.cells.size() &&
         std::memcmp(now.cells.data(), shown_.board.cells.data(), now.cells.size() * sizeof(tcell)) == 0;
}

void BoardView::ShowChanges() {
  if (StillShown()) return;
  const QRegion changed = ChangedArea();
  if (!changed.isEmpty()) {
    // repaint runs paintEvent before it returns, so the flag is up exactly while that paint lasts
    // and tells it apart from repaints Qt asks for.
    showingChanges_ = true;
    repaint(changed);
    showingChanges_ = false;
  }
  MarkShown();
}

void BoardView::Tick() {
  // A hidden view neither repaints nor moves the animation on. Otherwise the present pattern is
  // shown first and advanced afterwards.
  if (!isVisible()) return;
  ShowChanges();
  document_.animation.Advance();
}

void BoardView::PaintBoard(QPainter& painter, const QRegion& region, int pattern) {
  painter.save();
  const QTransform placing = painter.transform();
  // Fills the bounding rectangle, gaps included. The clip, set by Qt for a paint event and by
  // ShowFrame for an image, protects pixels outside the region.
  painter.fillRect(region.boundingRect(), Qt::black);
  painter.scale(zoom_, zoom_);
  // Below 1:1 a one-pixel line stays one screen pixel wide and pictures are smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
  QPen pen(Qt::white, 1);
  pen.setCosmetic(zoom_ < 1);
  painter.setPen(pen);
  // The repainted area in board pixels, one wider on each side so that rounding drops nothing at
  // its edge.
  const QRect area = QTransform::fromScale(zoom_, zoom_).inverted().mapRect(region.boundingRect()).adjusted(-1, -1, 1, 1);
  const Board& board = ShownBoard();
  // The scaled copies serve a single zoom and are thrown away at the first paint with another.
  if (scaledZoom_ != zoom_) {
    scaled_.clear();
    scaledZoom_ = zoom_;
  }
  QtCanvas canvas(painter, area, lists_, pictures_, zoom_, scaled_);
  DrawGrid(board, canvas);
  // The cells' pictures and placeholders are placed in view pixels by the canvas itself.
  painter.setTransform(placing);
  DrawCells(board, lists_, pattern, canvas);
  painter.restore();
}

// Drawn over the finished board on each paint, so moving an outline or a selection leaves the
// stored frames valid. The coordinates are board pixels, hence the scale.
void BoardView::PaintMarks(QPainter& painter, const Board& board) {
  painter.save();
  painter.scale(zoom_, zoom_);
  if (outlined_ && board.Contains(outlined_->row, outlined_->col)) DrawOutline(painter, board, *outlined_);
  if (arrow_) DrawArrow(painter, board, *arrow_);
  if (selection_) DrawRectOutline(painter, board, *selection_, Qt::DashLine);
  if (floating_) DrawRectOutline(painter, board, *floating_, Qt::SolidLine);
  painter.restore();
}

// Brings the stored frames into line with the board on show. Another sight, zoom, size or scroll
// position discards every image. Changed cells are only added to each image's unpainted region,
// and each image catches up when its pattern is next needed.
void BoardView::FollowBoard(QRect sight) {
  const Board& now = ShownBoard();
  const Board& then = frames_.board;
  if (frames_.sight != sight || frames_.zoom != zoom_ || now.boardWidth != then.boardWidth ||
      now.boardHeight != then.boardHeight || now.scrollX != then.scrollX || now.scrollY != then.scrollY ||
      now.cells.size() != then.cells.size()) {
    frames_ = {sight, zoom_, now, std::any_of(now.cells.begin(), now.cells.end(), ShowsAnimation), {}, {}};
    return;
  }
  // Animation is left out because each image belongs to one pattern and does not age when the
  // pattern moves on.
  const QRegion changed = CellsArea(then, now, false);
  if (changed.isEmpty()) return;
  for (QRegion& unpainted : frames_.unpainted) unpainted += changed;
  // Comes after CellsArea because `then` refers to this very board, and copying sooner would
  // compare the new board with itself.
  frames_.board = now;
  frames_.animated = std::any_of(now.cells.begin(), now.cells.end(), ShowsAnimation);
}

bool BoardView::ShowFrame(QPainter& painter, const QRegion& region, int pattern) {
  const QRect sight = visibleRegion().boundingRect();
  // The images cover just the part in sight, so a region reaching beyond it is left to PaintBoard.
  if (!sight.contains(region.boundingRect())) return false;
  FollowBoard(sight);
  // Without animated cells every pattern looks the same, and one image serves them all.
  const auto index = static_cast<std::size_t>(frames_.animated ? pattern : 0);
  if (index >= frames_.images.size()) {
    frames_.images.resize(index + 1);
    frames_.unpainted.resize(index + 1);
  }
  QImage& image = frames_.images[index];
  if (image.isNull()) {
    const auto kept = std::count_if(frames_.images.begin(), frames_.images.end(), [](const QImage& i) { return !i.isNull(); });
    // Counts the images already there plus this one at 4 bytes a pixel: a sight of 1000 x 500
    // takes 2,000,000 bytes each. Over the budget the pattern is drawn directly, while the images
    // already made stay in use.
    if ((kept + 1) * qsizetype{sight.width()} * sight.height() * 4 > kFrameBudget) return false;
    image = QImage(sight.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so all of it must be painted before anything is copied
    // out.
    frames_.unpainted[index] = sight;
  }
  if (!frames_.unpainted[index].isEmpty()) {
    QPainter framePainter(&image);
    // Moves the sight's corner to the image's origin, so that PaintBoard can go on using view
    // coordinates. The clip is set afterwards because it is given in those coordinates too.
    framePainter.translate(-sight.topLeft());
    framePainter.setClipRegion(frames_.unpainted[index]);
    PaintBoard(framePainter, frames_.unpainted[index], pattern);
    frames_.unpainted[index] = {};
  }
  for (const QRect& part : region) painter.drawImage(part.topLeft(), image, part.translated(-sight.topLeft()));
  return true;
}

// Paints without the stored frames, so the image shows the board and its marks as they stand now.
// Only the converted and scaled pictures are shared with normal painting.
QImage BoardView::PaintedAfresh(QRect area) {
  QImage image(area.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.translate(-area.topLeft());
  PaintBoard(painter, area, document_.animation.animPattern);
  PaintMarks(painter, ShownBoard());
  return image;
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int pattern = document_.animation.animPattern;
  // ShowFrame draws nothing before it returns false, so PaintBoard starts on an untouched region.
  if (!ShowFrame(painter, event->region(), pattern)) PaintBoard(painter, event->region(), pattern);
  const Board& board = ShownBoard();
  PaintMarks(painter, board);
  // A repaint of Qt's own (exposed, scrolled, asked for with update) may have shown cells that
  // differ from both what ShowChanges showed and what it will compare with next: the next
  // tick repaints the whole view.
  if (!showingChanges_ && shown_.valid &&
      (board.cells.size() != shown_.board.cells.size() ||
       std::memcmp(board.cells.data(), shown_.board.cells.data(), board.cells.size() * sizeof(tcell)) != 0)) {
    shown_.valid = false;
  }
}

QPoint BoardView::BoardPixel(const QMouseEvent* event) const {
  // Rounds down rather than towards zero: during a drag past the left edge, -0.5 becomes -1 and is
  // not mistaken for pixel 0.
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
  // No position at all tells the listener that the pointer is off the view.
  if (onPointerMoved) onPointerMoved(std::nullopt);
}

}  // namespace orb::editor
