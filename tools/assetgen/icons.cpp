/*
 * Draws both icons from fractions of the asked size, so one routine serves 16 as well as 256
 * pixels. GameIcon and EditorIcon paint IconGround first and then the diamonds over it; the order
 * of the calls is the stacking, since later shapes cover earlier ones.
 */
#include "tools/assetgen/icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "tools/assetgen/marbles.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// A rounded night-blue square with a gold rim, the ground of both icons.
void IconGround(QPainter& p, double size) {
  const QRectF box(size * 0.03, size * 0.03, size * 0.94, size * 0.94);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, colours::kPanelTop);
  fill.setColorAt(1, colours::kNightDeep);
  // The rim is 8 px wide at size 256; at 16 the quotient 0.5 is raised to 1 so that the line
  // doesn't fade.
  p.setPen(QPen(colours::kGold, std::max(1.0, size / 32.0)));
  p.setBrush(fill);
  p.drawRoundedRect(box, size * 0.18, size * 0.18);
}

// A board cell's diamond (twice as wide as high) centred at (x, y).
QPainterPath Diamond(double x, double y, double width) {
  QPainterPath path;
  path.moveTo(x - width / 2, y);
  path.lineTo(x, y - width / 4);
  path.lineTo(x + width / 2, y);
  path.lineTo(x, y + width / 4);
  path.closeSubpath();
  return path;
}

}  // namespace

QImage GameIcon(int size) {
  QImage image = NewImage(size, size);
  QPainter p(&image);
  Prepare(p);
  const double s = size;
  IconGround(p, s);
  p.setPen(QPen(colours::kGoldDark, std::max(1.0, s / 64.0)));
  p.setBrush(colours::kSky.darker(150));
  p.drawPath(Diamond(s * 0.5, s * 0.70, s * 0.80));
  const int diameter = static_cast<int>(s * 0.56);
  // The marble's lowest point is at 0.64, inside the tile's 0.50 to 0.90, so it seems to stand on
  // it. Symbol -1 leaves the glass unmarked.
  p.drawImage(QPointF(s * 0.5 - diameter / 2.0, s * 0.64 - diameter), RenderMarble(diameter, QColor(214, 48, 60), -1));
  return image;
}

QImage EditorIcon(int size) {
  QImage image = NewImage(size, size);
  QPainter p(&image);
  Prepare(p);
  const double s = size;
  IconGround(p, s);
  const double cell = s * 0.26;  // the grid spans 0.78 of the icon's width
  p.setPen(QPen(colours::kSky, std::max(1.0, s / 48.0)));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Half a cell sideways and a quarter down per step makes neighbours share edges; at size
      // 100, row 0 and column 2 land at (76, 50).
      const double x = s * 0.5 + (col - row) * cell / 2;
      const double y = s * 0.5 + (col + row - 2) * cell / 4;
      const bool filled = row == 1 && col == 1;
      p.setBrush(filled ? QBrush(colours::kGold) : QBrush(colours::kNightDark));
      p.drawPath(Diamond(x, y, cell));
    }
  }
  return image;
}

}  // namespace assetgen
