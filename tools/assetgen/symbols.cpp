/*
 * Supplies a fixed table of named marble colours and a set of vector outlines chosen by number.
 * Symbol builds each outline around the origin, roughly within -1 to 1 on both axes with y
 * pointing down, so a caller can scale it to any size. Simple shapes come from the polygon
 * helpers, others from curves, overlapping parts or one path cut out of another.
 */
#include "tools/assetgen/symbols.h"

#include <cmath>
#include <numbers>

namespace assetgen {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Its order is the colour index.
const std::array<MarbleColour, kMarbleColours>& MarbleColours() {
  static const std::array<MarbleColour, kMarbleColours> colours = {{
      {"red", QColor(220, 40, 44)},
      {"orange", QColor(244, 130, 30)},
      {"yellow", QColor(246, 214, 40)},
      {"lime", QColor(150, 214, 40)},
      {"green", QColor(30, 160, 70)},
      {"teal", QColor(20, 160, 150)},
      {"cyan", QColor(60, 210, 240)},
      {"blue", QColor(40, 100, 230)},
      {"indigo", QColor(80, 60, 190)},
      {"violet", QColor(150, 70, 220)},
      {"pink", QColor(246, 120, 190)},
      {"crimson", QColor(150, 20, 70)},
      {"brown", QColor(140, 84, 40)},
      {"white", QColor(236, 236, 244)},
      {"grey", QColor(120, 128, 140)},
      {"black", QColor(36, 36, 46)},
  }};
  return colours;
}

static QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  // addPolygon leaves the outline open; closing it joins the last point to the first, which
  // matters when the path is stroked.
  path.closeSubpath();
  return path;
}

static QPainterPath Star(int points, double outer, double inner, double turn = 0) {
  QPolygonF polygon;
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    // Starts straight up, since y points down, and alternates between the two radii. Five points
    // give ten corners, 36 degrees apart; `turn` is in radians.
    const double a = turn - std::numbers::pi / 2 + i * std::numbers::pi / points;
    polygon << QPointF(r * std::cos(a), r * std::sin(a));
  }
  QPainterPath path;
  path.addPolygon(polygon);
  path.closeSubpath();
  return path;
}

static QPainterPath RegularPolygon(int sides, double r, double turn = 0) {
  QPolygonF polygon;
  for (int i = 0; i < sides; ++i) {
    const double a = turn - std::numbers::pi / 2 + i * 2 * std::numbers::pi / sides;
    polygon << QPointF(r * std::cos(a), r * std::sin(a));
  }
  QPainterPath path;
  path.addPolygon(polygon);
  path.closeSubpath();
  return path;
}

QPainterPath Symbol(int k) {
  QPainterPath path;
  // Winding fill merges overlapping parts such as the clover's leaves and stem, where the default
  // odd-even rule would leave holes. Cases that assign a whole new path replace this setting too.
  path.setFillRule(Qt::WindingFill);
  switch (k) {
    case 0: {  // heart
      path.moveTo(0, 0.9);
      path.cubicTo(-1.2, 0.0, -0.9, -1.1, 0, -0.45);
      path.cubicTo(0.9, -1.1, 1.2, 0.0, 0, 0.9);
      break;
    }
    case 1:  // triangle
      path = Polygon({{0, -0.9}, {0.95, 0.75}, {-0.95, 0.75}});
      break;
    case 2:  // five-pointed star
      path = Star(5, 1.0, 0.42);
      break;
    case 3: {  // leaf
      path.moveTo(0, -0.95);
      path.cubicTo(0.85, -0.4, 0.7, 0.5, 0, 0.75);
      path.cubicTo(-0.7, 0.5, -0.85, -0.4, 0, -0.95);
      // The stem starts at 0.6, inside the blade that ends at 0.75, so the two join without a gap.
      path.addRect(-0.09, 0.6, 0.18, 0.35);
      break;
    }
    case 4: {  // clover
      path.addEllipse(QPointF(0, -0.45), 0.42, 0.42);
      path.addEllipse(QPointF(-0.45, 0.12), 0.42, 0.42);
      path.addEllipse(QPointF(0.45, 0.12), 0.42, 0.42);
      path.addRect(-0.1, 0.2, 0.2, 0.75);
      break;
    }
    case 5: {  // drop
      path.moveTo(0, -0.95);
      path.cubicTo(0.35, -0.4, 0.7, 0.0, 0.7, 0.3);
      // Half a circle of radius 0.7 around (0, 0.3). Qt counts positive angles anticlockwise, so
      // -180 goes from the right side through the bottom to the left, where the next curve begins.
      path.arcTo(QRectF(-0.7, -0.4, 1.4, 1.4), 0, -180);
      path.cubicTo(-0.7, 0.0, -0.35, -0.4, 0, -0.95);
      break;
    }
    case 6: {  // snowflake: three crossed bars
      for (int i = 0; i < 3; ++i) {
        QTransform t;
        // Each bar crosses the centre, so turns of 0, 60 and 120 degrees give six arms.
        t.rotate(i * 60.0);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-0.13, -0.95, 0.26, 1.9), 0.12, 0.12);
        path.addPath(t.map(bar));
      }
      break;
    }
    case 7:  // diamond
      path = Polygon({{0, -0.95}, {0.7, 0}, {0, 0.95}, {-0.7, 0}});
      break;
    case 8: {  // crescent moon
      QPainterPath disc, bite;
      disc.addEllipse(QPointF(0, 0), 0.9, 0.9);
      // The bite sits up and to the right and reaches past the disc's rim, leaving the crescent
      // open on that side.
      bite.addEllipse(QPointF(0.42, -0.25), 0.72, 0.72);
      path = disc.subtracted(bite);
      break;
    }
    case 9:  // square
      path.addRect(-0.7, -0.7, 1.4, 1.4);
      break;
    case 10: {  // flower: five petals round a centre
      for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        path.addEllipse(QPointF(0.5 * std::cos(a), 0.5 * std::sin(a)), 0.38, 0.38);
      }
      // Fills the middle, which the petals leave open because they stop 0.12 short of the origin.
      path.addEllipse(QPointF(0, 0), 0.4, 0.4);
      break;
    }
    case 11:  // hexagon
      path = RegularPolygon(6, 0.92);
      break;
    case 12: {  // plus
      path.addRect(-0.28, -0.9, 0.56, 1.8);
      path.addRect(-0.9, -0.28, 1.8, 0.56);
      break;
    }
    case 13: {  // ring
      QPainterPath outer, inner;
      outer.addEllipse(QPointF(0, 0), 0.9, 0.9);
      inner.addEllipse(QPointF(0, 0), 0.48, 0.48);
      // Subtracting makes a real hole; two circles added to one winding-filled path would give a
      // solid disc.
      path = outer.subtracted(inner);
      break;
    }
    case 14:  // lightning bolt
      path = Polygon({{0.25, -0.95}, {-0.55, 0.1}, {-0.05, 0.1}, {-0.3, 0.95}, {0.6, -0.2},
                      {0.08, -0.2}, {0.4, -0.95}});
      break;
    // Also catches any number outside 0 to 14, so every k yields a shape. The small triangle below
    // sits clear of the chevron's notch, so the two never overlap.
    default: {  // 15: arrowhead pointing up (a chevron)
      path = Polygon({{0, -0.95}, {0.9, 0.35}, {0.45, 0.35}, {0, -0.3}, {-0.45, 0.35},
                      {-0.9, 0.35}});
      path.addPath(Polygon({{0, 0.05}, {0.6, 0.9}, {-0.6, 0.9}}));
      break;
    }
  }
  return path;
}

}  // namespace assetgen
