// The board picture: the cells in back-to-front order, in two layers, with the travelling
// ball at its depth; and scrolling the view while the pointer rests on a screen edge.
#pragma once

#include <span>

#include "game/shell/shell.h"

namespace orb::shell {

// The y from which the travelling ball is drawn in the lower half of the back-to-front walk: the bottom
// corner of the cell [size-1][0].
int LowerHalfBallY(int size);

void DrawBoard(const Game& game, Shell& shell);

// Where the board shows: the view as scrolled, or with wholeBoard the whole board picture
// scaled down to fit the screen (never up) and centred. Board points are on the board picture,
// before scrolling.
ScreenPoint BoardToScreen(const Game& game, tpoint board);
// The pointer as the board's hover and click tests take it: on the view as scrolled.
ScreenPoint PointerOnView(const Game& game);
// Draws a pattern with its top-left corner at a board point, scaled with the board.
void DrawOnBoard(const Game& game, Shell& shell, ListId list, int item, int pattern, tpoint at);

// Draws a main-list item at the animation's pattern standing on a cell, as board pictures stand;
// nothing for a cell off the board or an item outside the list.
void DrawOnCell(const Game& game, Shell& shell, int item, int row, int col);

// Scrolls a board wider than the screen as little as it takes, within edge scrolling's reach,
// to bring the cells whose diamonds have these top corners, with a ball standing on them,
// clear of the HUD's corner pieces.
void KeepInView(Board& board, std::span<const tpoint> cellTops);

// Moves the view by scrollStep while the pointer is on the outermost pixel column or row (in a
// window, within a few pixels of the picture's edge, which a window's border makes hard to
// hit), for boards wider than the screen.
void EdgeScroll(Game& game);

}  // namespace orb::shell
