#include "game/shell/pointing.h"

#include "game/shell/boardpainter.h"
#include "game/shell/hint.h"

namespace orb::shell {

namespace {

// Whether the picture, standing on the diamond whose top corner is `top`, shows a visible
// pixel at (x, y).
bool ShowsPixelAt(const Coverage& picture, tpoint top, const Board& board, int x, int y) {
  const tpoint at = PicturePosition(top, picture.height, board.scrollX, board.scrollY);
  return picture.Shows(x - at.x, y - at.y);
}

// Pictures are painted diagonal by diagonal (row + col) and down each diagonal by row, so of
// two overlapping pictures the later one is in front.
bool InFrontOf(CellPosition a, CellPosition b) {
  const int diagonalA = a.row + a.col;
  const int diagonalB = b.row + b.col;
  return diagonalA != diagonalB ? diagonalA > diagonalB : a.row > b.row;
}

bool OnDiamond(const Board& board, CellPosition cell, int x, int y) {
  const tpoint pointer{x + board.scrollX, y + board.scrollY};
  return board.Contains(cell.row, cell.col) &&
         PointInPolygon(pointer, board.Shape(cell.row, cell.col).Corners(), 4);
}

}  // namespace

std::optional<CellPosition> BallPictureAt(const Board& board, const std::vector<Coverage>& balls, int x,
                                          int y) {
  std::optional<CellPosition> found;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const tcell& cell = board.Cell(row, col);
      if (!cell.KindIs(kind::kBall)) continue;
      if (cell.image < 0 || cell.image >= static_cast<int>(balls.size())) continue;
      if (!ShowsPixelAt(balls[static_cast<std::size_t>(cell.image)], board.Shape(row, col).top, board, x, y)) continue;
      const CellPosition here{row, col};
      if (!found || InFrontOf(here, *found)) found = here;
    }
  }
  return found;
}

bool PointAtBoard(Game& game, Shell& shell) {
  rules::PlayState& play = game.play;
  const ScreenPoint pointer = PointerOnView(game);
  play.cursorKind = rules::Cursor::Plain;  // off the board too
  rules::HoverBoard(play, pointer.x, pointer.y);
  if (const auto mark = HintedMark(game); mark && OnDiamond(play.board, {mark->row, mark->col}, pointer.x, pointer.y)) {
    play.pointedRow = mark->row;
    play.pointedCol = mark->col;
    play.cursorKind = rules::Cursor::Go;
  }
  if (const auto ball = BallPictureAt(play.board, shell.assets.ballCoverage, pointer.x, pointer.y)) {
    play.pointedRow = ball->row;
    play.pointedCol = ball->col;
    play.cursorKind = rules::Cursor::Hand;
  }
  return play.cursorKind != rules::Cursor::Plain;
}

}  // namespace orb::shell
