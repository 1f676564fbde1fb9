/*
 * Draws the game's panels as pictures of their own, with buttons, labels and empty wells where
 * digits belong. Each one starts from PanelPicture and opens a new painter on the result.
 * Positions come from the layout constants in screen coordinates, and subtracting the panel's
 * origin moves them into the picture, so the drawn buttons stay on their click areas.
 * ToggleOverlay draws the whole options panel again in another state and cuts a piece out of it.
 */
#include "tools/assetgen/panels.h"

#include <QPainter>
#include <QRadialGradient>

#include "tools/assetgen/layout.h"
#include "tools/assetgen/marbles.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

// A picture placed at `origin` on the screen; `Local` turns screen rectangles into its own.
QRectF Local(const QRect& screen, const QPoint& origin) {
  // Only the position changes, not the size: a rectangle at (310, 220) with origin (300, 200)
  // lands at (10, 20). The result is still whole numbers, so the callers' toRect() for FaceIn
  // loses nothing.
  return QRectF(screen.translated(-origin));
}

QImage PanelPicture(QSize size) {
  QImage image = NewImage(size.width(), size.height());
  QPainter p(&image);
  Prepare(p);
  // The half-pixel margin keeps the antialiased rim inside the picture instead of cutting it at
  // the border.
  Panel(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 16);
  return image;
}

}  // namespace

QImage SubmenuPanel() {
  QImage image = PanelPicture(layout::kSubmenuSize);
  QPainter p(&image);
  Prepare(p);
  // The order must follow layout::kGameMenuEntries, because one index picks both the label and the
  // click area.
  const char* const labels[5] = {"Resume", "Restart", "Save Game", "Load Game", "Main Menu"};
  for (int i = 0; i < 5; ++i) {
    const QRect click = layout::Span(layout::kGameMenuEntries[static_cast<std::size_t>(i)]);
    Button(p, FaceIn(Local(click, layout::kSubmenu).toRect()), labels[i], 19);
  }
  return image;
}

QImage WinPanel() {
  QImage image = PanelPicture(layout::kWinSize);
  QPainter p(&image);
  // The hints set in PanelPicture ended with its painter. Here the smooth transform also matters
  // for the target that is scaled to 128 x 89 below.
  Prepare(p);
  const QPoint o = layout::kWin;
  GoldTitle(p, QRectF(0, 8, image.width(), 44), "Level Complete!", Serif(30), 2.5);
  Sparkle(p, QPointF(28, 26), 8, colours::kGoldLight);
  Sparkle(p, QPointF(image.width() - 28, 26), 8, colours::kGoldLight);
  const int w = layout::kNum2.width(), h = layout::kNum2.height();
  struct Row {
    const char* label;
    int firstX, lastX, y;
  };
  // Time gets a single well from the first minute digit to the last second digit.
  const Row rows[3] = {
      {"Level", layout::kWinNumberX[0], layout::kWinNumberX[2], layout::kWinLevelY},
      {"Time", layout::kWinMinuteX[0], layout::kWinSecondX[1], layout::kWinTimeY},
      {"Steps", layout::kWinNumberX[0], layout::kWinNumberX[2], layout::kWinStepsY},
  };
  // Draws a well around a run of digits and returns its rectangle, so that labels can be placed
  // against it.
  auto wellOf = [&](int firstX, int lastX, int y) {
    // The X values are left edges, so the width of the last digit is added, plus 5 pixels on
    // either side. Digits 20 wide at 400 and 440 get a well 70 wide.
    const QRectF well(firstX - o.x() - 5, y - o.y() - 4, lastX - firstX + w + 10, h + 8);
    Well(p, well, 6);
    return well;
  };
  for (const Row& row : rows) {
    const QRectF well = wellOf(row.firstX, row.lastX, row.y);
    // The right edge lies 20 pixels left of the first minute digit in all three rows, so the
    // labels form one column even where the wells start elsewhere.
    ShadowText(p, QRectF(40, well.top(), layout::kWinMinuteX[0] - o.x() - 60, well.height()),
               Qt::AlignRight | Qt::AlignVCenter, row.label, Sans(20), colours::kCream);
  }
  const QRectF best = wellOf(layout::kWinBestX[0], layout::kWinBestX[2], layout::kWinRecordY);
  // The label ends 8 pixels before its well.
  ShadowText(p, QRectF(20, best.top(), best.left() - 28, best.height()), Qt::AlignRight | Qt::AlignVCenter,
             "Best", Sans(20), colours::kCream);
  const QRectF par = wellOf(layout::kWinNumberX[0], layout::kWinNumberX[2], layout::kWinRecordY);
  // "Par" has to fit between the two wells of this row, 8 pixels clear of each. With wells ending
  // at 170 and starting at 250 it gets 178 to 242.
  ShadowText(p, QRectF(best.right() + 8, par.top(), par.left() - best.right() - 16, par.height()),
             Qt::AlignRight | Qt::AlignVCenter, "Par", Sans(20), colours::kCream);
  // A filled target as a trophy beside the results.
  p.drawImage(QRectF(22, 62, 128, 89), TargetOnCell(kFilledTarget, 0.5));
  Button(p, FaceIn(Local(layout::kWinMainMenu, o).toRect()), "Main Menu", 18);
  Button(p, FaceIn(Local(layout::kWinNext, o).toRect()), "Next Level", 18);
  return image;
}

