/*
 * Builds a column of numbered picture buttons in a scroll box and keeps at most one pressed. The
 * constructor sets up an empty content widget, Fill puts the buttons on it, and ShowPressed later
 * finds a button by its caption. That caption is the item's index as text, and it is also what the
 * `chosen` callback receives, so changing it affects both. Fill removes no earlier buttons, so it
 * suits one call per page.
 */
#include "editor/palettepage.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include "editor/imagelists.h"
#include "editor/style.h"

namespace orb::editor {
namespace {

// The button's glyph: the item picture's area (0, 0) to (91, 91) scaled into 63 x 63 pixels
// of a transparent 64 x 64 bitmap.
QImage PaletteGlyph(const assets::ImageItem& item) {
  QImage glyph(64, 64, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  if (!item.HasPicture()) return glyph;
  // This QImage only refers to the item's pixels; the copy() below makes the glyph independent of
  // them.
  const QImage picture(item.rgba.data(), item.pictureWidth, item.pictureHeight,
                       item.pictureWidth * 4, QImage::Format_RGBA8888);
  // copy() fills what lies outside a smaller picture with transparent pixels.
  const QImage area = picture.copy(0, 0, 91, 91).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(0, 0, 63, 63), area);
  return glyph;
}

}  // namespace

PalettePage::PalettePage(const QString& title, bool framed, QWidget* parent)
    : QScrollArea(parent), title_(title), content_(new QWidget), group_(this) {
  setObjectName(title + "Page");
  setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
  setFont(EditorFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  setPalette(palette);
  // The scroll area does not resize its content by itself, so the size is set by hand: zero here,
  // the real one at the end of Fill.
  content_->resize(0, 0);
  setWidget(content_);
  group_.setExclusive(true);
}

void PalettePage::Fill(const assets::ImageList& list, std::function<void(const QString&)> chosen) {
  int bottom = 0;
  for (const PaletteEntry& entry : PaletteEntries(list)) {
    const assets::ImageItem& item = list.items[static_cast<std::size_t>(entry.index)];
    auto* button = new QToolButton(content_);
    const QString caption = QString::number(entry.index);
    button->setObjectName(title_ + "Item" + caption);
    button->setText(caption);
    button->setToolTip(QString::fromStdString(item.name));
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(64, 64));
    button->setIcon(QPixmap::fromImage(PaletteGlyph(item)));
    button->setGeometry(kPaletteLeft, entry.top, kPaletteButtonWidth, kPaletteButtonHeight);
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    group_.addButton(button);
    // The callback and caption are captured by value, as both must outlive this call. `clicked` is
    // not sent by setChecked, so ShowPressed does not choose an item.
    QObject::connect(button, &QToolButton::clicked, [chosen, caption] { chosen(caption); });
    bottom = entry.top + kPaletteButtonHeight;
  }
  content_->resize(kPaletteLeft + kPaletteButtonWidth, bottom);
}

void PalettePage::ShowPressed(int index) {
  const QString caption = QString::number(index);
  // An exclusive group refuses to release its pressed button, so without this pause an index with
  // no button would leave the old one pressed.
  group_.setExclusive(false);
  for (QAbstractButton* button : group_.buttons()) button->setChecked(button->text() == caption);
  group_.setExclusive(true);
}

}  // namespace orb::editor
