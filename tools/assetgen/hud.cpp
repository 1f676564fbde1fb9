/*
 * Draws the pictures around and above the board: corner panels, digits, selection frames, mouse
 * pointers and the marks laid on cells. Each function paints into a fresh image and keeps nothing
 * between calls. Most sizes and positions come from the layout constants, so the wells on a panel
 * follow the digits when those move. Still pictures are returned as they are; digits, marble dots
 * and pulsing marks are collected as a row of patterns and joined by Strip. Most gold line work is
 * painted twice, first wide and dark and then narrower and bright, which leaves a dark outline.
 */
#include "tools/assetgen/hud.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assetgen/board.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/marbles.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

// A corner plate: a dark glass panel with a gold rim, rounded on its inner corner.
void Plate(QPainter& p, QSize size, Qt::Corner open) {
  const QRectF box(0, 0, size.width(), size.height());
  QPainterPath shape;
  shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  // Square off the corner that touches the screen's corner.
  QRectF square(0, 0, size.width() / 2.0, size.height() / 2.0);
  // The square begins in the top left quarter, which already suits Qt::TopLeftCorner; the other
  // corners move it right, down or both.
  if (open == Qt::TopRightCorner || open == Qt::BottomRightCorner) square.moveLeft(size.width() / 2.0);
  if (open == Qt::BottomLeftCorner || open == Qt::BottomRightCorner) square.moveTop(size.height() / 2.0);
  // The square overlaps the rounded panel nearly everywhere, and the default odd-even rule would
  // cut that overlap out as a hole. Winding fill keeps it, and simplified() then merges both
  // shapes into one outline.
  shape.addRect(square);
  shape.setFillRule(Qt::WindingFill);
  shape = shape.simplified();
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient rim(box.topLeft(), box.bottomRight());
  rim.setColorAt(0, colours::kGoldLight);
  rim.setColorAt(1, colours::kGoldDark);
  p.setBrush(rim);
  p.drawPath(shape);
  QLinearGradient body(0, 0, 0, size.height());
  body.setColorAt(0, colours::kPanelTop);
  body.setColorAt(1, colours::kPanelBottom);
  p.setBrush(body);
  QTransform shrink;
  shrink.translate(box.center().x(), box.center().y());
  // Scaling about the centre takes 5 pixels off the width and the height, so about 2.5 pixels of
  // the gold painted before stay visible on each side as the rim.
  shrink.scale((box.width() - 5) / box.width(), (box.height() - 5) / box.height());
  shrink.translate(-box.center().x(), -box.center().y());
  p.drawPath(shrink.map(shape));
  p.restore();
}

// Centred on the origin and pointing along +x, so callers turn it with the painter. Arrow(42, 20,
// 8) has its tip at x = 21, a head 32 wide that starts at x = 1, and a shaft 8 wide back to x =
// -21.
QPainterPath Arrow(double length, double head, double shaft) {
  QPainterPath path;
  path.moveTo(length / 2, 0);
  path.lineTo(length / 2 - head, -head * 0.8);
  path.lineTo(length / 2 - head, -shaft / 2);
  path.lineTo(-length / 2, -shaft / 2);
  path.lineTo(-length / 2, shaft / 2);
  path.lineTo(length / 2 - head, shaft / 2);
  path.lineTo(length / 2 - head, head * 0.8);
  path.closeSubpath();
  return path;
}

}  // namespace

// Serves three panels. `clock` picks the timer; otherwise a size taller than kPad means the lower
// panel with the steps, and anything else the level panel. That choice sets the square corner and
// which digits the well must fit.
QImage CornerPiece(const QString& label, QSize size, bool clock) {
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  const bool bottom = size.height() > layout::kPad.height();
  const Qt::Corner open = clock ? Qt::TopRightCorner : (bottom ? Qt::BottomLeftCorner : Qt::TopLeftCorner);
  Plate(p, size, open);
  ShadowText(p, QRectF(0, bottom ? 8 : 6, size.width(), 18), Qt::AlignCenter, label, Sans(12),
             colours::kGoldLight);
  // The well under the digits the game draws.
  const double top = clock ? layout::kClockDigitY : (bottom ? layout::kStepsDigitY - layout::kStepsPad.y() : layout::kLevelDigitY);
  const double height = clock ? layout::kTimer.height() : layout::kNum2.height();
  // The clock's digit positions have the panel's own origin, kTpad, taken off to become positions
  // inside this picture; the row of the steps is treated likewise with kStepsPad.
  const double left = clock ? layout::kClockMinuteX[0] - layout::kTpad.x() : layout::kHudDigitX[0];
  const double right = clock ? layout::kClockSecondX[1] - layout::kTpad.x() + layout::kTimer.width()
                             : layout::kHudDigitX[2] + layout::kNum2.width();
  // Three pixels of margin on every side of the digits.
  Well(p, QRectF(left - 3, top - 3, right - left + 6, height + 6), 4);
  return image;
}

