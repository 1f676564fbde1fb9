/*
 * Unpacks stored picture lists into patterns and draws them all on one tall labelled image.
 * ContactSheet works in two passes: the first cuts each item into patterns and gives its block a
 * position, the second paints headings, titles and patterns. The layout has to finish first
 * because its final y is the image height. Block::Size and the drawing loop share the same row
 * arithmetic, so a change to one needs the same change in the other.
 */
#include "tools/assetgen/sheet.h"

#include <QPainter>
#include <algorithm>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr int kSheetWidth = 2160;  // a ball's 22 patterns, or two 11-pattern items, side by side
constexpr int kMargin = 12;

// Large pictures are shown smaller so that a screen fits beside its neighbours.
double ScaleFor(int patternWidth) {
  if (patternWidth >= 700) return 0.25;
  if (patternWidth >= 300) return 0.5;
  return 1.0;
}

struct Block {
  QString title;
  std::vector<QImage> patterns;
  double scale;
  // Needs at least one pattern and takes the first one's size for all. With 100-pixel patterns at
  // full scale, 2136 / 104 gives 20 per row, so 22 patterns take two rows. The 18 is the title
  // strip, and 150 keeps room for the title over narrow blocks.
  QSize Size() const {
    const QSize p = patterns.front().size() * scale;
    const int perRow = std::max(1, std::min(static_cast<int>(patterns.size()), (kSheetWidth - 2 * kMargin) / (p.width() + 4)));
    const int rows = (static_cast<int>(patterns.size()) + perRow - 1) / perRow;
    return QSize(std::max(perRow * (p.width() + 4), 150), 18 + rows * (p.height() + 4));
  }
};

void Checker(QPainter& p, const QRectF& box) {
  p.fillRect(box, QColor(40, 40, 48));
  // Odd rows start 8 pixels in; the min calls trim squares at the right and bottom edges.
  for (int y = 0; y < box.height(); y += 8)
    for (int x = (y / 8) % 2 * 8; x < box.width(); x += 16)
      p.fillRect(QRectF(box.left() + x, box.top() + y, std::min(8.0, box.width() - x), std::min(8.0, box.height() - y)), QColor(56, 56, 66));
}

}  // namespace

QImage PictureOf(const orb::assets::ImageItem& item) {
  // This QImage only borrows the item's bytes; the conversion to another format makes the copy
  // that the caller owns.
  QImage image(item.rgba.data(), item.pictureWidth, item.pictureHeight, item.pictureWidth * 4, QImage::Format_RGBA8888);
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ContactSheet(const std::vector<std::pair<std::string, const orb::assets::ImageList*>>& lists) {
  // Lay the blocks out in rows first, then draw them.
  struct Placed {
    Block block;
    QPoint at;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<QString, int>> headings;
  int y = kMargin;
  for (const auto& [file, list] : lists) {
    headings.emplace_back(QString::fromStdString(file), y);
    y += 30;
    int x = kMargin, rowHeight = 0;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
      const orb::assets::ImageItem& item = list->items[i];
      const QImage picture = PictureOf(item);
      Block block{QString("%1  %2").arg(i).arg(QString::fromStdString(item.name)), {}, ScaleFor(item.Width())};
      for (int k = 0; k < item.PatternCount(); ++k) {
        const orb::assets::Rect r = item.PatternRect(k);
        block.patterns.push_back(picture.copy(r.x, r.y, r.width, r.height));
      }
      // Must come before Size(), which reads the first pattern. The title keeps the list index, so
      // skipped items leave gaps in the numbering.
      if (block.patterns.empty()) continue;
      const QSize size = block.Size();
      if (x + size.width() > kSheetWidth - kMargin) {
        x = kMargin;
        y += rowHeight + 10;
        rowHeight = 0;
      }
      placed.push_back({block, QPoint(x, y)});
      x += size.width() + 14;
      rowHeight = std::max(rowHeight, size.height());
    }
    y += rowHeight + 24;
  }
  QImage sheet = NewImage(kSheetWidth, y, QColor(18, 22, 34));
  QPainter p(&sheet);
  Prepare(p);
  for (const auto& [title, top] : headings) {
    p.setPen(colours::kGoldLight);
    p.setFont(Sans(20));
    p.drawText(QPointF(kMargin, top + 22), title);
  }
  for (const Placed& item : placed) {
    p.setPen(QColor(200, 214, 236));
    p.setFont(Sans(11, false));
    p.drawText(QPointF(item.at.x(), item.at.y() + 12), item.block.title);
    // Repeats the steps of Block::Size so that the patterns fill exactly the space reserved there.
    const QSize size = item.block.patterns.front().size() * item.block.scale;
    const int perRow = std::max(1, std::min(static_cast<int>(item.block.patterns.size()), (kSheetWidth - 2 * kMargin) / (size.width() + 4)));
    for (std::size_t k = 0; k < item.block.patterns.size(); ++k) {
      const QRectF box(item.at.x() + static_cast<int>(k % perRow) * (size.width() + 4),
                       item.at.y() + 18 + static_cast<int>(k / perRow) * (size.height() + 4), size.width(), size.height());
      Checker(p, box);
      p.drawImage(box, item.block.patterns[k]);
    }
  }
  return sheet;
}

}  // namespace assetgen
