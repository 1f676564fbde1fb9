/*
 * Paints the board's pictures with QPainter and packs them into image lists. Floor tiles and land
 * blocks share one path: a texture is painted on a unit square, an affine map lays that square on
 * a face of the cell, and PaintFace clips, shades and cleans up. The animated pieces are drawn
 * straight in pixels instead, from a pattern number that sets their turn, sway or glow. Random
 * detail comes from an Rng made anew for each face, with a seed worked out from the piece's index,
 * so faces share no random state.
 */
#include "tools/assetgen/board.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr double kBlockDepth = 26;  // how far a land block stands up from its diamond
constexpr int kAnimHeight = 90;

// Affine maps from a unit square onto the faces of a cell standing at `top`: the top
// diamond (u down-right, v down-left) and the two visible sides (s along, t down).
QTransform TopFace(double top) { return QTransform(46, 21, -46, 21, 46, top); }
// With top 0 and depth 26 the corners land on (0, 21), (46, 42), (46, 68) and (0, 47). RightFace
// starts where this face ends, at (46, 42), and climbs to (92, 21), so both sides share the
// vertical edge at x = 46.
QTransform LeftFace(double top, double depth) { return QTransform(46, 21, 0, depth, 0, top + 21); }
QTransform RightFace(double top, double depth) { return QTransform(46, -21, 0, depth, 46, top + 42); }

// A cosmetic pen keeps its width in pixels whatever the transform. The textures need that: under a
// face map an ordinary pen of width 1 would be as wide as the whole unit square.
QPen Hair(const QColor& colour, double width = 1.0) {
  QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  pen.setCosmetic(true);
  return pen;
}

// The three channels share one random offset, so shades differ in brightness more than in hue.
// Clamping keeps each channel within QColor's 0..255, and the result is opaque because the alpha
// of `c` is not carried over.
QColor Vary(Rng& rng, const QColor& c, int amount) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  const int d = rng.Below(2 * amount + 1) - amount;
  return QColor(clamp(c.red() + d), clamp(c.green() + d), clamp(c.blue() + d));
}

// Textures of a unit square face; the painter's transform maps the square onto the face.
enum class Texture { kGrass, kCobbles, kSand, kPlanks, kGlazed, kMoonstone, kSoil, kStoneBricks, kSandstone, kBricks, kIce, kCrate };

// One painter per texture; variants of one texture share a painter that asks which it draws.
void Grass(QPainter& p, Rng& rng, Texture) {
  const QRectF unit(0, 0, 1, 1);
  QLinearGradient g(0, 0, 1, 1);
  g.setColorAt(0, QColor(70, 150, 60));
  g.setColorAt(1, QColor(30, 96, 46));
  p.fillRect(unit, g);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.Uniform(0, 1), y = rng.Uniform(0, 1);
    p.setPen(Hair(Vary(rng, rng.Below(2) ? QColor(96, 176, 70) : QColor(28, 84, 40), 18), 1.0));
    // The stroke leans in the unit square so that it stands up on the picture: through TopFace,
    // (-0.02, -0.03) becomes about (0.5, -1), a blade one pixel high.
    p.drawLine(QPointF(x, y), QPointF(x - 0.02, y - 0.03));
  }
  // Five flowers, with centres kept between 0.15 and 0.85 so that none is cut by the edge of the
  // diamond.
  for (int i = 0; i < 5; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(rng.Below(2) ? QColor(255, 240, 150) : QColor(230, 200, 255));
    const QPointF c(rng.Uniform(0.15, 0.85), rng.Uniform(0.15, 0.85));
    p.drawEllipse(c, 0.018, 0.018);
  }
}

