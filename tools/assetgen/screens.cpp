/*
 * Paints the full-screen pages, the logo and the main menu's entries. A page starts as an opaque
 * black screen, is covered by a night sky with its own fixed seed, and then gets panels, text and
 * buttons in the order they must overlap. Its picture begins at the screen's corner, so click
 * rectangles from the layout are used without shifting. Small scenes are put together by Island
 * from tiles, marbles and targets, and the about page reuses the finished logo.
 */
#include "tools/assetgen/screens.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "tools/assetgen/board.h"
#include "tools/assetgen/hud.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/marbles.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

// The black fill makes every pixel opaque from the start, unlike NewImage's default.
QImage Screen() { return NewImage(layout::kScreen.width(), layout::kScreen.height(), Qt::black); }

void Moon(QPainter& p, const QPointF& c, double r) {
  p.save();
  QRadialGradient halo(c, r * 3.2);
  // The halo fades to the same colour at zero alpha, so it ends without a visible edge 3.2 radii
  // out.
  halo.setColorAt(0, QColor(255, 240, 200, 70));
  halo.setColorAt(1, QColor(255, 240, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(c, r * 3.2, r * 3.2);
  // The gradient's centre is moved up and to the left, which makes the disc look lit from there.
  // Beyond 1.4 radii the darker end colour simply continues.
  QRadialGradient body(c.x() - r * 0.4, c.y() - r * 0.4, r * 1.4);
  body.setColorAt(0, QColor(255, 250, 230));
  body.setColorAt(1, QColor(226, 206, 160));
  p.setBrush(body);
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(200, 180, 140, 90));
  p.drawEllipse(QPointF(c.x() + r * 0.3, c.y() + r * 0.1), r * 0.22, r * 0.22);
  p.drawEllipse(QPointF(c.x() - r * 0.25, c.y() + r * 0.45), r * 0.14, r * 0.14);
  p.restore();
}

// A little isometric island of cells with marbles and targets, drawn back to front.
// Each entry: cell column and row on the island, the piece (0 none, 1 marble, 2 target,
// 3 land block) and its colour or kind.
struct Piece {
  int col, row, kind, which;
};

void Island(QPainter& p, const QPointF& origin, int columns, int rows, int surface,
            std::initializer_list<Piece> pieces) {
  // Gives the top corner of a cell's diamond. A column goes 46 right and 21 down, a row 46 left
  // and 21 down. With the origin at (150, 322), cell (2, 0) is at (242, 364) and cell (0, 2) at
  // (58, 364).
  auto top = [&](int c, int r) { return QPointF(origin.x() + (c - r) * 46.0, origin.y() + (c + r) * 21.0); };
  // All tiles go down before any piece, so no tile can cover a marble. With an even `surface`, a
  // cell gets the second tile kind only where c * r is odd; on a 3 x 3 island that is just the
  // middle one.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) p.drawImage(top(c, r) - QPointF(46, 0), SurfaceTile((surface + c * r) % 2 == 0 ? surface : surface + 1));
  // Cells with the same column plus row are equally far away. Going up in that sum lets nearer
  // pieces cover the ones behind them, whatever order the list has.
  for (int depth = 0; depth < columns + rows; ++depth) {
    for (const Piece& piece : pieces) {
      if (piece.col + piece.row != depth) continue;
      QImage picture;
      if (piece.kind == 1) picture = BallOnCell(piece.which);
      else if (piece.kind == 2) picture = TargetOnCell(piece.which, 0.0);
      else picture = LandBlock(piece.which);
      const QPointF t = top(piece.col, piece.row);
      // The picture's bottom is set on the lower corner of the diamond, 42 below its top, so
      // taller pictures rise above the cell. A marble picture 64 high starts 22 pixels above the
      // cell's top corner.
      p.drawImage(QPointF(t.x() - 46, t.y() + 42 - picture.height()), picture);
    }
  }
}

void BackButton(QPainter& p, const QRect& click) { Button(p, FaceIn(click), "Back", 20); }

}  // namespace

