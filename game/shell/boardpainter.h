// The board picture: the cells in back-to-front order, in two layers, with the travelling
// ball at its depth; and scrolling the view while the pointer rests on a screen edge.
#pragma once

#include <functional>

#include "game/shell/shell.h"

namespace orb::shell {

// Visits the cells of a size x size grid diagonal by diagonal, top of the picture to the
// bottom and left to right within a diagonal: the upper half (diagonals 0..size-1) and the
// lower half (diagonals size-1..2*size-2). The middle diagonal is visited in both halves.
void WalkBoard(int size, const std::function<void(int row, int col, bool lowerHalf)>& visit);

// The y from which the travelling ball is drawn in the lower half of the walk: the bottom
// corner of the cell [size-1][0].
int LowerHalfBallY(int size);

void DrawBoard(Game& game, Shell& shell);

// Moves the view by scrollStep while the pointer is on the outermost pixel column or row,
// for boards wider than the screen.
void EdgeScroll(Game& game);

}  // namespace orb::shell
