/*
 * Lays out the isometric grid, converts board pixels to view positions and tests points against
 * diamonds. ResetBoard drives the layout: it sizes the arrays, empties the cells, derives the
 * picture size and scroll offsets, and last calls ComputeCellShapes, which depends on that picture
 * size. Drawing positions and hit tests then work from the stored corners.
 */
#include "board.h"

#include <algorithm>

namespace orb {

namespace {

std::int32_t Wrap32(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

// Subtracts as unsigned, where overflow wraps; signed overflow would be undefined. For example,
// 2147483647 - (-1) gives -2147483648.
std::int32_t Wrap32Minus(std::int32_t a, std::int32_t b) {
  return Wrap32(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Pictures placed further out than this are off every screen.
constexpr std::int64_t kFarOff = std::int64_t{1} << 24;

std::int32_t FarOffClamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, -kFarOff, kFarOff));
}

}  // namespace

// The subtraction is done in 64 bits, so 32-bit coordinates and offsets cannot overflow before the
// clamp.
tpoint ViewPosition(std::int64_t x, std::int64_t y, int scrollX, int scrollY) {
  return {FarOffClamped(x - scrollX), FarOffClamped(y - scrollY)};
}

tpoint PicturePosition(tpoint top, int pictureHeight, int scrollX, int scrollY) {
  // The picture's bottom edge lies level with the diamond's bottom corner, so taller pictures rise
  // upwards. For top (690, 0) and height 60, the unscrolled position is (644, -18).
  return ViewPosition(std::int64_t{top.x} - kHalfCellWidth,
                      std::int64_t{top.y} + kCellHeight - pictureHeight, scrollX, scrollY);
}

void tcell::SetKind(std::string_view code) {
  // Codes longer than the ten stored characters are cut.
  const std::size_t length = std::min<std::size_t>(code.size(), sizeof kindChars);
  kindLength = static_cast<std::uint8_t>(length);
  std::copy_n(code.data(), length, kindChars);
}

bool tcell::IsBlocking() const {
  return KindIs(kind::kLand) || KindIs(kind::kBall) || KindIs(kind::kOther) ||
         KindIs(kind::kObjectBall);
}

void ResetCell(tcell& cell) {
  cell.mark = -1;
  cell.tagLength = 0;
  cell.kindLength = 0;
  cell.image = -1;
  cell.surface = -1;
}

Board::Board() { ResetBoard(*this, ViewForm::Game); }

void ResetBoard(Board& board, ViewForm form) {
  const std::size_t width = static_cast<std::size_t>(std::max(board.boardWidth, 0));
  const std::size_t height = static_cast<std::size_t>(std::max(board.boardHeight, 0));
  // Only cells added by the resize take the given value; the loop below resets those that were
  // already there.
  board.cells.resize(width * height, tcell{});
  board.shapes.resize(width * height, tcellshape{});
  for (tcell& cell : board.cells) ResetCell(cell);

  board.boardPixelWidth = board.boardWidth * kCellWidth + 1;
  board.boardPixelHeight = board.boardHeight * kCellHeight + 1;
  if (form == ViewForm::Game) {
    // Centres the board in an 800 x 600 view: 15 x 15 gives (1380 - 800) / 2 = 290 and (630 - 600)
    // / 2 = 15.
    board.scrollX = (board.boardWidth * kCellWidth - 800) / 2;
    board.scrollY = (board.boardHeight * kCellHeight - 600) / 2;
  } else {
    // This view is two pixels larger than the grid, so both offsets come out as -1.
    const int viewWidth = board.boardWidth * kCellWidth + 2;
    const int viewHeight = board.boardHeight * kCellHeight + 2;
    board.scrollX = (board.boardWidth * kCellWidth - viewWidth) / 2;
    board.scrollY = (board.boardHeight * kCellHeight - viewHeight) / 2;
  }
  ComputeCellShapes(board);
}

void ComputeCellShapes(Board& board) {
  const int originX = board.BoardOriginX();
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      tcellshape& shape = board.Shape(row, col);
      // A higher row moves right and down, a higher column left and down. On a 15 x 15 board, cell
      // (0, 14) has its top at (46, 294).
      shape.top = {originX + kHalfCellWidth * (row - col), kHalfCellHeight * (row + col)};
      shape.left = {shape.top.x - kHalfCellWidth, shape.top.y + kHalfCellHeight};
      shape.bottom = {shape.top.x, shape.top.y + kCellHeight};
      shape.right = {shape.top.x + kHalfCellWidth, shape.top.y + kHalfCellHeight};
    }
  }
}

bool PointInPolygon(tpoint point, const tpoint* corners, int cornerCount) {
  int crossings = 0;
  for (int i = 0; i < cornerCount; ++i) {
    const int j = (i == cornerCount - 1) ? 0 : i + 1;
    const tpoint a = corners[i];
    const tpoint b = corners[j];
    // The half-open range counts a corner shared by two edges once and skips level edges, so the
    // division below has a nonzero divisor.
    const bool spans = (a.y <= point.y && point.y < b.y) || (b.y <= point.y && point.y < a.y);
    if (!spans) continue;
    // Differences and their product are 32-bit integer arithmetic, so they wrap for corners far
    // apart; the division and the sum are done in floating point.
    const std::int32_t product = Wrap32(static_cast<std::uint32_t>(Wrap32Minus(b.x, a.x)) *
                                        static_cast<std::uint32_t>(Wrap32Minus(point.y, a.y)));
    const double xcross = static_cast<double>(product) / Wrap32Minus(b.y, a.y) + a.x;
    if (point.x < xcross) ++crossings;
  }
  return crossings % 2 == 1;
}

}  // namespace orb
