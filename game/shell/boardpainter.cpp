// The board picture in back-to-front order, and edge scrolling.
#include "game/shell/boardpainter.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/drawing.h"

namespace orb::shell {

namespace {

// In a window, the pixels from the picture's edge where edge scrolling starts.
constexpr int kWindowEdgeBand = 6;
// What KeepInView keeps clear: the HUD's corner pieces, and the height of a ball's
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
    const int height = images.items[static_cast<std::size_t>(item)].Height();
    DrawOnBoard(game_, shell_, list, item, pattern, PicturePosition(top, height, 0, 0));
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

// The whole board's scale and where its picture's corner lies on the screen.
struct WholeView {
  double scale;
  double left;
  double top;
};

WholeView WholeViewOf(const Board& board) {
  const double width = std::max(1, board.boardPixelWidth);
  const double height = std::max(1, board.boardPixelHeight);
  const double scale = std::min({1.0, layout::kScreenWidth / width, layout::kScreenHeight / height});
  return {scale, (layout::kScreenWidth - width * scale) / 2, (layout::kScreenHeight - height * scale) / 2};
}

}  // namespace

ScreenPoint BoardToScreen(const Game& game, tpoint point) {
  const Board& board = game.play.board;
  if (!game.wholeBoard) {
    const tpoint on = ViewPosition(point.x, point.y, board.scrollX, board.scrollY);
    return {on.x, on.y};
  }
  const WholeView view = WholeViewOf(board);
  return {static_cast<int>(std::lround(view.left + point.x * view.scale)),
          static_cast<int>(std::lround(view.top + point.y * view.scale))};
}

ScreenPoint PointerOnView(const Game& game) {
  if (!game.wholeBoard) return {game.mouseX, game.mouseY};
  const Board& board = game.play.board;
  const WholeView view = WholeViewOf(board);
  return {static_cast<int>(std::lround((game.mouseX - view.left) / view.scale)) - board.scrollX,
          static_cast<int>(std::lround((game.mouseY - view.top) / view.scale)) - board.scrollY};
}

void DrawOnBoard(const Game& game, Shell& shell, ListId list, int item, int pattern, tpoint at) {
  const ScreenPoint corner = BoardToScreen(game, at);
  if (!game.wholeBoard) {
    shell.display.Draw(list, item, pattern, corner.x, corner.y);
    return;
  }
  const assets::ImageList& images = shell.assets.List(list);
  if (item < 0 || item >= static_cast<int>(images.items.size())) return;
  const assets::ImageItem& picture = images.items[static_cast<std::size_t>(item)];
  const ScreenPoint end = BoardToScreen(game, {at.x + picture.Width(), at.y + picture.Height()});
  shell.display.DrawStretchedAlpha(list, item, pattern, corner.x, corner.y, end.x, end.y, 255);
}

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

void DrawOnCell(const Game& game, Shell& shell, int item, int row, int col) {
  const Board& board = game.play.board;
  if (!board.Contains(row, col)) return;
  const auto& items = shell.assets.List(ListId::Main).items;
  if (item < 0 || item >= static_cast<int>(items.size())) return;
  const tpoint at = PicturePosition(board.Shape(row, col).top, items[static_cast<std::size_t>(item)].Height(), 0, 0);
  DrawOnBoard(game, shell, ListId::Main, item, game.animPattern, at);
}

void KeepInView(Board& board, std::span<const tpoint> cellTops) {
  if (board.boardWidth * kCellWidth <= layout::kScreenWidth || cellTops.empty()) return;
  int left = cellTops.front().x, right = left, top = cellTops.front().y, bottom = top;
  for (const tpoint& cell : cellTops) {
    left = std::min(left, cell.x - kHalfCellWidth);
    right = std::max(right, cell.x + kHalfCellWidth);
    top = std::min(top, cell.y - kPictureOverDiamond);
    bottom = std::max(bottom, cell.y + kCellHeight);
  }
  // Brings [low, high] of the board into [margin, size - margin] of the screen by moving
  // `scroll` as little as possible, within [least, most].
  auto show = [](std::int32_t& scroll, int low, int high, int size, int least, int most) {
    if (low - scroll < kHudMargin) scroll = low - kHudMargin;
    if (high - scroll > size - kHudMargin) scroll = high - (size - kHudMargin);
    scroll = std::clamp(scroll, least, most);
  };
  show(board.scrollX, left, right, layout::kScreenWidth, kScrollLeftBound, kScrollRightBound);
  show(board.scrollY, top, bottom, layout::kScreenHeight, kScrollTopBound, kScrollBottomBound);
}

void EdgeScroll(Game& game) {
  Board& board = game.play.board;
  if (board.boardWidth * kCellWidth <= layout::kScreenWidth || game.wholeBoard) return;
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

}  // namespace orb::shell