QImage EndingPanel() {
  QImage image = PanelPicture(layout::kWinSize);
  QPainter p(&image);
  Prepare(p);
  // The size is shared with the win panel, but the origin is this panel's own; using the other one
  // would shift every well and the button.
  const QPoint o(orb::layout::kEndingPanel.x, orb::layout::kEndingPanel.y);
  GoldTitle(p, QRectF(0, 8, image.width(), 44), "The Last Level!", Serif(30), 2.5);
  Sparkle(p, QPointF(28, 26), 8, colours::kGoldLight);
  Sparkle(p, QPointF(image.width() - 28, 26), 8, colours::kGoldLight);
  const int w = layout::kNum2.width(), h = layout::kNum2.height();
  // Wells for numbers of up to five digits.
  auto well = [&](orb::layout::Point at, int digits) {
    // Digits stand at a fixed pitch, so the last begins digits - 1 pitches after the first. Five
    // digits 18 wide at a pitch of 20 need 80 + 18 + 10 = 108 pixels.
    const QRectF box(at.x - o.x() - 5, at.y - o.y() - 4, orb::layout::kDigitPitch * (digits - 1) + w + 10, h + 8);
    Well(p, box, 6);
    return box;
  };
  auto label = [&](const QRectF& beside, const char* text) {
    ShadowText(p, QRectF(20, beside.top(), beside.left() - 32, beside.height()), Qt::AlignRight | Qt::AlignVCenter,
               text, Sans(20), colours::kCream);
  };
  const QRectF solved = well(orb::layout::kEndingSolved, 3);
  label(solved, "Levels solved");
  const QRectF all = well(orb::layout::kEndingAll, 3);
  // The word is centred in the gap between the two wells, so it follows them if they move.
  ShadowText(p, QRectF(solved.right(), all.top(), all.left() - solved.right(), all.height()), Qt::AlignCenter, "of",
             Sans(18, false), colours::kCream);
  label(well(orb::layout::kEndingSteps, 5), "Total steps");
  label(well(orb::layout::kEndingPar, 5), "Total par");
  Button(p, FaceIn(Local(layout::Span(orb::layout::kEndingSelect), o).toRect()), "Level Select", 18);
  return image;
}

