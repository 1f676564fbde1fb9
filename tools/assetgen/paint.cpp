/*
 * Paints the shared parts of every picture with QPainter and turns the finished image into raw
 * RGBA bytes for a collection. A picture normally comes from NewImage, gets a painter set up by
 * Prepare, is drawn on by the helpers, may be joined with others by Strip, and ends in ToItem.
 * Helpers that change pen, brush or font save and restore the painter, so callers can mix them in
 * any order. Only Prepare leaves its settings behind on purpose. Randomness comes from a seeded
 * Rng alone, whose state advances with every draw.
 */
#include "tools/assetgen/paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace assetgen {

// Each step only shifts and xors, so a state of zero would stay zero for good. The constructor's
// added constant keeps seed 0 away from that: it starts at 12345.
std::uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The remainder splits the range into a million steps, so hi itself is not reached: Uniform(90,
// 240) ends at 239.99985.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() % 1000000) / 1e6; }

// n must be at least 1: zero would divide by zero, and a negative n would turn into a huge
// unsigned divisor.
int Rng::Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

// The fill is needed because a new QImage holds undefined pixels.
QImage NewImage(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// The hints belong to the painter, not to the image, so each new QPainter on the same picture
// needs this call again.
void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Sizes are in pixels, not points, so the text does not depend on the screen's resolution setting.
QFont Sans(int pixels, bool bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont Serif(int pixels, bool bold) {
  QFont font("DejaVu Serif");
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void ShadowText(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font,
                const QColor& colour) {
  p.save();
  p.setFont(font);
  p.setPen(QColor(0, 6, 18, 220));
  // The shadow goes first so that the coloured text covers all of it but the lower right edge.
  p.drawText(box.translated(1.5, 1.5), flags, text);
  p.setPen(colour);
  p.drawText(box, flags, text);
  p.restore();
}

static QPainterPath CentredTextPath(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QFontMetricsF metrics(font);
  const QRectF bounds = path.boundingRect();
  // Centre on the ink horizontally and on the cap height vertically, so text sits evenly.
  const double x = box.center().x() - bounds.center().x();
  // The path was built with its baseline at y = 0, so this shift is the final baseline. With a box
  // centre of 115 and a cap height of 70 it is 150, and capitals reach from 80 to 150.
  const double y = box.center().y() + metrics.capHeight() / 2.0;
  return path.translated(x, y);
}

void GoldTitle(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               double outline) {
  const QPainterPath path = CentredTextPath(text, font, box);
  const QRectF ink = path.boundingRect();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 4, 14, 170));
  p.drawPath(path.translated(outline * 0.8, outline * 1.1));
  // A stroke is centred on the path, so the pen is twice the wanted width. The gold fill drawn
  // later covers the inner half and leaves `outline` pixels visible.
  p.setPen(QPen(QColor(40, 22, 4), outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  // The gradient spans the ink, not the box, so the sharp change between 0.45 and 0.55 crosses the
  // middle of the letters.
  QLinearGradient fill(ink.topLeft(), ink.bottomLeft());
  fill.setColorAt(0.0, colours::kGoldLight);
  fill.setColorAt(0.45, colours::kGold);
  fill.setColorAt(0.55, QColor(214, 150, 50));
  fill.setColorAt(1.0, QColor(255, 214, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  p.restore();
}

// Width and height are scaled separately, so the proportions of the font are not kept. The text
// must have visible ink, since an empty outline would divide by zero.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF ink = path.boundingRect();
  QTransform t;
  // Points pass through these calls in reverse order: the ink moves to the origin, is scaled to
  // the box size, then moves to the box corner.
  t.translate(box.left(), box.top());
  t.scale(box.width() / ink.width(), box.height() / ink.height());
  t.translate(-ink.left(), -ink.top());
  return t.map(path);
}

QRectF FaceIn(const QRect& click, int inset) {
  return QRectF(click.left() + inset, click.top() + inset, click.width() - 2 * inset,
                click.height() - 2 * inset);
}

void Button(QPainter& p, const QRectF& face, const QString& label, int fontPixels) {
  p.save();
  // The cap keeps low buttons from getting corners rounder than their height allows: a face 24
  // high gets 10, one 40 high gets 12.
  const double radius = std::min(face.height() / 2.0 - 2, 12.0);
  QLinearGradient rim(face.topLeft(), face.bottomLeft());
  rim.setColorAt(0.0, colours::kGoldLight);
  rim.setColorAt(0.5, colours::kGold);
  rim.setColorAt(1.0, colours::kGoldDark);
  p.setPen(Qt::NoPen);
  p.setBrush(rim);
  p.drawRoundedRect(face, radius, radius);
  const QRectF inner = face.adjusted(2.5, 2.5, -2.5, -2.5);
  QLinearGradient body(inner.topLeft(), inner.bottomLeft());
  body.setColorAt(0.0, QColor(44, 118, 196));
  body.setColorAt(0.48, QColor(16, 72, 148));
  body.setColorAt(0.52, QColor(8, 56, 124));
  body.setColorAt(1.0, QColor(4, 34, 84));
  p.setBrush(body);
  p.drawRoundedRect(inner, radius - 2, radius - 2);
  // A soft gloss on the upper half.
  QRectF gloss = inner.adjusted(4, 2, -4, -inner.height() * 0.52);
  // The gloss ends at 48% of the inner height, exactly where the body gradient starts its quick
  // drop, so both read as one reflection.
  QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
  shine.setColorAt(0.0, QColor(255, 255, 255, 80));
  shine.setColorAt(1.0, QColor(255, 255, 255, 8));
  p.setBrush(shine);
  p.drawRoundedRect(gloss, radius - 4, radius - 4);
  ShadowText(p, inner, Qt::AlignCenter, label, Sans(fontPixels), colours::kGoldLight);
  p.restore();
}

void Panel(QPainter& p, const QRectF& box, double radius) {
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient rim(box.topLeft(), box.bottomRight());
  rim.setColorAt(0.0, colours::kGoldLight);
  rim.setColorAt(0.5, colours::kGoldDark);
  rim.setColorAt(1.0, colours::kGold);
  p.setBrush(rim);
  p.drawRoundedRect(box, radius, radius);
  const QRectF inner = box.adjusted(3, 3, -3, -3);
  QLinearGradient body(inner.topLeft(), inner.bottomLeft());
  body.setColorAt(0.0, colours::kPanelTop);
  body.setColorAt(1.0, colours::kPanelBottom);
  p.setBrush(body);
  p.drawRoundedRect(inner, radius - 3, radius - 3);
  // The glow is centred on the top edge, so only its lower half falls inside the panel.
  QRadialGradient glow(inner.center().x(), inner.top(), inner.width() * 0.7);
  glow.setColorAt(0.0, QColor(120, 180, 255, 40));
  glow.setColorAt(1.0, QColor(120, 180, 255, 0));
  p.setBrush(glow);
  p.drawRoundedRect(inner, radius - 3, radius - 3);
  p.setPen(QPen(QColor(255, 230, 160, 60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(inner.adjusted(3, 3, -3, -3), radius - 6, radius - 6);
  p.restore();
}

void Well(QPainter& p, const QRectF& box, double radius) {
  p.save();
  p.setPen(Qt::NoPen);
  // Dark above and light below is the reverse of the raised rims, which makes the box look sunken.
  QLinearGradient edge(box.topLeft(), box.bottomLeft());
  edge.setColorAt(0.0, QColor(0, 4, 12));
  edge.setColorAt(1.0, QColor(70, 120, 180));
  p.setBrush(edge);
  p.drawRoundedRect(box, radius, radius);
  QLinearGradient inside(box.topLeft(), box.bottomLeft());
  inside.setColorAt(0.0, QColor(0, 8, 22));
  inside.setColorAt(1.0, QColor(4, 22, 48));
  p.setBrush(inside);
  p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
  p.restore();
}

void Sparkle(QPainter& p, const QPointF& c, double r, const QColor& colour) {
  p.save();
  QPainterPath star;
  // The control points lie close to the centre, which bends the sides inwards; a larger factor
  // gives a fatter star.
  const double w = r * 0.22;
  star.moveTo(c.x(), c.y() - r);
  star.quadTo(c.x() + w, c.y() - w, c.x() + r, c.y());
  star.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + r);
  star.quadTo(c.x() - w, c.y() + w, c.x() - r, c.y());
  star.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - r);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
  p.restore();
}

void NightSky(QPainter& p, const QSize& size, std::uint32_t seed) {
  p.save();
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0.0, QColor(1, 6, 20));
  sky.setColorAt(0.55, QColor(0, 30, 68));
  sky.setColorAt(1.0, colours::kNight);
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  // All clouds and stars share this one sequence, so adding or removing a draw changes everything
  // placed after it.
  Rng rng(seed);
  // Soft clouds of light.
  for (int i = 0; i < 7; ++i) {
    const QPointF c(rng.Uniform(0, size.width()), rng.Uniform(0, size.height()));
    const double r = rng.Uniform(90, 240);
    QRadialGradient glow(c, r);
    const QColor tint = (i % 3 == 0) ? QColor(110, 70, 200) : QColor(40, 120, 220);
    glow.setColorAt(0.0, QColor(tint.red(), tint.green(), tint.blue(), 34));
    glow.setColorAt(1.0, QColor(tint.red(), tint.green(), tint.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r, r);
  }
  // The count follows the area: 800 x 600 gives 200 stars.
  const int stars = size.width() * size.height() / 2400;
  for (int i = 0; i < stars; ++i) {
    const QPointF c(rng.Uniform(0, size.width()), rng.Uniform(0, size.height()));
    // Stars fade towards the horizon, down to 0.4 of their brightness at the bottom. The sparkle
    // test below, over 0.85, can therefore succeed only in the top quarter.
    const double bright = rng.Uniform(0.25, 1.0) * (1.0 - 0.6 * c.y() / size.height());
    const int alpha = static_cast<int>(255 * bright);
    const QColor colour = rng.Below(5) == 0 ? QColor(255, 226, 170, alpha)
                                            : QColor(210, 228, 255, alpha);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double r = rng.Uniform(0.5, 1.4);
    p.drawEllipse(c, r, r);
    if (bright > 0.85 && rng.Below(3) == 0) Sparkle(p, c, r * 4.5, colour);
  }
  p.restore();
}

QImage Strip(const std::vector<QImage>& patterns) {
  if (patterns.empty()) return QImage();
  // The first picture sets the cell size, so the others must match it.
  const int w = patterns.front().width();
  const int h = patterns.front().height();
  QImage strip = NewImage(w * static_cast<int>(patterns.size()), h);
  QPainter p(&strip);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (std::size_t i = 0; i < patterns.size(); ++i) p.drawImage(static_cast<int>(i) * w, 0, patterns[i]);
  return strip;
}

orb::assets::ImageItem ToItem(std::string name, const QImage& picture, bool transparent,
                              QSize pattern) {
  orb::assets::ImageItem item;
  item.name = std::move(name);
  item.pictureWidth = picture.width();
  item.pictureHeight = picture.height();
  // The default QSize is invalid, so a single picture leaves the pattern fields of the item
  // untouched.
  if (pattern.isValid() && pattern != picture.size()) {
    item.patternWidth = pattern.width();
    item.patternHeight = pattern.height();
  }
  item.transparent = transparent;
  // Red sits in the low byte, then green, then blue.
  item.transparentColor = static_cast<orb::assets::Colour>(kKey.red() | kKey.green() << 8 |
                                                           kKey.blue() << 16);
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The cast comes first so that the product is computed in size_t rather than int.
  item.rgba.resize(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
  std::uint8_t* out = item.rgba.data();
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x, out += 4) {
      const QRgb px = row[x];
      const int a = qAlpha(px);
      int r = qRed(px), g = qGreen(px), b = qBlue(px);
      // The cut is hard: alpha 127 becomes key, alpha 128 stays as an opaque pixel.
      if (transparent && a < 128) {
        out[0] = static_cast<std::uint8_t>(kKey.red());
        out[1] = static_cast<std::uint8_t>(kKey.green());
        out[2] = static_cast<std::uint8_t>(kKey.blue());
        out[3] = 0;
        continue;
      }
      if (transparent) {  // premultiplied colour over the dark edge colour
        // The channels are already multiplied by alpha, so only the edge colour's share is added
        // and the sum cannot pass 255. White at alpha 128 becomes 129, 134, 143.
        r += (255 - a) * colours::kEdge.red() / 255;
        g += (255 - a) * colours::kEdge.green() / 255;
        b += (255 - a) * colours::kEdge.blue() / 255;
      }
      // Keep clear of the key at 5-6-5 precision.
      if ((r >> 3) == (kKey.red() >> 3) && (g >> 2) == (kKey.green() >> 2) &&
          (b >> 3) == (kKey.blue() >> 3)) {
        // This catches red and blue of 248 or more with green below 4; green 8 is two steps away
        // from the key's at six bits.
        g = 8;
      }
      out[0] = static_cast<std::uint8_t>(r);
      out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(b);
      out[3] = 255;
    }
  }
  return item;
}

}  // namespace assetgen