void Stones(QPainter& p, Rng& rng, Texture texture) {
  const QRectF unit(0, 0, 1, 1);
  p.fillRect(unit, QColor(40, 46, 60));
  const int rows = texture == Texture::kCobbles ? 4 : 3;
  const int columns = texture == Texture::kCobbles ? 4 : 3;
  for (int r = 0; r < rows; ++r) {
    // Odd rows move by half a stone, 0.125 with four columns, so that the joints do not line up.
    const double shift = (r % 2) * 0.5 / columns;
    // Starting at -1 fills the gap that the shift opens on the left. With four columns that stone
    // spans about -0.11 to 0.11 in an odd row, and PaintFace's clip cuts it at 0; in an even row
    // it lies wholly outside.
    for (int c = -1; c < columns; ++c) {
      QRectF stone((c + 0.06) / columns + shift, (r + 0.08) / rows, 0.88 / columns, 0.84 / rows);
      QLinearGradient g(stone.topLeft(), stone.bottomRight());
      const QColor base = Vary(rng, QColor(128, 134, 150), 18);
      g.setColorAt(0, base.lighter(125));
      g.setColorAt(1, base.darker(135));
      p.setBrush(g);
      p.drawRoundedRect(stone, 0.25 / columns, 0.25 / rows);
    }
  }
}

void Sand(QPainter& p, Rng& rng, Texture texture) {
  const QRectF unit(0, 0, 1, 1);
  QLinearGradient g(0, 0, 1, 1);
  g.setColorAt(0, QColor(236, 206, 140));
  g.setColorAt(1, QColor(196, 156, 96));
  p.fillRect(unit, g);
  if (texture == Texture::kSandstone) {
    // Sandstone gets three layers near 1/4, 1/2 and 3/4 of the height. Each end of a line moves by
    // its own random amount, so the layers tilt slightly.
    for (int i = 1; i < 4; ++i) {
      p.setPen(Hair(QColor(170, 124, 70), 1.2));
      p.drawLine(QPointF(0, i / 4.0 + rng.Uniform(-0.03, 0.03)), QPointF(1, i / 4.0 + rng.Uniform(-0.03, 0.03)));
    }
  } else {
    for (int i = 0; i < 6; ++i) {
      p.setPen(Hair(QColor(214, 178, 116), 1.0));
      const double y = 0.1 + i * 0.15;
      QPainterPath wave;
      wave.moveTo(0, y);
      wave.cubicTo(0.3, y - 0.05, 0.6, y + 0.05, 1, y);
      p.setBrush(Qt::NoBrush);
      p.drawPath(wave);
    }
  }
  // The grains have a radius of 0.006, about a quarter of a pixel across the top face, so the
  // outline left from the lines above would swamp them.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 140; ++i) {
    p.setBrush(Vary(rng, QColor(180, 140, 90), 30));
    p.drawEllipse(QPointF(rng.Uniform(0, 1), rng.Uniform(0, 1)), 0.006, 0.006);
  }
}

void Planks(QPainter& p, Rng& rng, Texture texture) {
  // Floor planks are five to a face; the crate, the other texture sent here, has three broad
  // boards and gets its frame further down.
  const int planks = texture == Texture::kPlanks ? 5 : 3;
  for (int i = 0; i < planks; ++i) {
    QRectF plank(0, static_cast<double>(i) / planks, 1, 1.0 / planks);
    QLinearGradient g(plank.topLeft(), plank.bottomLeft());
    const QColor base = Vary(rng, QColor(156, 100, 56), 14);
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(120));
    p.fillRect(plank, g);
    for (int k = 0; k < 3; ++k) {
      p.setPen(Hair(base.darker(140), 0.8));
      // Staying between 0.2 and 0.8 of the plank's height keeps the grain off the seams, which are
      // drawn along each plank's top edge.
      const double y = plank.top() + plank.height() * rng.Uniform(0.2, 0.8);
      p.drawLine(QPointF(rng.Uniform(0, 0.3), y), QPointF(rng.Uniform(0.6, 1), y));
    }
    p.setPen(Hair(QColor(60, 32, 14), 1.2));
    p.drawLine(plank.topLeft(), plank.topRight());
  }
  if (texture == Texture::kCrate) {
    p.setPen(Hair(QColor(90, 52, 22), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.04, 0.06, 0.92, 0.88));
    p.drawLine(QPointF(0.06, 0.1), QPointF(0.94, 0.9));
    // The same brace again, 0.02 higher, thin and light: it reads as a lit edge on the dark,
    // four-pixel one.
    p.setPen(Hair(QColor(200, 150, 90), 1.2));
    p.drawLine(QPointF(0.06, 0.08), QPointF(0.94, 0.88));
  }
}

