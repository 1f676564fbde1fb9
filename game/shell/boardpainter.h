// The board picture: the cells in back-to-front order, in two layers, with the travelling
// ball at its depth; and scrolling the view while the pointer rests on a screen edge.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// The y from which the travelling ball is drawn in the lower half of the back-to-front walk: the bottom
// corner of the cell [size-1][0].
int LowerHalfBallY(int size);

void DrawBoard(const Game& game, Shell& shell);

// Moves the view by scrollStep while the pointer is on the outermost pixel column or row (in a
// window, within a few pixels of the picture's edge, which a window's border makes hard to
// hit), for boards wider than the screen.
void EdgeScroll(Game& game);

// Scrolls the view as little as needed, within edge scrolling's reach, so that the pictures
// on both cells are on the screen clear of the HUD's corners, for boards wider than the screen.
void ScrollIntoView(Board& board, int rowA, int colA, int rowB, int colB);

}  // namespace orb::shell