QImage MenuPiece() {
  const QSize size = layout::kLowerPad;
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  Plate(p, size, Qt::BottomRightCorner);
  // A round gold button with three bars.
  const QPointF c(size.width() / 2.0, 28);
  // The gradient's centre sits up and left of the button's, which makes the blue knob look domed
  // and lit from there.
  QRadialGradient knob(c.x() - 6, c.y() - 8, 24);
  knob.setColorAt(0, QColor(70, 150, 230));
  knob.setColorAt(1, QColor(6, 40, 96));
  p.setPen(QPen(colours::kGold, 2.5));
  p.setBrush(knob);
  p.drawEllipse(c, 19, 19);
  p.setPen(QPen(colours::kGoldLight, 3.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(c.x() - 9, c.y() + i * 7), QPointF(c.x() + 9, c.y() + i * 7));
  ShadowText(p, QRectF(0, 48, size.width(), 18), Qt::AlignCenter, "MENU", Sans(12), colours::kGoldLight);
  return image;
}

// Draws one cell for each character, 0 to 9 in order, so a digit's value is its place in the
// strip. A count of 11 adds a colon as cell 10.
static QImage DigitStrip(QSize cell, int count, const QFont& font, double outline) {
  std::vector<QImage> digits;
  for (int d = 0; d < count; ++d) {
    QImage image = NewImage(cell.width(), cell.height());
    QPainter p(&image);
    Prepare(p);
    // The outline's pen is twice `outline` wide and half of it falls outside the glyph, so the box
    // is inset by nearly that much: 1.35 pixels for an outline of 1.5.
    const double pad = outline * 0.9;
    const QString text = d < 10 ? QString::number(d) : QString(":");
    QRectF box(pad, pad, cell.width() - 2 * pad, cell.height() - 2 * pad);
    // The colon gets a box of its own, 3.2 pixels wide and centred both ways, instead of the full
    // cell the digits have.
    if (d == 10) box = QRectF(cell.width() / 2.0 - 1.6, cell.height() * 0.22, 3.2, cell.height() * 0.56);
    // A 1 is a narrow figure: taking 18 % off each side leaves it 64 % of the width the other
    // digits get.
    if (d == 1) box.adjust(box.width() * 0.18, 0, -box.width() * 0.18, 0);
    const QPainterPath path = FittedText(text, font, box);
    p.setPen(QPen(QColor(10, 8, 4), outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    QLinearGradient fill(0, box.top(), 0, box.bottom());
    fill.setColorAt(0, colours::kGoldLight);
    fill.setColorAt(0.5, colours::kGold);
    fill.setColorAt(1, QColor(220, 150, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Filling after the outline covers the half of the stroke that lies inside the glyph, so the
    // digit keeps its full weight.
    p.drawPath(path);
    digits.push_back(image);
  }
  return Strip(digits);
}

QImage Num2Strip() { return DigitStrip(layout::kNum2, 10, Sans(40), 1.5); }

QImage TimerStrip() { return DigitStrip(layout::kTimer, 11, Sans(30), 0.9); }

QImage HotButton() {
  const QSize size = layout::kHotButton;
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  // A gold gem pointing right at the button.
  const double cy = size.height() / 2.0;
  QPainterPath gem;
  gem.moveTo(2, cy - 11);
  gem.lineTo(size.width() - 2, cy);
  gem.lineTo(2, cy + 11);
  // This point cuts a notch five pixels deep into the tail.
  gem.lineTo(7, cy);
  gem.closeSubpath();
  p.setPen(QPen(QColor(60, 34, 6), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient fill(0, cy - 11, 0, cy + 11);
  fill.setColorAt(0, colours::kGoldLight);
  fill.setColorAt(0.5, colours::kGold);
  fill.setColorAt(1, colours::kGoldDark);
  p.setBrush(fill);
  p.drawPath(gem);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 230));
  p.drawPolygon(QPolygonF({QPointF(6, cy - 6.5), QPointF(15, cy - 1.5), QPointF(8.5, cy - 1)}));
  return image;
}

QImage HotBtn2() {
  const QSize size = layout::kHotBtn2;
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  const QPointF c((size.width()) / 2.0, (size.height()) / 2.0);
  p.setBrush(Qt::NoBrush);
  // Both rings follow the same circle, 5 and 2.5 wide, so 1.25 pixels of dark show on either side
  // of the gold.
  p.setPen(QPen(QColor(60, 34, 6), 5));
  p.drawEllipse(c, 16.5, 16.5);
  p.setPen(QPen(colours::kGoldLight, 2.5));
  p.drawEllipse(c, 16.5, 16.5);
  Sparkle(p, QPointF(c.x() + 12, c.y() - 12), 6, QColor(255, 255, 230));
  return image;
}

static QImage GoldFrame(QSize size, double radius) {
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  // Inset by 2 because the dark pen is 4 wide: its outer half then ends exactly at the picture's
  // edge. The gold pen of 2.2 leaves 0.9 of dark on each side.
  const QRectF box(2, 2, size.width() - 4, size.height() - 4);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(60, 34, 6), 4));
  p.drawRoundedRect(box, radius, radius);
  QLinearGradient rim(box.topLeft(), box.bottomRight());
  rim.setColorAt(0, QColor(255, 246, 200));
  rim.setColorAt(1, colours::kGold);
  p.setPen(QPen(QBrush(rim), 2.2));
  p.drawRoundedRect(box, radius, radius);
  Sparkle(p, QPointF(box.left() + 5, box.top() + 5), 6, QColor(255, 255, 230));
  Sparkle(p, QPointF(box.right() - 5, box.bottom() - 5), 5, colours::kGoldLight);
  return image;
}

QImage HotSel() { return GoldFrame(QSize(layout::kTileSize, layout::kTileSize), 9); }

QImage PointSel() {
  QImage image = NewImage(layout::kTileSize, layout::kTileSize);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(3, 3, layout::kTileSize - 6, layout::kTileSize - 6);
  p.setBrush(Qt::NoBrush);
  // Qt measures dashes in pen widths, so changing 1.6 changes the length of the dashes too.
  p.setPen(QPen(QColor(200, 235, 255), 1.6, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawRoundedRect(box, 8, 8);
  return image;
}

QImage BallDotStrip() {
  std::vector<QImage> patterns;
  for (int k = 0; k < kMarbleColours; ++k) {
    // Pattern k shows colour k of MarbleColours(), so the strip follows the order of that table.
    patterns.push_back(RenderMarble(layout::kBallDot, MarbleColours()[static_cast<std::size_t>(k)].colour, -1));
  }
  return Strip(patterns);
}

QImage HotLoadSave() { return GoldFrame(layout::kHotLoadSave, 10); }

// The tip lies at (0.5, 0.5), the middle of the top left pixel. Pointer and PointerGo share this
// shape, so switching between them does not move the tip.
static QPainterPath ArrowPointer() {
  QPainterPath arrow;
  arrow.moveTo(0.5, 0.5);
  arrow.lineTo(0.5, 22);
  arrow.lineTo(6, 17);
  arrow.lineTo(10.5, 26.5);
  arrow.lineTo(14.5, 24.5);
  arrow.lineTo(10, 15.5);
  arrow.lineTo(17.5, 15.5);
  arrow.closeSubpath();
  return arrow;
}

static void DrawPointerShape(QPainter& p, const QPainterPath& shape) {
  QLinearGradient fill(0, 0, 16, 24);
  fill.setColorAt(0, QColor(255, 250, 228));
  fill.setColorAt(1, colours::kGold);
  p.setPen(QPen(QColor(8, 12, 30), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(shape);
}

QImage Pointer() {
  QImage image = NewImage(layout::kCursor.width(), layout::kCursor.height());
  QPainter p(&image);
  Prepare(p);
  DrawPointerShape(p, ArrowPointer());
  return image;
}

QImage PointerHand() {
  QImage image = NewImage(layout::kCursor.width(), layout::kCursor.height());
  QPainter p(&image);
  Prepare(p);
  // A hand with its index finger raised, leaning left; the fingertip is the top-left pixel.
  QPainterPath hand;
  // The parts overlap, and winding fill counts the overlaps as inside. simplified() further down
  // then drops the inner outlines, so that the pen draws only round the whole hand.
  hand.setFillRule(Qt::WindingFill);
  hand.addRoundedRect(QRectF(-3, -1, 6, 17), 3, 3);        // index finger
  hand.addRoundedRect(QRectF(-4, 9, 17, 15), 4.5, 4.5);    // palm with the folded fingers
  hand.addEllipse(QRectF(2.5, 7.5, 5, 5));                 // knuckles
  hand.addEllipse(QRectF(7, 8, 5, 5));
  hand.addRoundedRect(QRectF(-9, 12, 8, 5), 2.5, 2.5);     // thumb
  QTransform t;
  t.translate(2, 1.2);
  // The hand is turned about its own origin first and moved afterwards. That origin is one unit
  // below the fingertip, so the tip stays near the corner, at about (1.6, 0.3), while the wrist
  // swings to the right.
  t.rotate(-24);
  DrawPointerShape(p, t.map(hand.simplified()));
  p.setPen(QPen(QColor(130, 86, 24), 1));
  p.drawLine(t.map(QPointF(3.2, 12)), t.map(QPointF(3.2, 16.5)));
  p.drawLine(t.map(QPointF(7.6, 12.5)), t.map(QPointF(7.6, 16.5)));
  p.setPen(Qt::NoPen);
  p.setBrush(colours::kGoldDark);
  p.drawPolygon(t.map(QPolygonF(QRectF(-3.5, 23, 16, 4))));  // cuff
  return image;
}

QImage PointerGo() {
  QImage image = NewImage(layout::kCursor.width(), layout::kCursor.height());
  QPainter p(&image);
  Prepare(p);
  DrawPointerShape(p, ArrowPointer());
  // A green "go" badge with a play triangle.
  const QPointF c(23, 22);
  p.setPen(QPen(QColor(8, 12, 30), 1.4));
  QRadialGradient badge(c.x() - 2, c.y() - 3, 9);
  badge.setColorAt(0, QColor(150, 250, 150));
  badge.setColorAt(1, QColor(20, 140, 60));
  p.setBrush(badge);
  p.drawEllipse(c, 7.5, 7.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 240));
  // The triangle reaches further right than left so that its centre of mass falls within 0.2
  // pixels of the badge's centre.
  p.drawPolygon(QPolygonF({QPointF(c.x() - 2.5, c.y() - 4), QPointF(c.x() + 4.5, c.y()), QPointF(c.x() - 2.5, c.y() + 4)}));
  return image;
}

QImage ShotMarkStrip(int code) {
  // Screen directions of travel of the four codes.
  static const QPointF kDirection[4] = {{46, -21}, {-46, 21}, {46, 21}, {-46, -21}};
  // `code` must be 32 to 35, as it indexes the table directly.
  const QPointF d = kDirection[code - 32];
  std::vector<QImage> patterns;
  for (int i = 0; i < kMarkPatterns; ++i) {
    const double phase = i / 10.0;  // 0 and 1 meet: patterns 1..10 loop smoothly
    const double pulse = 0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi);
    QImage image = NewImage(layout::kCellWidth, layout::kCellHeight);
    QPainter p(&image);
    Prepare(p);
    // 32.9 / 72 is nearly the cell's own 21 / 46, so the smaller diamond keeps its edges parallel
    // to the cell's.
    const QPolygonF cell = Diamond(10, 5, 72, 32.9);
    p.setPen(QPen(QColor(6, 20, 40), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(cell);
    p.setPen(QPen(QColor::fromRgbF(0.55 + 0.45 * pulse, 0.85 + 0.1 * pulse, 1.0), 2.2,
                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(cell);
    // The arrow lies flat on the floor: squash it like the diamond and slide it along.
    p.translate(46, 21);
    // The painter applies the last call first: the arrow is slid, turned, squashed and then moved
    // to the cell's centre. Squashing after the turn is what makes it lie on the floor in every
    // direction.
    p.scale(1.0, 21.0 / 46.0);
    const double along = -4 + 8 * phase;
    // The direction is measured on the unsquashed floor, so y is stretched back first: (46, -21)
    // becomes (46, -46), or -45 degrees, and the scale above brings it back to the cell's slope.
    const double a = std::atan2(d.y() * 46.0 / 21.0, d.x()) * 180 / std::numbers::pi;
    p.rotate(a);
    // Coming after the rotation, this shift runs along the arrow's own axis, from -4 at phase 0 to
    // 4 at phase 1.
    p.translate(along, 0);
    const QPainterPath arrow = Arrow(42, 20, 8);
    p.setPen(QPen(QColor(30, 18, 2), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
    QLinearGradient fill(-20, 0, 20, 0);
    fill.setColorAt(0, colours::kGoldDark);
    fill.setColorAt(1, QColor::fromRgbF(1.0, 0.88 + 0.1 * pulse, 0.42 + 0.22 * pulse));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(arrow);
    patterns.push_back(image);
  }
  return Strip(patterns);
}

namespace {

// A ring round a cell's diamond in kMarkPatterns patterns, pulsing between two colours, over a
// dark outline so that it shows on any ground.
QImage RingStrip(QColor from, QColor to, double width) {
  std::vector<QImage> patterns;
  for (int i = 0; i < kMarkPatterns; ++i) {
    // Starts at 0, which gives `from`, and reaches 1 at pattern 5, which gives `to`; pattern 10 is
    // back at `from`.
    const double pulse = 0.5 - 0.5 * std::cos(i / 10.0 * 2 * std::numbers::pi);
    QImage image = NewImage(layout::kCellWidth, layout::kCellHeight);
    QPainter p(&image);
    Prepare(p);
    const QPolygonF cell = Diamond(3, 2, 86, 38);
    p.setBrush(Qt::NoBrush);
    // Two pixels wider than the coloured line drawn over it, so one dark pixel shows on each side.
    p.setPen(QPen(QColor(40, 22, 2), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(cell);
    const QColor colour = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * pulse,
                                           from.greenF() + (to.greenF() - from.greenF()) * pulse,
                                           from.blueF() + (to.blueF() - from.blueF()) * pulse);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(cell);
    patterns.push_back(image);
  }
  return Strip(patterns);
}

}  // namespace

QImage HintRingStrip() { return RingStrip(QColor::fromRgbF(1.0, 0.75, 0.3), QColor::fromRgbF(1.0, 0.95, 0.8), 3); }

QImage FocusRingStrip() { return RingStrip(QColor(90, 220, 255), QColor(255, 255, 255), 4); }

QImage SolvedMark() {
  QImage image = NewImage(16, 16);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(QColor(40, 22, 2), 1.2));
  QRadialGradient fill(QPointF(5.5, 5), 11);
  fill.setColorAt(0, colours::kGoldLight);
  fill.setColorAt(1, colours::kGold);
  p.setBrush(fill);
  // The circle spans 0.8 to 15.2, and half of the 1.2 pen adds 0.6, so the outline just fits the
  // 16-pixel picture.
  p.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));
  QPainterPath tick;
  tick.moveTo(4.2, 8.2);
  tick.lineTo(7, 11);
  tick.lineTo(11.8, 5);
  // Without this the gradient brush would fill the open tick as a triangle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 22, 2), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return image;
}

QImage InProgressMark() {
  QImage image = NewImage(16, 16);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(QColor(2, 22, 40), 1.2));
  p.setBrush(QColor(90, 220, 255));
  p.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));
  // A play sign: the level waits to be played on.
  QPolygonF play;
  // The corners' mean is (8, 8), so the sign sits exactly in the middle of the mark.
  play << QPointF(6, 4.2) << QPointF(12, 8) << QPointF(6, 11.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(2, 22, 40));
  p.drawPolygon(play);
  return image;
}

}  // namespace assetgen
