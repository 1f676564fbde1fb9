// Drawing helpers shared by every picture: the palette, fonts, buttons, panels, the night sky,
// and the conversion of a drawn picture into an item of a picture collection.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/collections.h"

namespace assetgen {

// The colour the collections leave out where an item is transparent. No drawn pixel comes
// near it at 5-6-5 precision (ToItem makes sure).
inline const QColor kKey(255, 0, 255);

namespace colours {
inline const QColor kNight(0, 50, 100);       // the base of the whole look
inline const QColor kNightDeep(2, 18, 44);
inline const QColor kNightDark(1, 8, 22);
inline const QColor kPanelTop(14, 62, 118);
inline const QColor kPanelBottom(3, 26, 60);
inline const QColor kGold(240, 192, 84);
inline const QColor kGoldLight(255, 232, 160);
inline const QColor kGoldDark(150, 100, 30);
inline const QColor kCream(255, 242, 214);
inline const QColor kSky(120, 180, 240);
inline const QColor kEdge(4, 14, 32);         // what half-covered edge pixels are blended with
}  // namespace colours

// A deterministic random source, so every build draws the same pictures.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Below(int n);                      // [0, n)

 private:
  std::uint32_t state_;
};

// A transparent ARGB picture and a painter on it with antialiasing switched on.
QImage NewImage(int width, int height, QColor fill = Qt::transparent);
void Prepare(QPainter& p);

// Fonts by pixel size: the sans face for text, the serif face for titles.
QFont Sans(int pixels, bool bold = true);
QFont Serif(int pixels, bool bold = true);

// Text with a dark drop shadow, aligned in a rectangle.
void ShadowText(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font,
                const QColor& colour);
// Large text filled with a gold gradient and outlined dark, centred in a rectangle.
void GoldTitle(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               double outline = 3.0);
// A text path scaled to fill a box (used for digits).
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box);

// A rounded gold-rimmed push button face with its label.
void Button(QPainter& p, const QRectF& face, const QString& label, int fontPixels = 20);
// The face of a button drawn inside its click rectangle (inset so the edges stay inside).
QRectF FaceIn(const QRect& click, int inset = 2);
// A rounded panel: deep blue gradient, gold rim.
void Panel(QPainter& p, const QRectF& box, double radius = 16);
// A dark recessed well (digit slots, title lines, level tiles).
void Well(QPainter& p, const QRectF& box, double radius = 6);
// The night sky: gradient, stars and soft glows.
void NightSky(QPainter& p, const QSize& size, std::uint32_t seed);
// A small four-pointed sparkle.
void Sparkle(QPainter& p, const QPointF& centre, double radius, const QColor& colour);

// Lays pattern pictures of one size side by side, left to right.
QImage Strip(const std::vector<QImage>& patterns);

// Turns a drawn picture into a collection item. Transparent items: pixels less than half
// covered become the key colour, the others are blended over kEdge and kept opaque.
// Opaque items are composed over black. Several patterns: pass the pattern size.
orb::assets::ImageItem ToItem(std::string name, const QImage& picture, bool transparent,
                              QSize pattern = QSize());

}  // namespace assetgen