QImage SlotPanel(bool withSave) {
  QImage image = PanelPicture(layout::kSlotsSize);
  QPainter p(&image);
  Prepare(p);
  const QPoint o = layout::kSlots;
  ShadowText(p, QRectF(0, 3, image.width(), 16), Qt::AlignCenter, withSave ? "Save or Load a Game" : "Load a Game",
             Sans(13), colours::kGoldLight);
  for (int k = 0; k < 5; ++k) {
    const QRect band = layout::Span(layout::SlotBand(k));
    const QRectF local = Local(band, o).adjusted(3, 3, -3, -3);
    Well(p, local, 8);
    ShadowText(p, QRectF(local.left() + 22, local.top() + 2, 120, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString("Slot %1").arg(k + 1), Sans(12), colours::kGold);
    // Steps of three give the slots clearly separate entries, starting 1, 4, 7, and the remainder
    // keeps the index inside the table. The same number serves as the marble's symbol.
    const int colour = (k * 3 + 1) % kMarbleColours;
    p.drawImage(QPointF(local.right() - 44, local.top() + 12), RenderMarble(30, MarbleColours()[colour].colour, colour));
  }
  Button(p, FaceIn(Local(layout::kSlotLoad, o).toRect()), "Load", 20);
  // Without saving, the other two buttons keep their places and this one is simply left out.
  if (withSave) Button(p, FaceIn(Local(layout::kSlotSave, o).toRect()), "Save", 20);
  Button(p, FaceIn(Local(layout::kSlotBack, o).toRect()), "Back", 20);
  return image;
}

QImage OptionPanel(bool autosave, bool music, bool sound) {
  QImage image = PanelPicture(layout::kOptionSize);
  QPainter p(&image);
  Prepare(p);
  const QPoint o = layout::kOption;
  ShadowText(p, QRectF(0, 3, image.width(), 22), Qt::AlignCenter, "Options", Serif(18), colours::kGoldLight);
  // Names, states and layout::kToggle share one index, so their order must agree.
  const char* const names[3] = {"Autosave", "Music", "Sound effects"};
  const bool states[3] = {autosave, music, sound};
  for (int i = 0; i < 3; ++i) {
    const QRectF row = Local(layout::kToggle[i], o).adjusted(2, 2, -2, -2);
    Well(p, row, 10);
    ShadowText(p, row.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, names[i], Sans(18), colours::kCream);
    // The switch: a pill with its knob on the side of the state.
    const QRectF pill(row.right() - 92, row.center().y() - 13, 80, 26);
    QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
    if (states[i]) {
      fill.setColorAt(0, QColor(120, 220, 120));
      fill.setColorAt(1, QColor(20, 120, 60));
    } else {
      fill.setColorAt(0, QColor(40, 50, 70));
      fill.setColorAt(1, QColor(16, 22, 36));
    }
    p.setPen(QPen(colours::kGold, 1.8));
    p.setBrush(fill);
    p.drawRoundedRect(pill, 13, 13);
    // The knob's centre is 13 pixels from the end, half the pill's height, so its radius of 10
    // leaves an even rim of 3.
    const QPointF knob(states[i] ? pill.right() - 13 : pill.left() + 13, pill.center().y());
    QRadialGradient k(knob.x() - 3, knob.y() - 4, 12);
    k.setColorAt(0, colours::kGoldLight);
    k.setColorAt(1, colours::kGoldDark);
    p.setBrush(k);
    p.setPen(QPen(QColor(40, 24, 4), 1));
    p.drawEllipse(knob, 10, 10);
    // The word takes the side the knob leaves free. On, the knob covers 57 to 77 of the 80 pixels
    // and the word 6 to 46; off, they cover 3 to 23 and 28 to 76.
    const QRectF word = states[i] ? QRectF(pill.left() + 6, pill.top(), 40, 26) : QRectF(pill.left() + 28, pill.top(), 48, 26);
    ShadowText(p, word, Qt::AlignCenter, states[i] ? "ON" : "OFF", Sans(13), states[i] ? QColor(255, 255, 240) : QColor(170, 186, 210));
  }
  // The two radio groups.
  struct Group {
    const char* title;
    // Both pointers must lead to at least three elements, one for each speed.
    const QRect* areas;
    const QPoint* marks;
  };
  const Group groups[2] = {{"Scroll speed", layout::kScrollRadio, layout::kScrollRadioMark},
                           {"Ball speed", layout::kBallRadio, layout::kBallRadioMark}};
  const char* const speeds[3] = {"Slow", "Normal", "Fast"};
  for (const Group& group : groups) {
    // The first area alone sets the height of the title and the well, so all three areas of a
    // group must lie in one row.
    const QRectF first = Local(group.areas[0], o);
    ShadowText(p, QRectF(28, first.top() - 40, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, group.title, Sans(18),
               colours::kGoldLight);
    Well(p, QRectF(26, first.top() - 4, 334, first.height() + 8), 10);
    for (int i = 0; i < 3; ++i) {
      // Adding half the mark's size to its corner gives the centre that RadioMark uses for its
      // dot, so a mark placed at marks[i] sits in the middle of the ring.
      const QPointF centre = QPointF(group.marks[i] - o) + QPointF(layout::kRadio.width() / 2.0, layout::kRadio.height() / 2.0);
      p.setPen(QPen(colours::kGold, 2));
      p.setBrush(QColor(2, 12, 30));
      p.drawEllipse(centre, 11, 11);
      const QRectF area = Local(group.areas[i], o);
      ShadowText(p, QRectF(centre.x() + 17, area.top(), area.right() - centre.x() - 17, area.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, speeds[i], Sans(15), colours::kCream);
    }
  }
  Button(p, FaceIn(Local(layout::kOptionConfirm, o).toRect()), "Confirm", 20);
  Button(p, FaceIn(Local(layout::kOptionLeave, o).toRect()), "Leave", 20);
  return image;
}

QImage ToggleOverlay(int toggle) {
  // One state differs from the background's off, on, on: 0 gives on, on, on; 1 gives off, off, on;
  // 2 gives off, on, off. The value also indexes kToggleOverlay without a check, so it must be 0,
  // 1 or 2.
  const bool autosave = toggle == 0, music = toggle != 1, sound = toggle != 2;
  const QImage other = OptionPanel(autosave, music, sound);
  // Both points are on the screen; their difference is the place of the cut inside the panel
  // picture.
  const QPoint at = layout::kToggleOverlay[toggle] - layout::kOption;
  return other.copy(QRect(at, layout::kToggleOverlaySize));
}

QImage RadioMark() {
  // The ground stays transparent so that the ring drawn by OptionPanel shows around the dot.
  QImage image = NewImage(layout::kRadio.width(), layout::kRadio.height());
  QPainter p(&image);
  Prepare(p);
  const QPointF c(layout::kRadio.width() / 2.0, layout::kRadio.height() / 2.0);
  QRadialGradient dot(c.x() - 2, c.y() - 3, 9);
  dot.setColorAt(0, QColor(255, 250, 220));
  dot.setColorAt(0.5, colours::kGold);
  dot.setColorAt(1, colours::kGoldDark);
  p.setPen(QPen(QColor(40, 24, 4), 1));
  p.setBrush(dot);
  p.drawEllipse(c, 7, 7);
  return image;
}

}  // namespace assetgen
