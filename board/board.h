// The board: a square grid of cells drawn as isometric diamonds 92 x 42 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orb {

constexpr int kCellWidth = 92;
constexpr int kCellHeight = 42;
constexpr int kHalfCellWidth = 46;
constexpr int kHalfCellHeight = 21;
constexpr int kMaxBoardSize = 99;

// Kind codes, compared as whole strings.
namespace kind {
constexpr std::string_view kLand = "0";
constexpr std::string_view kBall = "1";
constexpr std::string_view kOther = "2";
constexpr std::string_view kObjectBall = "3";
constexpr std::string_view kVacated = "-1";  // written by the game when a ball leaves a cell
}  // namespace kind

// One cell, in the byte layout that level and save files store record by record.
struct tcell {
  std::uint8_t kindLength;
  char kindChars[10];
  std::uint8_t unused;  // belongs to no field
  std::int32_t mark;
  std::uint8_t tagLength;
  char tagChars[51];
  std::int32_t image;
  std::int32_t surface;

  std::string_view Kind() const { return {kindChars, kindLength > 10 ? 10u : kindLength}; }
  bool KindIs(std::string_view code) const { return Kind() == code; }
  // Sets the kind's length and characters; the characters past the length keep their bytes.
  void SetKind(std::string_view code);
  // Land, ball, other piece or object ball: anything else is empty for every rule.
  bool IsBlocking() const;
};
static_assert(sizeof(tcell) == 76);
static_assert(offsetof(tcell, kindLength) == 0);
static_assert(offsetof(tcell, kindChars) == 1);
static_assert(offsetof(tcell, unused) == 11);
static_assert(offsetof(tcell, mark) == 12);
static_assert(offsetof(tcell, tagLength) == 16);
static_assert(offsetof(tcell, tagChars) == 17);
static_assert(offsetof(tcell, image) == 68);
static_assert(offsetof(tcell, surface) == 72);

struct tpoint {
  std::int32_t x;
  std::int32_t y;
  friend bool operator==(const tpoint&, const tpoint&) = default;
};

// The four corners of a cell's diamond on the board picture, in this stored order.
struct tcellshape {
  tpoint top;
  tpoint left;
  tpoint bottom;
  tpoint right;
  const tpoint* Corners() const { return &top; }
  friend bool operator==(const tcellshape&, const tcellshape&) = default;
};
static_assert(sizeof(tcellshape) == 32);
static_assert(offsetof(tcellshape, top) == 0);
static_assert(offsetof(tcellshape, left) == 8);
static_assert(offsetof(tcellshape, bottom) == 16);
static_assert(offsetof(tcellshape, right) == 24);

// Which program resets the board: they differ only in the view offsets.
enum class ViewForm { Game, Editor };

// cells[row][col] with row in 0..boardWidth-1 and col in 0..boardHeight-1, stored row by row.
struct Board {
  // A 15 x 15 board of empty cells, laid out for the game.
  Board();

  std::int32_t boardWidth = 15;   // despite its name: the number of rows
  std::int32_t boardHeight = 15;  // despite its name: the number of columns
  std::vector<tcell> cells;
  std::vector<tcellshape> shapes;
  std::int32_t boardPixelWidth = 0;
  std::int32_t boardPixelHeight = 0;
  std::int32_t scrollX = 0;
  std::int32_t scrollY = 0;

  bool Contains(int row, int col) const {
    return row >= 0 && col >= 0 && row < boardWidth && col < boardHeight;
  }
  std::size_t IndexOf(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(boardHeight) +
           static_cast<std::size_t>(col);
  }
  tcell& Cell(int row, int col) { return cells[IndexOf(row, col)]; }
  const tcell& Cell(int row, int col) const { return cells[IndexOf(row, col)]; }
  tcellshape& Shape(int row, int col) { return shapes[IndexOf(row, col)]; }
  const tcellshape& Shape(int row, int col) const { return shapes[IndexOf(row, col)]; }
  std::int32_t BoardOriginX() const { return boardPixelWidth / 2; }
};

// Sizes the board to boardWidth x boardHeight (set them first; negative sizes count as 0),
// resets every cell, sets the picture size and the view offsets, then computes the diamonds.
// A reset writes only the kind and tag length bytes of a cell; the characters after them
// keep what they held.
void ResetBoard(Board& board, ViewForm form);
void ResetCell(tcell& cell);

// Fills the diamonds from the grid indices.
void ComputeCellShapes(Board& board);

// Crossing-number test, half-open in y, strict in x.
bool PointInPolygon(tpoint point, const tpoint* corners, int cornerCount);

// Top-left corner of a picture of the given height standing on a diamond whose top corner is
// `top`, on a view scrolled by (scrollX, scrollY). Corners and offsets come from files: the
// result is clamped to a range far beyond any screen, so that extreme values never overflow.
tpoint PicturePosition(tpoint top, int pictureHeight, int scrollX, int scrollY);
// A point of the board picture on a view scrolled by (scrollX, scrollY), clamped the same way.
tpoint ViewPosition(std::int64_t x, std::int64_t y, int scrollX, int scrollY);

}  // namespace orb