void Glazed(QPainter& p, Rng& rng, Texture) {
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      QRectF tile(c * 0.5, r * 0.5, 0.5, 0.5);
      QLinearGradient g(tile.topLeft(), tile.bottomRight());
      const bool dark = (r + c) % 2 == 0;
      g.setColorAt(0, dark ? QColor(30, 80, 150) : QColor(60, 130, 200));
      g.setColorAt(1, dark ? QColor(8, 36, 90) : QColor(24, 80, 150));
      p.fillRect(tile, g);
    }
  }
  // The joints come after all four tiles, because the tile fills meet exactly on these lines and a
  // later fill would cover half of a joint.
  p.setPen(Hair(QColor(220, 180, 90), 1.2));
  p.drawLine(QPointF(0.5, 0), QPointF(0.5, 1));
  p.drawLine(QPointF(0, 0.5), QPointF(1, 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 50));
  // A gloss on the first tile only. TopFace puts (0.25, 0.25) at (46, 10.5), in the middle of the
  // tile at the back.
  p.drawEllipse(QPointF(0.25, 0.25), 0.12, 0.12);
}

void Moonstone(QPainter& p, Rng& rng, Texture) {
  const QRectF unit(0, 0, 1, 1);
  QLinearGradient g(0, 0, 1, 1);
  g.setColorAt(0, QColor(206, 214, 230));
  g.setColorAt(1, QColor(140, 152, 180));
  p.fillRect(unit, g);
  for (int i = 0; i < 4; ++i) {
    QPainterPath vein;
    double x = rng.Uniform(0, 1), y = 0;
    vein.moveTo(x, y);
    // The lower bound of 0.1 on each downward step is what ends this loop, after about ten
    // segments at most. The last segment may run past the bottom, and a vein may wander over a
    // side; the clip removes both.
    while (y < 1) {
      x += rng.Uniform(-0.15, 0.15);
      y += rng.Uniform(0.1, 0.25);
      vein.lineTo(x, y);
    }
    p.setPen(Hair(QColor(110, 120, 160, 160), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(vein);
  }
}

void Soil(QPainter& p, Rng& rng, Texture) {
  const QRectF unit(0, 0, 1, 1);
  QLinearGradient g(0, 0, 0, 1);
  g.setColorAt(0, QColor(120, 80, 46));
  g.setColorAt(1, QColor(80, 50, 30));
  p.fillRect(unit, g);
  p.setPen(Hair(QColor(64, 40, 22), 1.0));
  p.drawLine(QPointF(0, 0.55), QPointF(1, 0.6));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 30; ++i) {
    p.setBrush(Vary(rng, QColor(150, 140, 130), 25));
    // The radii differ because the face stretches them differently: on a block's side 0.025 x 46
    // and 0.04 x 26 both come to about one pixel.
    p.drawEllipse(QPointF(rng.Uniform(0, 1), rng.Uniform(0.25, 1)), 0.025, 0.04);
  }
  // Grass hanging over the top edge.
  p.setBrush(QColor(50, 130, 50));
  QPainterPath fringe;
  fringe.moveTo(0, 0);
  // Each step adds a tooth reaching down 0.12 to 0.28, some 3 to 7 pixels on a side 26 deep, and
  // climbs back to 0.04. The thirteenth tooth lies beyond the right edge, where the clip hides it.
  for (int i = 0; i <= 12; ++i) {
    fringe.lineTo((i + 0.5) / 12.0, rng.Uniform(0.12, 0.28));
    fringe.lineTo((i + 1) / 12.0, 0.04);
  }
  fringe.lineTo(1, 0);
  fringe.closeSubpath();
  p.drawPath(fringe);
}

void Bricks(QPainter& p, Rng& rng, Texture) {
  const QRectF unit(0, 0, 1, 1);
  p.fillRect(unit, QColor(196, 180, 160));
  const int rows = 5;
  for (int r = 0; r < rows; ++r) {
    const double shift = (r % 2) * 0.125;
    for (int c = -1; c < 4; ++c) {
      // A slot is 0.25 x 0.2 and the brick 0.23 x 0.16, which leaves mortar of 0.02 across and
      // 0.04 down. On a block's side both are about one pixel. As in Stones, column -1 fills the
      // odd rows at the left.
      QRectF brick(c * 0.25 + shift + 0.01, r / 5.0 + 0.02, 0.23, 0.16);
      QLinearGradient g(brick.topLeft(), brick.bottomLeft());
      const QColor base = Vary(rng, QColor(168, 62, 44), 16);
      g.setColorAt(0, base.lighter(115));
      g.setColorAt(1, base.darker(125));
      p.setBrush(g);
      p.drawRect(brick);
    }
  }
}

void Ice(QPainter& p, Rng& rng, Texture) {
  const QRectF unit(0, 0, 1, 1);
  QLinearGradient g(0, 0, 1, 1);
  g.setColorAt(0, QColor(200, 240, 255));
  g.setColorAt(1, QColor(100, 170, 220));
  p.fillRect(unit, g);
  for (int i = 0; i < 5; ++i) {
    p.setPen(Hair(QColor(255, 255, 255, 200), rng.Uniform(1, 2.2)));
    const double x = rng.Uniform(0, 1);
    // A crack may end up to 0.3 beyond either side of the square; only the part on the face is
    // seen.
    p.drawLine(QPointF(x, rng.Uniform(0, 0.3)), QPointF(x + rng.Uniform(-0.3, 0.3), rng.Uniform(0.6, 1)));
  }
}

using TexturePainter = void (*)(QPainter& p, Rng& rng, Texture texture);

// Indexed by Texture.
constexpr TexturePainter kTexturePainters[] = {Grass, Stones,  Sand,   Planks, Glazed, Moonstone,
                                               Soil,  Stones,  Sand,   Bricks, Ice,    Planks};

// The enum's value picks the painter, so a new texture needs an entry at the same place in both
// the enum and the table. For example, kStoneBricks is 7 and finds the second Stones, which then
// reads `texture` to choose three rows instead of four.
void PaintTexture(QPainter& p, Texture texture, std::uint32_t seed) {
  Rng rng(seed);
  // Stones and Bricks set only a brush and count on this; with a pen left on, every stone would
  // get an outline.
  p.setPen(Qt::NoPen);
  kTexturePainters[static_cast<int>(texture)](p, rng, texture);
}

// Light from the upper left: soften the top-left edges, darken the lower-right ones.
void Bevel(QPainter& p, const QPolygonF& diamond) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 70), 2));
  // Relies on Diamond's order of points: left, top, right, bottom. The first two lines are
  // therefore the upper edges and the next two the lower ones. The pens are two pixels wide and
  // centred on the edge, so callers clip to the diamond to keep only the inner half.
  p.drawLine(diamond[0], diamond[1]);
  p.drawLine(diamond[1], diamond[2]);
  p.setPen(QPen(QColor(0, 0, 0, 90), 2));
  p.drawLine(diamond[2], diamond[3]);
  p.drawLine(diamond[3], diamond[0]);
}

