// levelpreview: draws levels with the shipped pictures into one PNG contact sheet, so that a
// pack can be looked at without starting the game.
//   levelpreview DXGDIR OUT.png COLUMNS LEVEL.lvz...
// Each level is drawn as the game draws a board at rest (surfaces first, then the pieces, cell
// by cell along the diagonals), scaled into a tile labelled with its file name.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "board/drawing.h"
#include "board/levelfile.h"
#include "platform/assets/collections.h"

namespace {

constexpr int kTileWidth = 360;
constexpr int kTileHeight = 220;
constexpr int kLabelHeight = 18;

QImage PatternImage(const orb::assets::ImageItem& item) {
  const QImage picture(item.rgba.data(), item.pictureWidth, item.pictureHeight, QImage::Format_RGBA8888);
  const orb::assets::Rect rect = item.PatternRect(0);
  return picture.copy(rect.x, rect.y, rect.width, rect.height);
}

// Pattern 0 of every item of the lists a board is drawn from, with the items' heights.
struct Pictures {
  std::array<std::vector<QImage>, orb::kListCount> images;
  std::array<std::vector<int>, orb::kListCount> heights;

  bool Load(const std::string& dir) {
    for (const orb::ListId id : {orb::ListId::Land, orb::ListId::Ball, orb::ListId::Other, orb::ListId::ObjectBall,
                                 orb::ListId::Surface}) {
      const auto list = orb::assets::ReadImageList(dir + "/" + std::string(orb::ListFile(id)));
      if (!list) {
        std::cerr << "levelpreview: " << list.error << "\n";
        return false;
      }
      for (const auto& item : list.value->items) {
        images[Index(id)].push_back(item.HasPicture() ? PatternImage(item) : QImage());
        heights[Index(id)].push_back(item.Height());
      }
    }
    return true;
  }

  void Draw(QPainter& painter, orb::ListId id, int image, orb::tpoint top) const {
    const auto& list = images[Index(id)];
    if (image < 0 || image >= int(list.size()) || list[std::size_t(image)].isNull()) return;
    const orb::tpoint at = orb::PicturePosition(top, heights[Index(id)][std::size_t(image)], 0, 0);
    painter.drawImage(at.x, at.y, list[std::size_t(image)]);
  }

  static std::size_t Index(orb::ListId id) { return static_cast<std::size_t>(id); }
};

QImage DrawBoard(const orb::Board& board, const Pictures& pictures) {
  const int n = orb::WalkSize(board);
  QImage image(n * orb::kCellWidth + 1, n * orb::kCellHeight + 60, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.translate(0, 60);  // room for pictures that rise above the top row
  orb::ForEachCellBackToFront(board, [&](int row, int col) {
    pictures.Draw(painter, orb::ListId::Surface, board.Cell(row, col).surface, board.Shape(row, col).top);
  });
  orb::ForEachCellBackToFront(board, [&](int row, int col) {
    const orb::tcell& cell = board.Cell(row, col);
    if (const auto piece = orb::PieceSourceOf(cell)) pictures.Draw(painter, piece->list, cell.image, board.Shape(row, col).top);
  });
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: levelpreview DXGDIR OUT.png COLUMNS LEVEL.lvz...\n";
    return 2;
  }
  // A batch tool: it draws into images and never needs a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Pictures pictures;
  if (!pictures.Load(argv[1])) return 1;
  const int columns = std::max(1, std::atoi(argv[3]));
  const int count = argc - 4;
  const int rows = (count + columns - 1) / columns;
  QImage sheet(columns * kTileWidth, rows * (kTileHeight + kLabelHeight), QImage::Format_ARGB32);
  sheet.fill(QColor(40, 40, 40));
  QPainter painter(&sheet);
  painter.setPen(Qt::white);
  for (int i = 0; i < count; ++i) {
    orb::Board board;
    const auto read = orb::ReadLevelFile(argv[4 + i], board, orb::ViewForm::Editor);
    const QRect tile((i % columns) * kTileWidth, (i / columns) * (kTileHeight + kLabelHeight), kTileWidth,
                     kTileHeight + kLabelHeight);
    painter.drawText(tile.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QFileInfo(argv[4 + i]).fileName() + QString(" %1x%1").arg(board.boardWidth));
    if (read.status != orb::LevelReadStatus::Loaded) continue;
    const QImage picture = DrawBoard(board, pictures)
                               .scaled(kTileWidth - 4, kTileHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(tile.x() + (kTileWidth - picture.width()) / 2, tile.y() + kLabelHeight, picture);
  }
  painter.end();
  if (!sheet.save(argv[2])) {
    std::cerr << "levelpreview: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
