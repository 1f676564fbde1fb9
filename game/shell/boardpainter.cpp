// The board picture in back-to-front order, and edge scrolling.
#include "game/shell/boardpainter.h"

#include <algorithm>

#include "board/board.h"
#include "board/drawing.h"

namespace orb::shell {

namespace {

// In a window, the pixels from the picture's edge where edge scrolling starts.
constexpr int kWindowEdgeBand = 6;
// What ScrollIntoView keeps clear: the HUD's corner pieces, and the height of a ball's
// picture above its diamond.
constexpr int kHudMargin = 72;
constexpr int kPictureOverDiamond = 40;
// Edge-scrolling bounds, each tested before its step.
constexpr int kScrollLeftBound = 0;
constexpr int kScrollRightBound = 740;
constexpr int kScrollTopBound = -42;
constexpr int kScrollBottomBound = 150;

class BoardPainter {
 public:
  BoardPainter(const Game& game, Shell& shell) : game_(game), shell_(shell) {}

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
  const Game& game_;
  Shell& shell_;
};

}  // namespace

int LowerHalfBallY(int size) { return kHalfCellHeight * (size - 1) + kCellHeight; }

void DrawBoard(const Game& game, Shell& shell) {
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
  if (board.boardWidth * kCellWidth <= layout::kScreenWidth) return;
  const int band = game.windowed ? kWindowEdgeBand : 1;
  const bool left = game.mouseX < band;
  const bool right = game.mouseX >= layout::kScreenWidth - band;
  const bool top = game.mouseY < band;
  const bool bottom = game.mouseY >= layout::kScreenHeight - band;
  if (left && board.scrollX >= kScrollLeftBound) board.scrollX -= game.scrollStep;
  if (right && board.scrollX <= kScrollRightBound) board.scrollX += game.scrollStep;
  if (top && board.scrollY >= kScrollTopBound) board.scrollY -= game.scrollStep;
  if (bottom && board.scrollY <= kScrollBottomBound) board.scrollY += game.scrollStep;
}

void ScrollIntoView(Board& board, int rowA, int colA, int rowB, int colB) {
  if (board.boardWidth * kCellWidth <= layout::kScreenWidth) return;
  if (!board.Contains(rowA, colA) || !board.Contains(rowB, colB)) return;
  const tpoint a = board.Shape(rowA, colA).top;
  const tpoint b = board.Shape(rowB, colB).top;
  // Brings [low, high] of the board into [margin, size - margin] of the screen by moving
  // `scroll` as little as possible, within [least, most].
  auto show = [](int& scroll, int low, int high, int size, int least, int most) {
    if (low - scroll < kHudMargin) scroll = low - kHudMargin;
    if (high - scroll > size - kHudMargin) scroll = high - (size - kHudMargin);
    scroll = std::clamp(scroll, least, most);
  };
  show(board.scrollX, std::min(a.x, b.x) - kHalfCellWidth, std::max(a.x, b.x) + kHalfCellWidth, layout::kScreenWidth,
       kScrollLeftBound, kScrollRightBound);
  show(board.scrollY, std::min(a.y, b.y) - kPictureOverDiamond, std::max(a.y, b.y) + kCellHeight, layout::kScreenHeight,
       kScrollTopBound, kScrollBottomBound);
}

}  // namespace orb::shell