// Paints one textured face and leaves the painter as it was, since save and restore undo both the
// clip and the transform. A `shade` above 0 lays a dark blue film over the face: 0.42 gives an
// alpha of 107 out of 255.
void PaintFace(QPainter& p, const QTransform& face, Texture texture, std::uint32_t seed, double shade) {
  p.save();
  QPainterPath clip;
  clip.addPolygon(face.map(QPolygonF(QRectF(0, 0, 1, 1))));
  clip.closeSubpath();
  // The outline is already mapped to the picture, so the clip must be set before the transform;
  // set afterwards, it would be mapped twice.
  p.setClipPath(clip);
  p.setTransform(face, true);
  PaintTexture(p, texture, seed);
  if (shade > 0) p.fillRect(QRectF(0, 0, 1, 1), QColor(0, 8, 24, static_cast<int>(255 * shade)));
  p.restore();
}

struct SurfaceKind {
  const char* name;
  Texture texture;
};
// Row k supplies both the texture of SurfaceTile(k) and the name of entry k in SurfaceList, so
// moving a row moves the picture and its name together, and changes the seed it is painted with.
constexpr SurfaceKind kSurfaceKinds[kSurfaces] = {
    {"grass", Texture::kGrass},          {"cobblestones", Texture::kCobbles},
    {"sand", Texture::kSand},            {"wooden floor", Texture::kPlanks},
    {"blue glazed tiles", Texture::kGlazed}, {"moonstone slab", Texture::kMoonstone},
};

