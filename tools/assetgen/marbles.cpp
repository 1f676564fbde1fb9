/*
 * Renders glass marbles pixel by pixel and builds the ball and target picture lists from them.
 * RenderMarble treats the disc as the front of a unit sphere: for a sample it takes the normal
 * facing the viewer, turns it back by the roll, lets Surface find the glass colour there and lets
 * Shade light it with the unturned normal. BallOnCell and TargetOnCell compose the 92 x 64 cell
 * pictures, which BallList and ObjectBallList join into one strip per item. Symbol masks are drawn
 * on first use and kept in MaskOf for later marbles.
 */
#include "tools/assetgen/marbles.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

constexpr int kCellPictureHeight = 64;  // a ball or target stands 22 px above its diamond
constexpr int kMaskSize = 128;

// Serves both as a direction, with x right, y down and z towards the viewer, and as a colour with
// red, green and blue in 0..1.
struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The length must not be zero. RenderMarble calls this for the roll axis even at angle 0, so a
// Roll needs a direction at rest too.
Vec Normal(Vec a) { return a * (1.0 / std::sqrt(Dot(a, a))); }
Vec Mix(Vec a, Vec b, double t) { return a * (1 - t) + b * t; }
// Gives 0 up to e0, 1 from e1 on and an S-curve between: Smooth(0.07, 0.13, 0.10) has t = 0.5 and
// returns 0.5. The two edges must differ.
double Smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Coverage masks of a symbol: its face and its face with an outline around it.
struct SymbolMask {
  QImage face;
  QImage outline;
  // Blends the four nearest mask pixels: u = 0 lands at 63.5, halfway between pixels 63 and 64.
  // Positions from 127 on return 0, which keeps ix + 1 and iy + 1 inside the mask.
  double Sample(const QImage& mask, double u, double v) const {  // u, v in -1..1
    const double x = (u + 1) * 0.5 * (kMaskSize - 1);
    const double y = (v + 1) * 0.5 * (kMaskSize - 1);
    if (x < 0 || y < 0 || x >= kMaskSize - 1 || y >= kMaskSize - 1) return 0;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const double fx = x - ix, fy = y - iy;
    auto at = [&](int px, int py) { return mask.constScanLine(py)[px] / 255.0; };
    return (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
           (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
  }
};

// The symbol must be in 0..kMarbleColours-1. Both masks are rendered together, so a null face
// marks an entry not yet drawn.
const SymbolMask& MaskOf(int symbol) {
  static std::array<SymbolMask, kMarbleColours> masks;
  SymbolMask& mask = masks[static_cast<std::size_t>(symbol)];
  if (mask.face.isNull()) {
    auto render = [&](double outline) {
      QImage image(kMaskSize, kMaskSize, QImage::Format_Grayscale8);
      image.fill(0);
      QPainter p(&image);
      Prepare(p);
      p.translate(kMaskSize / 2.0, kMaskSize / 2.0);
      // The 0.8 leaves room for the outline: half of the 0.34 pen added to a shape reaching 1
      // makes 1.17, and times 0.8 that is 0.94, still inside the mask.
      p.scale(kMaskSize / 2.0 * 0.8, kMaskSize / 2.0 * 0.8);
      if (outline > 0) p.setPen(QPen(Qt::white, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      else p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPath(Symbol(symbol));
      return image;
    };
    mask.face = render(0);
    mask.outline = render(0.34);
  }
  return mask;
}

Vec Colour(const QColor& c) { return {c.redF(), c.greenF(), c.blueF()}; }

double Luminance(Vec c) { return 0.3 * c.x + 0.59 * c.y + 0.11 * c.z; }

// Rotates v about the unit axis a by angle t.
Vec Rotate(Vec v, Vec a, double t) {
  return v * std::cos(t) + Cross(a, v) * std::sin(t) + a * (Dot(a, v) * (1 - std::cos(t)));
}

// The colour of the marble's glass at a point of its own (unrotated) surface.
Vec Surface(Vec local, Vec base, int symbol) {
  Vec c = base;
  // A pale swirl ribbon that lies round the rim at rest and shows the roll.
  const Vec axis = Normal({0.22, -0.3, 1.0});
  const double around = std::atan2(local.y, local.x);
  // The distance from the plane across the axis, bent by up to 0.07 in four waves. The ribbon is
  // full where it is below 0.07 and gone at 0.13.
  const double d = Dot(local, axis) + 0.07 * std::sin(4 * around);
  const double ribbon = 1.0 - Smooth(0.07, 0.13, std::abs(d));
  c = Mix(c, Mix(base, Vec{1, 1, 1}, 0.65), ribbon * 0.85);
  // The x, y projection would also hit the back of the sphere, so the z test keeps the symbol to
  // one side. A mask corner, at x = y = 0.66, still has z = 0.36, so the limit doesn't cut the
  // symbol.
  if (symbol >= 0 && local.z > 0.2) {
    const SymbolMask& mask = MaskOf(symbol);
    const double u = local.x / 0.66, v = local.y / 0.66;
    const double outline = mask.Sample(mask.outline, u, v);
    const double face = mask.Sample(mask.face, u, v);
    const bool light = Luminance(base) > 0.62;
    const Vec ink = light ? Vec{0.08, 0.1, 0.22} : Vec{1.0, 0.96, 0.86};
    const Vec rim = light ? Mix(base, Vec{1, 1, 1}, 0.6) : base * 0.28;
    // The outline mask covers the face too, so the rim colour has to go on first and the ink over
    // it.
    c = Mix(c, rim, outline);
    c = Mix(c, ink, face);
  }
  return c;
}

// The normal n isn't turned with the roll, so light and highlights stand still while the texture
// moves under them.
Vec Shade(Vec n, Vec tex) {
  const Vec light = Normal({-0.5, -0.7, 0.62});
  const double diffuse = std::max(0.0, Dot(n, light));
  Vec c = tex * (0.32 + 0.78 * diffuse);
  // Light passing through the glass gathers on the far side.
  const double through = std::pow(std::max(0.0, Dot(n, Normal({0.45, 0.62, 0.5}))), 2.2);
  c = c + Mix(tex, Vec{1, 1, 1}, 0.35) * (0.55 * through);
  // Darker, cooler rim with a thin sky reflection on the upper left.
  const double fresnel = std::pow(1.0 - n.z, 3.0);
  c = Mix(c, tex * 0.25, fresnel * 0.55);
  c = c + Vec{0.45, 0.6, 0.85} * (0.35 * fresnel * std::max(0.0, -(n.x + n.y) * 0.7));
  // Highlights: a sharp window and a broad sheen.
  const Vec reflected = n * (2 * Dot(n, light)) + light * -1.0;
  // The viewer looks along z, so this tells how directly the mirrored light meets the eye; power
  // 60 makes the small window and power 7 the wide sheen.
  const double r = std::max(0.0, reflected.z);
  c = c + Vec{1, 1, 1} * (std::pow(r, 60) * 1.1 + std::pow(r, 7) * 0.16);
  // The sums can pass 1: full diffuse light alone gives 1.10 times the texture colour.
  return {std::clamp(c.x, 0.0, 1.0), std::clamp(c.y, 0.0, 1.0), std::clamp(c.z, 0.0, 1.0)};
}

}  // namespace

QImage RenderMarble(int diameter, const QColor& colour, int symbol, Roll roll) {
  QImage image = NewImage(diameter, diameter);
  const Vec base = Colour(colour);
  // Perpendicular to the travel: turning the front point (0, 0, 1) about (-dy, dx, 0) moves it
  // towards (dx, dy), so the marble rolls the way it goes.
  const Vec axis = Normal({-roll.dy, roll.dx, 0.0});
  const double radius = diameter / 2.0;
  // One sample inside the disc; the rim, where coverage matters, is sampled 4 x 4.
  constexpr int kSub = 4;
  for (int y = 0; y < diameter; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < diameter; ++x) {
      const double cx = (x + 0.5 - radius) / radius, cy = (y + 0.5 - radius) / radius;
      const double distance = (1.0 - std::sqrt(cx * cx + cy * cy)) * radius;  // pixels inside the rim
      if (distance < -1.0) continue;
      // A pixel's corner is at most 0.71 px from its centre, so a pixel more than 1 px inside the
      // rim is wholly covered.
      const int sub = distance > 1.0 ? 1 : kSub;
      Vec sum{0, 0, 0};
      int inside = 0;
      for (int sy = 0; sy < sub; ++sy) {
        for (int sx = 0; sx < sub; ++sx) {
          const double px = (x + (sx + 0.5) / sub - radius) / radius;
          const double py = (y + (sy + 0.5) / sub - radius) / radius;
          const double r2 = px * px + py * py;
          if (r2 >= 1.0) continue;
          const Vec n{px, py, std::sqrt(1.0 - r2)};
          // Turned backwards, to find which point of the resting marble has come to face this way.
          const Vec local = Rotate(n, axis, -roll.angle);
          sum = sum + Shade(n, Surface(local, base, symbol));
          ++inside;
        }
      }
      if (inside == 0) continue;
      const double a = static_cast<double>(inside) / (sub * sub);
      // Dividing by the full sample count rather than by inside is what premultiplies: four white
      // samples of 16 give 0.25 in colour and alpha alike, stored as 64.
      const Vec c = sum * (1.0 / (sub * sub));  // premultiplied
      row[x] = qRgba(static_cast<int>(c.x * 255 + 0.5), static_cast<int>(c.y * 255 + 0.5),
                     static_cast<int>(c.z * 255 + 0.5), static_cast<int>(a * 255 + 0.5));
    }
  }
  return image;
}

static void ContactShadow(QPainter& p, const QPointF& centre, double rx, double ry) {
  QRadialGradient shade(0, 0, 1);
  shade.setColorAt(0.0, QColor(0, 4, 12, 235));
  shade.setColorAt(0.7, QColor(2, 10, 24, 200));
  shade.setColorAt(1.0, QColor(2, 10, 24, 0));
  p.save();
  p.translate(centre);
  p.scale(rx, ry);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
  p.restore();
}

QImage BallOnCell(int colourIndex, Roll roll) {
  constexpr int kDiameter = 46;
  QImage image = NewImage(92, kCellPictureHeight);
  QPainter p(&image);
  Prepare(p);
  // Drawn before the ball, and 7 px right of its centre, because Shade lights from the upper left.
  ContactShadow(p, QPointF(53, 51), 22, 8);
  const auto& colour = MarbleColours()[static_cast<std::size_t>(colourIndex)];
  p.drawImage(46 - kDiameter / 2, 7, RenderMarble(kDiameter, colour.colour, colourIndex, roll));
  return image;
}

// The ring that receives a ball: a glassy torus lying on the cell, lit by its own glow.
static void Ring(QPainter& p, const QColor& colour, double glow) {
  const QPointF centre(46, 44);
  p.save();
  p.setPen(Qt::NoPen);
  // Its side, then its top.
  p.setBrush(colour.darker(260));
  // The same ellipse as the top but 4 px lower; the strip left showing is the ring's thickness.
  p.drawEllipse(QPointF(centre.x(), centre.y() + 4), 31, 13.5);
  QLinearGradient top(0, centre.y() - 13, 0, centre.y() + 13);
  top.setColorAt(0.0, colour.lighter(150));
  top.setColorAt(0.5, colour);
  top.setColorAt(1.0, colour.darker(170));
  p.setBrush(top);
  p.drawEllipse(centre, 31, 13.5);
  // The hole, glowing from inside.
  QRadialGradient hole(centre.x(), centre.y() + 2, 20);
  const QColor light = colour.lighter(static_cast<int>(120 + 60 * glow));
  hole.setColorAt(0.0, light);
  hole.setColorAt(0.55 + 0.2 * glow, colour.darker(200));
  hole.setColorAt(1.0, QColor(0, 6, 16));
  p.setBrush(hole);
  p.drawEllipse(centre, 20, 8);
  // A gleam on the near rim.
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so 200 to 250
  // degrees is the lower left.
  p.drawArc(QRectF(centre.x() - 27, centre.y() - 11, 54, 22), 200 * 16, 50 * 16);
  p.restore();
}

QImage TargetOnCell(int k, double phase) {
  QImage image = NewImage(92, kCellPictureHeight);
  QPainter p(&image);
  Prepare(p);
  // Phase 0.25 gives 0.5, phase 0.5 the peak of 1, and phase 1 is back at 0, so the cycle loops
  // without a jump.
  const double pulse = 0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi);  // 0 at rest
  if (k == kFilledTarget) {
    Ring(p, colours::kGold, pulse);
    const QImage pearl = RenderMarble(34, QColor(250, 236, 190), -1, {});
    p.drawImage(46 - 17, 19, pearl);
    Sparkle(p, QPointF(38 + 14 * pulse, 22 + 4 * pulse), 4 + 4 * pulse, QColor(255, 255, 230));
    Sparkle(p, QPointF(62 - 6 * pulse, 44 - 6 * pulse), 3 + 3 * (1 - pulse), colours::kGoldLight);
    return image;
  }
  const auto& colour = MarbleColours()[static_cast<std::size_t>(k)];
  Ring(p, colour.colour, pulse);
  // The symbol stands over the ring, gently rising and glowing.
  const QPainterPath symbol = Symbol(k);
  const double size = 13.0 * (1.0 + 0.05 * pulse);
  p.translate(46, 24 - 2.5 * pulse);
  p.scale(size, size);
  QLinearGradient face(0, -1, 0, 1);
  face.setColorAt(0.0, colour.colour.lighter(150));
  face.setColorAt(1.0, colour.colour.darker(130));
  // Pen widths are in symbol units: 0.36 is about 4.7 px at size 13. The narrower pale line drawn
  // later leaves a dark edge of about 1.4 px outside it.
  p.setPen(QPen(QColor(8, 10, 26), 0.36, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(symbol);
  p.setPen(QPen(QColor(255, 240, 200), 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(face);
  p.drawPath(symbol);
  return image;
}

orb::assets::ImageList BallList() {
  orb::assets::ImageList list;
  // Travel directions on screen: up-right (patterns 0..11) and down-right (11..21). The other
  // two directions play these backwards. Patterns 0, 11 and 21 all show the marble at rest.
  constexpr double kUpRight[2] = {46.0, -21.0};
  constexpr double kDownRight[2] = {46.0, 21.0};
  for (int k = 0; k < kMarbleColours; ++k) {
    std::vector<QImage> patterns;
    // Pattern 3 is turned by 3/11 of a turn and pattern 12 by 1/10. At angle 0 the axis has no
    // effect, so the change of direction at pattern 11 doesn't show.
    for (int i = 0; i < kBallPatterns; ++i) {
      // Whole turns are written as 0 so the rest patterns are pixel for pixel the same.
      const Roll roll = i <= 11 ? Roll{kUpRight[0], kUpRight[1], 2 * std::numbers::pi * (i % 11) / 11.0}
                                : Roll{kDownRight[0], kDownRight[1], 2 * std::numbers::pi * ((i - 11) % 10) / 10.0};
      patterns.push_back(BallOnCell(k, roll));
    }
    const std::string name = std::string(MarbleColours()[static_cast<std::size_t>(k)].name) + " marble";
    list.items.push_back(ToItem(name, Strip(patterns), true, patterns.front().size()));
  }
  return list;
}

orb::assets::ImageList ObjectBallList() {
  orb::assets::ImageList list;
  for (int k = 0; k <= kFilledTarget; ++k) {
    std::vector<QImage> patterns;
    // Ten patterns make one pulse: pattern 5 has phase 0.5 and is the peak, and a pattern 10 would
    // repeat pattern 0.
    for (int i = 0; i < kTargetPatterns; ++i) patterns.push_back(TargetOnCell(k, i / 10.0));
    const std::string name = k == kFilledTarget
                                 ? std::string("filled target")
                                 : std::string(MarbleColours()[static_cast<std::size_t>(k)].name) + " target";
    list.items.push_back(ToItem(name, Strip(patterns), true, patterns.front().size()));
  }
  return list;
}

}  // namespace assetgen
