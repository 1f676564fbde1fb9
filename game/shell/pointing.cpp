#include "game/shell/pointing.h"

namespace orb::shell {

namespace {

// Whether pattern 0 of the item, standing on the diamond whose top corner is `top`, shows a
// visible pixel at (x, y).
bool ShowsPixelAt(const assets::ImageItem& item, tpoint top, const Board& board, int x, int y) {
  const tpoint at = PicturePosition(top, item.Height(), board.scrollX, board.scrollY);
  const assets::Rect pattern = item.PatternRect(0);
  const int px = x - at.x;
  const int py = y - at.y;
  if (px < 0 || py < 0 || px >= pattern.width || py >= pattern.height) return false;
  const auto offset = (static_cast<std::size_t>(pattern.y + py) * static_cast<std::size_t>(item.pictureWidth) +
                       static_cast<std::size_t>(pattern.x + px)) * 4;
  return offset + 3 < item.rgba.size() && item.rgba[offset + 3] != 0;
}

// Pictures are painted diagonal by diagonal (row + col) and down each diagonal by row, so of
// two overlapping pictures the later one is in front.
bool InFrontOf(CellPosition a, CellPosition b) {
  const int diagonalA = a.row + a.col;
  const int diagonalB = b.row + b.col;
  return diagonalA != diagonalB ? diagonalA > diagonalB : a.row > b.row;
}

}  // namespace

std::optional<CellPosition> BallPictureAt(const Board& board, const assets::ImageList& balls, int x,
                                          int y) {
  std::optional<CellPosition> found;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const tcell& cell = board.Cell(row, col);
      if (!cell.KindIs(kind::kBall)) continue;
      if (cell.image < 0 || cell.image >= static_cast<int>(balls.items.size())) continue;
      const auto& item = balls.items[static_cast<std::size_t>(cell.image)];
      if (!ShowsPixelAt(item, board.Shape(row, col).top, board, x, y)) continue;
      const CellPosition here{row, col};
      if (!found || InFrontOf(here, *found)) found = here;
    }
  }
  return found;
}

void PointAtBoard(Game& game, Shell& shell) {
  rules::PlayState& play = game.play;
  rules::HoverBoard(play, game.mouseX, game.mouseY);
  const auto ball = BallPictureAt(play.board, shell.assets.List(ListId::Ball), game.mouseX, game.mouseY);
  if (!ball) return;
  play.pointedRow = ball->row;
  play.pointedCol = ball->col;
  play.cursorKind = rules::Cursor::Hand;
}

}  // namespace orb::shell