struct LandKind {
  const char* name;
  Texture top;
  Texture sides;
};
constexpr LandKind kLandKinds[kLands] = {
    {"grass block", Texture::kGrass, Texture::kSoil},
    {"stone block", Texture::kCobbles, Texture::kStoneBricks},
    {"sandstone block", Texture::kSand, Texture::kSandstone},
    {"brick wall", Texture::kMoonstone, Texture::kBricks},
    {"ice block", Texture::kIce, Texture::kIce},
    {"wooden crate", Texture::kCrate, Texture::kCrate},
};

}  // namespace

// The points run left, top, right, bottom, an order Bevel depends on; by default they are (0, 21),
// (46, 0), (92, 21) and (46, 42) from the given corner. The first point is not repeated at the
// end, so a path made from them needs closing.
QPolygonF Diamond(double left, double top, double width, double height) {
  return QPolygonF({QPointF(left, top + height / 2), QPointF(left + width / 2, top),
                    QPointF(left + width, top + height / 2), QPointF(left + width / 2, top + height)});
}

QImage SurfaceTile(int k) {
  QImage image = NewImage(92, 42);
  QPainter p(&image);
  Prepare(p);
  PaintFace(p, TopFace(0), kSurfaceKinds[k].texture, 100u + static_cast<std::uint32_t>(k), 0);
  // PaintFace has dropped its own clip by now, so the outline is set again to keep the bevel from
  // spilling outside the diamond.
  p.setClipPath([&] { QPainterPath d; d.addPolygon(Diamond(0, 0)); d.closeSubpath(); return d; }());
  Bevel(p, Diamond(0, 0));
  return image;
}

QImage LandBlock(int k) {
  const int height = 42 + static_cast<int>(kBlockDepth);
  QImage image = NewImage(92, height);
  QPainter p(&image);
  Prepare(p);
  const LandKind& kind = kLandKinds[k];
  // The three faces use seed, seed + 7 and seed + 13. Over the six blocks that gives 200 to 205,
  // 207 to 212 and 213 to 218, so no two faces share a seed, nor do they meet the floor tiles' 100
  // to 105.
  const std::uint32_t seed = 200u + static_cast<std::uint32_t>(k);
  PaintFace(p, LeftFace(0, kBlockDepth), kind.sides, seed, 0.12);
  PaintFace(p, RightFace(0, kBlockDepth), kind.sides, seed + 7, 0.42);
  // The top goes on last so that its edge covers the seams with the sides. It has no shade, while
  // the right side is darker than the left, in keeping with light from the upper left.
  PaintFace(p, TopFace(0), kind.top, seed + 13, 0);
  const QPolygonF top = Diamond(0, 0);
  p.save();
  QPainterPath clip;
  clip.addPolygon(top);
  clip.closeSubpath();
  p.setClipPath(clip);
  Bevel(p, top);
  p.restore();
  // Crisp edges where the faces meet.
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.drawLine(QPointF(0.5, 21.5), QPointF(46, 42.5));
  p.drawLine(QPointF(46, 42.5), QPointF(91.5, 21.5));
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.drawLine(QPointF(46, 43), QPointF(46, height));
  return image;
}

namespace {

// Drawn from the bottom up: the dark underside, the rim, then the top disc that hides the rim's
// straight upper edge. (cx, cy) is the middle of the rim, so the top disc is centred four pixels
// higher.
void Pedestal(QPainter& p, double cx, double cy) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 62));
  p.drawEllipse(QPointF(cx, cy + 4), 20, 8);
  QLinearGradient g(cx - 20, 0, cx + 20, 0);
  g.setColorAt(0, QColor(150, 156, 176));
  g.setColorAt(1, QColor(70, 76, 96));
  p.setBrush(g);
  p.drawRect(QRectF(cx - 20, cy - 4, 40, 8));
  p.setBrush(QColor(170, 176, 196));
  p.drawEllipse(QPointF(cx, cy - 4), 20, 8);
}

