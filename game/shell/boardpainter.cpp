// The board picture in back-to-front order, and edge scrolling.
#include "game/shell/boardpainter.h"

#include <algorithm>

#include "board/board.h"
#include "board/drawing.h"

namespace orb::shell {

namespace {

constexpr int kScreenWidth = 800;
// Edge-scrolling bounds, each tested before its step.
constexpr int kScrollLeftBound = 0;
constexpr int kScrollRightBound = 740;
constexpr int kScrollTopBound = -42;
constexpr int kScrollBottomBound = 150;

class BoardPainter {
 public:
  BoardPainter(Game& game, Shell& shell) : game_(game), shell_(shell) {}

  // A picture standing on the diamond whose top corner is `top`. Items outside their list
  // draw nothing.
  void Place(ListId list, int item, int pattern, tpoint top) {
    const assets::ImageList& images = shell_.assets.List(list);
    if (item < 0 || item >= static_cast<int>(images.items.size())) return;
    const Board& board = game_.play.board;
    const int height = images.items[static_cast<std::size_t>(item)].Height();
    const tpoint at = PicturePosition(top, height, board.scrollX, board.scrollY);
    shell_.display.Draw(list, item, pattern, at.x, at.y);
  }

  void Surface(int row, int col) {
    const tcell& cell = game_.play.board.Cell(row, col);
    if (cell.surface != -1) Place(ListId::Surface, cell.surface, 0, game_.play.board.Shape(row, col).top);
  }

  void Pieces(int row, int col, bool lowerHalf, int lowerBallY) {
    const rules::PlayState& play = game_.play;
    if (play.ballMoving && (lowerHalf ? play.ballY >= lowerBallY : play.ballY < lowerBallY)) {
      Place(ListId::Ball, play.movingImage, play.ballPattern, {play.ballX, play.ballY});
    }
    const tcell& cell = play.board.Cell(row, col);
    const tpoint top = play.board.Shape(row, col).top;
    if (const std::optional<PieceSource> piece = PieceSourceOf(cell)) {
      Place(piece->list, cell.image, piece->animated ? game_.animPattern : 0, top);
    }
    if (cell.mark != -1) Place(ListId::Main, cell.mark, game_.animPattern, top);
  }

 private:
  Game& game_;
  Shell& shell_;
};

}  // namespace

int LowerHalfBallY(int size) { return kHalfCellHeight * (size - 1) + kCellHeight; }

void DrawBoard(Game& game, Shell& shell) {
  const Board& board = game.play.board;
  // A board whose two sizes differ is walked as the square that holds it, skipping the cells
  // it lacks: every cell is visited in the same back-to-front order.
  const int size = WalkSize(board);
  const int lowerBallY = LowerHalfBallY(size);
  BoardPainter painter(game, shell);
  WalkBackToFront(size, [&](int row, int col, bool) {
    if (board.Contains(row, col)) painter.Surface(row, col);
  });
  WalkBackToFront(size, [&](int row, int col, bool lowerHalf) {
    if (board.Contains(row, col)) painter.Pieces(row, col, lowerHalf, lowerBallY);
  });
}

void EdgeScroll(Game& game) {
  Board& board = game.play.board;
  if (board.boardWidth * kCellWidth <= kScreenWidth) return;
  if (game.mouseX == 0 && board.scrollX >= kScrollLeftBound) board.scrollX -= game.scrollStep;
  if (game.mouseX == 799 && board.scrollX <= kScrollRightBound) board.scrollX += game.scrollStep;
  if (game.mouseY == 0 && board.scrollY >= kScrollTopBound) board.scrollY -= game.scrollStep;
  if (game.mouseY == 599 && board.scrollY <= kScrollBottomBound) board.scrollY += game.scrollStep;
}

}  // namespace orb::shell