QImage Logo() {
  QImage image = NewImage(layout::kIntro.width(), layout::kIntro.height(), Qt::black);
  QPainter p(&image);
  Prepare(p);
  QRadialGradient glow(image.width() / 2.0, image.height() / 2.0, image.width() * 0.55);
  glow.setColorAt(0, QColor(0, 50, 100));
  glow.setColorAt(0.6, QColor(0, 20, 46));
  glow.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(image.rect(), glow);
  // The fixed seed repeats the same star pattern each time Logo runs, including the call from
  // AboutPage.
  Rng rng(7);
  for (int i = 0; i < 40; ++i) {
    p.setPen(Qt::NoPen);
    // Alpha runs from 60 to 209, so no star vanishes and none is fully opaque.
    p.setBrush(QColor(220, 230, 255, rng.Below(150) + 60));
    p.drawEllipse(QPointF(rng.Uniform(0, 385), rng.Uniform(0, 100)), 0.8, 0.8);
  }
  // The title's box, 52 to 333, lies between the two marbles, which take 8 to 46 and 339 to 377.
  GoldTitle(p, QRectF(52, 4, 281, 64), "Marbloom", Serif(50), 2.5);
  p.drawImage(QPointF(8, 18), RenderMarble(38, QColor(40, 100, 230), 7));
  p.drawImage(QPointF(339, 18), RenderMarble(38, QColor(220, 40, 44), 0));
  // The "2" sits in a little glass medallion under the name.
  p.drawImage(QPointF(178, 67), RenderMarble(30, QColor(246, 214, 40), -1));
  // The box equals the medallion's square, which centres the digit on the glass.
  GoldTitle(p, QRectF(178, 67, 30, 30), "2", Serif(22), 1.5);
  Sparkle(p, QPointF(300, 76), 7, QColor(255, 250, 220));
  Sparkle(p, QPointF(86, 80), 5, colours::kGoldLight);
  return image;
}

QImage MainMenuBackground() {
  QImage image = Screen();
  QPainter p(&image);
  Prepare(p);
  // The sky fills the whole screen, so it has to come before everything else.
  NightSky(p, layout::kScreen, 11);
  Moon(p, QPointF(690, 86), 34);
  // Title.
  GoldTitle(p, QRectF(100, 60, 600, 110), "Marbloom", Serif(96), 4);
  const QImage two = RenderMarble(62, QColor(246, 214, 40), -1);
  // The medallion and the digit share one square, 369 to 431, centred on x = 400 like the title
  // above.
  p.drawImage(QPointF(369, 168), two);
  GoldTitle(p, QRectF(369, 168, 62, 62), "2", Serif(44), 2.5);
  ShadowText(p, QRectF(0, 236, 800, 24), Qt::AlignCenter, "a marble puzzle under the night sky",
             Serif(17, false), colours::kSky);
  // Islands either side of the menu.
  Island(p, QPointF(150, 322), 3, 3, 0, {{0, 0, 1, 0}, {2, 0, 2, 0}, {0, 2, 3, 0}, {1, 2, 1, 7}, {2, 2, 2, 7}});
  // Each entry reads column, row, kind, which: {1, 0, 1, 2} is a marble of colour 2 and {2, 1, 2,
  // 2} its target. Surface 4 mixes in tile 5.
  Island(p, QPointF(650, 336), 3, 3, 4, {{0, 0, 3, 1}, {1, 0, 1, 2}, {2, 1, 2, 2}, {0, 2, 1, 4}, {2, 2, 2, 4}});
  // A frame behind the entries (the entries and their highlight are drawn over it).
  QRectF frame(layout::kMenuFree.left() - 14, layout::kMenuFree.top() - 14,
               layout::kMenuFree.width() + 28, layout::kMenuFree.height() + 28);
  // Frame and fill are partly transparent, so the sky still shows through behind the entries.
  p.setPen(QPen(QColor(240, 192, 84, 140), 1.5));
  p.setBrush(QColor(0, 10, 30, 150));
  p.drawRoundedRect(frame, 18, 18);
  ShadowText(p, QRectF(0, 572, 790, 20), Qt::AlignRight | Qt::AlignVCenter, "version 2.0",
             Sans(12, false), QColor(150, 180, 220));
  return image;
}