QImage Crystal(double phase) {
  QImage image = NewImage(92, kAnimHeight);
  QPainter p(&image);
  Prepare(p);
  Pedestal(p, 46, 66);
  const double bob = 3.0 * std::sin(phase * 2 * std::numbers::pi);
  const double cy = 36 + bob;
  // A six-sided crystal; the facets take their light from the turn.
  const int sides = 6;
  std::vector<QPointF> belt;
  for (int i = 0; i < sides; ++i) {
    // One cycle turns the crystal by 120 degrees, which is two of its 60-degree sides, so phase 1
    // shows the same outline as phase 0.
    const double a = phase * 2 * std::numbers::pi / 3 + i * 2 * std::numbers::pi / sides;
    belt.emplace_back(46 + 15 * std::cos(a), cy + 5 * std::sin(a));
  }
  const QPointF top(46, cy - 26), bottom(46, cy + 20);
  for (int i = 0; i < sides; ++i) {
    const QPointF a = belt[i], b = belt[(i + 1) % sides];
    // The belt is a circle seen flattened, 15 wide by 5 high, so a side whose middle lies lower on
    // the picture than the belt's centre is on the near half. Far sides are skipped and no sorting
    // by depth is needed.
    const double facing = ((a + b) / 2).y() - cy;  // > 0: facing the viewer
    if (facing < 0) continue;
    // Ranges from 0 to 1, brightest when the side's middle lies at 2.2 radians round the belt. As
    // y grows downwards, that is towards the front left.
    const double light = 0.5 + 0.5 * std::cos(std::atan2(facing, ((a + b) / 2).x() - 46) - 2.2);
    p.setPen(QPen(QColor(220, 250, 255, 200), 0.8));
    p.setBrush(QColor::fromRgbF(0.25 + 0.6 * light, 0.7 + 0.3 * light, 0.95, 1.0));
    p.drawPolygon(QPolygonF({top, a, b}));
    p.setBrush(QColor::fromRgbF(0.1 + 0.3 * light, 0.35 + 0.4 * light, 0.7 + 0.2 * light, 1.0));
    p.drawPolygon(QPolygonF({bottom, a, b}));
  }
  Sparkle(p, QPointF(40 + 8 * phase, cy - 14), 3 + 4 * std::sin(phase * std::numbers::pi), QColor(255, 255, 255));
  return image;
}

QImage Lantern(double phase, int pattern) {
  QImage image = NewImage(92, kAnimHeight);
  QPainter p(&image);
  Prepare(p);
  Pedestal(p, 46, 70);
  // The lamp post, widened about the foot of the post (the picture has no room to grow up).
  p.translate(46, 66);
  // Only x is scaled, about x = 46: the cage's sides at 36 and 56 land on 32 and 60, while heights
  // stay as written.
  p.scale(1.4, 1.0);
  p.translate(-46, -66);
  p.setPen(Qt::NoPen);
  QLinearGradient post(42, 0, 50, 0);
  post.setColorAt(0, QColor(90, 96, 110));
  post.setColorAt(1, QColor(30, 34, 46));
  p.setBrush(post);
  p.drawRect(QRectF(43, 30, 6, 36));
  // Lantern cage with a flickering flame.
  const double flicker = 0.75 + 0.25 * std::sin(pattern * 2.3) * std::cos(pattern * 1.1);
  QRadialGradient light(46, 22, 12);
  light.setColorAt(0, QColor(255, 250, 200));
  light.setColorAt(0.5 * flicker, QColor(255, 200, 90));
  light.setColorAt(1, QColor(200, 110, 30));
  p.setBrush(light);
  p.drawRoundedRect(QRectF(36, 10, 20, 22), 4, 4);
  QPainterPath flame;
  const double h = 9 + 4 * flicker;
  const double lean = 1.5 * std::sin(phase * 2 * std::numbers::pi);
  flame.moveTo(46 + lean, 27 - h);
  flame.cubicTo(51, 22, 50, 27, 46, 28);
  flame.cubicTo(42, 27, 41, 22, 46 + lean, 27 - h);
  p.setBrush(QColor(255, 255, 240));
  p.drawPath(flame);
  // The cage's outline and middle bar come after the flame, so that they stand in front of it.
  p.setPen(QPen(QColor(26, 28, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(36, 10, 20, 22), 4, 4);
  p.drawLine(QPointF(46, 10), QPointF(46, 32));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 32, 46));
  p.drawPolygon(QPolygonF({QPointF(33, 11), QPointF(46, 2), QPointF(59, 11)}));
  p.drawRect(QRectF(38, 31, 16, 3));
  return image;
}

