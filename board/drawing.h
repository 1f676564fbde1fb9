// How a board is drawn, shared by the game, the editor and the tools so that they draw alike:
// the back-to-front order of the cells, the image list each piece comes from, and the files
// of the image lists.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "board/board.h"

namespace orb {

// The six image lists, in the game's loading order.
enum class ListId : int { Main = 0, Land, Ball, Other, ObjectBall, Surface };
inline constexpr int kListCount = 6;
// Each list's file in the run directory's dxg/ folder, indexed by ListId (the other pieces
// keep their file's old name, anm.dxg).
inline constexpr std::array<std::string_view, kListCount> kListFiles = {
    "main.dxg", "land.dxg", "ball.dxg", "anm.dxg", "objectball.dxg", "surface.dxg"};
inline constexpr std::string_view ListFile(ListId list) { return kListFiles[static_cast<int>(list)]; }

// Where a cell's piece is drawn from: its list, and whether it shows the running animation
// frame (other pieces and object balls) or always pattern 0.
struct PieceSource {
  ListId list;
  bool animated;
};
// Nothing for a cell without a piece.
std::optional<PieceSource> PieceSourceOf(const tcell& cell);

// Visits the cells of a size x size grid diagonal by diagonal, from the top of the picture to
// the bottom and left to right (rising row) within a diagonal, as two halves: the upper half
// (diagonals 0..size-1) and the lower half (diagonals size-1..2*size-2). The middle diagonal is
// visited in both halves, so that a ball travelling there can be drawn in either.
void WalkBackToFront(int size, const std::function<void(int row, int col, bool lowerHalf)>& visit);

// The same order, each cell of the board once. A board whose two sizes differ is walked as the
// square that holds it, skipping the cells it lacks.
void ForEachCellBackToFront(const Board& board, const std::function<void(int row, int col)>& visit);

// Whether the walk visits cell (row, col) after cell `than`: a later diagonal, or the same
// diagonal at a higher row.
bool VisitedLater(int row, int col, int thanRow, int thanCol);

// The side of the square the walk covers for this board.
int WalkSize(const Board& board);

}  // namespace orb