QImage MenuEntry(const QString& label) {
  QImage image = NewImage(layout::kEntry.width(), layout::kEntry.height());
  QPainter p(&image);
  Prepare(p);
  // The entry is all button, so it fills the picture but for half a pixel that keeps the rim's
  // soft edge from being cut off. The corners stay transparent.
  Button(p, QRectF(0.5, 0.5, layout::kEntry.width() - 1, layout::kEntry.height() - 1), label, 18);
  return image;
}

QImage InfoPage() {
  QImage image = Screen();
  QPainter p(&image);
  Prepare(p);
  NightSky(p, layout::kScreen, 23);
  GoldTitle(p, QRectF(0, 14, 800, 60), "How to Play", Serif(46));
  const QRectF panel(40, 80, 720, 446);
  Panel(p, panel, 18);
  const char* const steps[] = {
      "Every marble wants to go home: to the target of its own colour and symbol.",
      "Click a marble to pick it up. Golden arrows appear on the free cells beside it.",
      "Click an arrow and the marble rolls that way until something stands in its path.",
      "A marble that stops right in front of its own target drops into it.",
      "Bring every marble home to win the level. Fewer steps, better score!",
  };
  // The steps start at 94 and follow 36 apart. The fifth starts at 238 and its text box ends at
  // 270, just above the dividing line at 272, so another step would need the lower half moved.
  double y = panel.top() + 14;
  for (int i = 0; i < 5; ++i) {
    const QRectF badge(panel.left() + 20, y + 2, 24, 24);
    p.setPen(QPen(colours::kGold, 2));
    p.setBrush(QColor(6, 40, 96));
    p.drawEllipse(badge);
    ShadowText(p, badge, Qt::AlignCenter, QString::number(i + 1), Sans(14), colours::kGoldLight);
    // The box is higher than the badge and wraps, so a long step can take two lines and stay
    // centred on its number.
    ShadowText(p, QRectF(panel.left() + 54, y - 4, 440, 36), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               steps[i], Sans(14, false), colours::kCream);
    y += 36;
  }
  // A worked example on the right: marble, mark, target in one line.
  const QPointF origin(panel.right() - 150, panel.top() + 40);
  // One row of three cells, with the marble in the first and its target in the last; the middle
  // stays free for the mark.
  Island(p, origin, 3, 1, 4, {{0, 0, 1, 7}, {2, 0, 2, 7}});
  // Only the first 92 x 42 pixels of the strip are used. The offset of 21 down is where Island put
  // the middle tile: its top corner is 46 right and 21 down, and tiles are drawn 46 to the left of
  // it.
  p.drawImage(origin + QPointF(0, 21), ShotMarkStrip(34).copy(0, 0, 92, 42));
  ShadowText(p, QRectF(panel.right() - 212, panel.top() + 142, 200, 30), Qt::AlignCenter | Qt::TextWordWrap,
             "same colour, same symbol", Sans(13, false), colours::kSky);
  // The keys and the gamepad's buttons, side by side.
  const double keysTop = panel.top() + 200;
  p.setPen(QPen(QColor(240, 192, 84, 120), 1));
  p.drawLine(QPointF(panel.left() + 24, keysTop - 8), QPointF(panel.right() - 24, keysTop - 8));
  struct Binding {
    const char* keys;
    const char* does;
  };
  const Binding keyboard[] = {
      {"Tab, Shift+Tab", "next, previous marble"},
      {"Arrow keys", "choose an arrow"},
      {"Enter, Space", "roll the marble"},
      {"Backspace, U", "take a step back"},
      {"Y", "take it forward again"},
      {"R / H", "restart / hint"},
      {"V", "whole board, and back"},
      {"M / Esc", "sound off, on / menu"},
  };
  const Binding gamepad[] = {
      {"D-pad, left stick", "move to a marble or arrow"},
      {"A", "roll the marble"},
      {"B", "take a step back"},
      {"X", "hint"},
      {"Y", "restart"},
      {"Back", "whole board, and back"},
      {"Start", "menu"},
  };
  // Draws a title and `count` rows, the keys at the left and their meaning 140 pixels further
  // right. The rows come in as a pointer, so the count must be passed along.
  auto column = [&](double left, const char* title, const Binding* rows, int count) {
    ShadowText(p, QRectF(left, keysTop, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, title, Sans(17), colours::kGoldLight);
    double rowY = keysTop + 28;
    for (int i = 0; i < count; ++i) {
      ShadowText(p, QRectF(left + 6, rowY, 136, 24), Qt::AlignLeft | Qt::AlignVCenter, rows[i].keys, Sans(13),
                 colours::kCream);
      ShadowText(p, QRectF(left + 146, rowY, 190, 24), Qt::AlignLeft | Qt::AlignVCenter, rows[i].does,
                 Sans(13, false), QColor(200, 222, 250));
      rowY += 26;
    }
  };
  // The counts must match the arrays. Eight rows, 26 apart from y = 308, end at 514, inside the
  // panel's bottom at 526. This column's text stops at x = 400 and the next one starts at 412.
  column(panel.left() + 24, "Keyboard", keyboard, 8);
  column(panel.left() + 372, "Gamepad", gamepad, 7);
  BackButton(p, layout::kInfoBack);
  return image;
}

QImage AboutPage() {
  QImage image = Screen();
  QPainter p(&image);
  Prepare(p);
  NightSky(p, layout::kScreen, 37);
  Moon(p, QPointF(110, 96), 26);
  const QRectF panel(150, 40, 500, 470);
  Panel(p, panel, 18);
  const QImage logo = Logo();
  // Half the logo's width is taken from 400, the middle of both the panel and an 800-pixel screen.
  const QPointF logoAt(400 - logo.width() / 2.0, panel.top() + 24);
  p.setPen(QPen(colours::kGold, 2));
  p.setBrush(Qt::NoBrush);
  // The frame is widened by 2 because the pen is centred on its line; it therefore covers 1 to 3
  // pixels outside the logo.
  p.drawRect(QRectF(logoAt, QSizeF(logo.size())).adjusted(-2, -2, 2, 2));
  p.drawImage(logoAt, logo);
  struct Line {
    const char* text;
    int size;
    bool bold;
    QColor colour;
    // The distance from this line's top to the next one's, so it sets the grouping of the text;
    // the last line needs none.
    double gap;
  };
  const Line lines[] = {
      {"An isometric marble puzzle", 18, false, colours::kSky, 40},
      {"Version 2.0", 15, false, QColor(200, 222, 250), 44},
      {"Made by the Marbloom 2 developers", 18, true, colours::kGoldLight, 34},
      {"Released under the MIT licence", 16, false, colours::kCream, 34},
      {"Made with SDL2 and Qt", 16, false, colours::kCream, 44},
      {"Every picture and every note of music", 14, false, QColor(180, 204, 240), 22},
      {"is drawn and played by our own code.", 14, false, QColor(180, 204, 240), 40},
      {"Thank you for playing!", 18, true, colours::kGold, 0},
  };
  // The gaps add up to 258, which puts the last line at 448 to 474, still above the panel's bottom
  // at 510. Longer gaps or more lines have to fit in what remains.
  double y = panel.top() + 150;
  for (const Line& line : lines) {
    ShadowText(p, QRectF(panel.left(), y, panel.width(), 26), Qt::AlignCenter, line.text,
               Sans(line.size, line.bold), line.colour);
    y += line.gap;
  }
  // Both marbles are 40 wide and stand 30 pixels in from their side of the panel, hence 30 on the
  // left and 70 on the right.
  p.drawImage(QPointF(panel.left() + 30, panel.bottom() - 110), RenderMarble(40, QColor(150, 70, 220), 10));
  p.drawImage(QPointF(panel.right() - 70, panel.bottom() - 110), RenderMarble(40, QColor(30, 160, 70), 4));
  BackButton(p, layout::kAboutBack);
  return image;
}

QImage LevelSelect() {
  QImage image = Screen();
  QPainter p(&image);
  Prepare(p);
  NightSky(p, layout::kScreen, 51);
  ShadowText(p, QRectF(0, 2, 800, 24), Qt::AlignCenter, "Select Level", Serif(20), colours::kGoldLight);
  // The 10 x 5 grid; the game writes the numbers into the wells and the level's marble
  // colours below them.
  for (int s = 0; s < layout::kTileRows; ++s) {
    for (int c = 0; c < layout::kTileColumns; ++c) {
      const double left = layout::kTileLeft + layout::kTilePitch * c;
      const double top = layout::kTileTop + layout::kTilePitch * s;
      // The tile is inset by 2.5 pixels from its grid position, which leaves room for the border
      // stroke.
      const QRectF tile(left + 2.5, top + 2.5, 68, 68);
      QLinearGradient body(tile.topLeft(), tile.bottomLeft());
      body.setColorAt(0, QColor(22, 78, 140));
      body.setColorAt(1, QColor(4, 30, 70));
      p.setPen(QPen(QColor(120, 160, 210, 160), 1.2));
      p.setBrush(body);
      p.drawRoundedRect(tile, 8, 8);
      // The well ends 48 pixels below the grid position and the tile at 70.5, so about 22 pixels
      // stay free under it for the marble colours.
      Well(p, QRectF(left + 12, top + 16, 41, 32), 6);
    }
  }
  ShadowText(p, QRectF(0, 400, 800, 26), Qt::AlignCenter, "Pick a level, then press Start",
             Sans(16, false), colours::kSky);
  // Page switch: two round arrow buttons with the page number between them.
  auto roundButton = [&](const QRect& click, bool left) {
    // The centre is computed in doubles because QRect::center() gives whole pixels and would be
    // off by half a pixel for even sizes.
    const QPointF c(click.left() + click.width() / 2.0, click.top() + click.height() / 2.0);
    QRadialGradient knob(c.x() - 5, c.y() - 6, 20);
    knob.setColorAt(0, QColor(60, 140, 220));
    knob.setColorAt(1, QColor(6, 40, 96));
    p.setPen(QPen(colours::kGold, 2.2));
    p.setBrush(knob);
    p.drawEllipse(c, 15, 15);
    // The sign mirrors the triangle: its tip lies 6 pixels from the centre in the pointing
    // direction and its base 4 pixels the other way.
    const double d = left ? -1 : 1;
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kGoldLight);
    p.drawPolygon(QPolygonF({QPointF(c.x() + 6 * d, c.y()), QPointF(c.x() - 4 * d, c.y() - 7),
                             QPointF(c.x() - 4 * d, c.y() + 7)}));
  };
  roundButton(layout::kSelPreviousPage, true);
  roundButton(layout::kSelNextPage, false);
  ShadowText(p, QRectF(352, 456, 56, 24), Qt::AlignRight | Qt::AlignVCenter, "Page", Sans(15), colours::kGoldLight);
  // A margin of 4 on every side leaves 16 x 24 pixels for the page digit, whose corner is
  // layout::kPageDigit.
  Well(p, QRectF(layout::kPageDigit.x() - 4, layout::kPageDigit.y() - 4, 24, 32), 5);
  Button(p, FaceIn(layout::kSelBack), "Back", 20);
  Button(p, FaceIn(layout::kSelStart), "Start", 20);
  return image;
}

}  // namespace assetgen