QImage Mushrooms(double phase) {
  QImage image = NewImage(92, kAnimHeight);
  QPainter p(&image);
  Prepare(p);
  const double glow = 0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi);
  // All parts of a mushroom are placed from (x, y) in multiples of r, so r alone resizes it. `lag`
  // is a fraction of a cycle.
  struct Cap {
    double x, y, r, lag;
    QColor colour;
  };
  const Cap caps[3] = {{34, 62, 13, 0.0, QColor(110, 90, 230)},
                       {56, 54, 17, 0.33, QColor(60, 170, 240)},
                       {44, 74, 9, 0.66, QColor(200, 90, 220)}};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 30, 40));
  p.drawEllipse(QPointF(46, 74), 26, 9);
  for (const Cap& cap : caps) {
    // Each cap glows at its own time: at phase 0 a lag of 0.33 already gives about 0.74, while the
    // cap without lag is at 0. A lag only shifts the cosine, so every cap still repeats after one
    // cycle.
    const double g = 0.5 - 0.5 * std::cos((phase + cap.lag) * 2 * std::numbers::pi);
    QLinearGradient stem(cap.x - 4, 0, cap.x + 4, 0);
    stem.setColorAt(0, QColor(240, 236, 220));
    stem.setColorAt(1, QColor(170, 160, 150));
    p.setBrush(stem);
    // The stem starts at 0.9 r above y and the dome's rim lies at 0.8 r, so the dome, drawn later,
    // hides the stem's upper end.
    p.drawRoundedRect(QRectF(cap.x - cap.r * 0.28, cap.y - cap.r * 0.9, cap.r * 0.56, cap.r * 1.2), 3, 3);
    QRadialGradient c(cap.x - cap.r * 0.3, cap.y - cap.r * 1.3, cap.r * 1.4);
    c.setColorAt(0, cap.colour.lighter(static_cast<int>(150 + 60 * g)));
    c.setColorAt(1, cap.colour.darker(static_cast<int>(160 - 40 * g)));
    p.setBrush(c);
    QPainterPath dome;
    dome.moveTo(cap.x - cap.r, cap.y - cap.r * 0.8);
    dome.cubicTo(cap.x - cap.r, cap.y - cap.r * 2.1, cap.x + cap.r, cap.y - cap.r * 2.1, cap.x + cap.r, cap.y - cap.r * 0.8);
    dome.quadTo(cap.x, cap.y - cap.r * 0.5, cap.x - cap.r, cap.y - cap.r * 0.8);
    p.drawPath(dome);
    p.setBrush(QColor(255, 255, 230, static_cast<int>(160 + 90 * g)));
    p.drawEllipse(QPointF(cap.x - cap.r * 0.4, cap.y - cap.r * 1.3), cap.r * 0.16, cap.r * 0.12);
    p.drawEllipse(QPointF(cap.x + cap.r * 0.35, cap.y - cap.r * 1.1), cap.r * 0.12, cap.r * 0.1);
  }
  Sparkle(p, QPointF(62, 30 - 8 * glow), 2 + 2 * glow, QColor(200, 240, 255));
  return image;
}

QImage Pinwheel(int pattern) {
  QImage image = NewImage(92, kAnimHeight);
  QPainter p(&image);
  Prepare(p);
  Pedestal(p, 46, 70);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 110, 70));
  p.drawRect(QRectF(44.5, 30, 3, 38));
  p.translate(46, 30);
  // Nine degrees a pattern makes the quarter turn at pattern 10.
  p.rotate(pattern * 9.0);
  // Four equal blades, so a quarter turn looks the same and patterns 1..10 loop smoothly.
  const QColor blade(236, 96, 84);
  for (int i = 0; i < 4; ++i) {
    QPainterPath vane;
    vane.moveTo(0, 0);
    vane.lineTo(0, -22);
    vane.quadTo(12, -14, 8, -2);
    vane.closeSubpath();
    QLinearGradient g(0, -22, 8, 0);
    g.setColorAt(0, blade.lighter(150));
    g.setColorAt(1, blade.darker(150));
    p.setBrush(g);
    p.drawPath(vane);
    p.rotate(90);
  }
  p.setBrush(colours::kGold);
  p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
  return image;
}

QImage FirTree(int pattern) {
  QImage image = NewImage(92, kAnimHeight);
  QPainter p(&image);
  Prepare(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 24, 30));
  p.drawEllipse(QPointF(46, 74), 22, 8);
  p.setBrush(QColor(90, 56, 30));
  p.drawRect(QRectF(42, 60, 8, 14));
  for (int tier = 0; tier < 3; ++tier) {
    // Tiers are 26 high but rise by only 15, so each overlaps the one below by 11 pixels. They are
    // painted from the bottom up, the upper one in front.
    const double base = 64 - tier * 15, half = 24 - tier * 5;
    QLinearGradient g(46 - half, 0, 46 + half, 0);
    g.setColorAt(0, QColor(50, 130, 80));
    g.setColorAt(1, QColor(10, 60, 40));
    p.setBrush(g);
    p.drawPolygon(QPolygonF({QPointF(46 - half, base), QPointF(46, base - 26), QPointF(46 + half, base)}));
  }
  const QColor lights[4] = {QColor(255, 90, 90), QColor(255, 220, 90), QColor(110, 200, 255), QColor(200, 120, 255)};
  const QPointF spots[7] = {{36, 60}, {54, 57}, {44, 50}, {40, 44}, {53, 41}, {46, 33}, {50, 27}};
  for (int i = 0; i < 7; ++i) {
    // A third of the lights are out and the gap travels: pattern 0 darkens spots 0, 3 and 6,
    // pattern 1 darkens 2 and 5. The colours of the lit ones move on by one every third pattern,
    // through the integer division.
    const bool lit = (i + pattern) % 3 != 0;
    p.setBrush(lit ? lights[(i + pattern / 3) % 4] : lights[i % 4].darker(250));
    p.drawEllipse(spots[i], 2.2, 2.2);
  }
  Sparkle(p, QPointF(46, 12), 5 + 2 * std::sin(pattern * 0.9), colours::kGoldLight);
  return image;
}

}  // namespace

// The cases must keep the order of kNames in AnimList, which pairs name k with piece k. Any k
// outside 0..3 draws the fir tree.
QImage OtherPiece(int k, int pattern) {
  const double phase = pattern / 10.0;  // patterns 0 and 10 meet, so 1..10 loops smoothly
  switch (k) {
    case 0: return Crystal(phase);
    case 1: return Lantern(phase, pattern);
    case 2: return Mushrooms(phase);
    case 3: return Pinwheel(pattern);
    default: return FirTree(pattern);
  }
}

orb::assets::ImageList SurfaceList() {
  orb::assets::ImageList list;
  for (int k = 0; k < kSurfaces; ++k) list.items.push_back(ToItem(kSurfaceKinds[k].name, SurfaceTile(k), true));
  return list;
}

orb::assets::ImageList LandList() {
  orb::assets::ImageList list;
  for (int k = 0; k < kLands; ++k) list.items.push_back(ToItem(kLandKinds[k].name, LandBlock(k), true));
  return list;
}

orb::assets::ImageList AnimList() {
  static const char* const kNames[kOthers] = {"floating crystal", "lantern", "glowing mushrooms", "pinwheel", "fir tree"};
  orb::assets::ImageList list;
  for (int k = 0; k < kOthers; ++k) {
    std::vector<QImage> patterns;
    // Pattern 0 is included ahead of the ten that loop, which makes eleven pictures.
    for (int i = 0; i < kOtherPatterns; ++i) patterns.push_back(OtherPiece(k, i));
    // The size of a single pattern, 92 x 90, is handed over beside the strip that holds them all.
    list.items.push_back(ToItem(kNames[k], Strip(patterns), true, patterns.front().size()));
  }
  return list;
}

}  // namespace assetgen
