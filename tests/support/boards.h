// Boards written as text for tests: one line per row (a cell's first index), one token per
// cell, tokens separated by spaces, as in level sources:
//   .    empty ("")                  -    vacated ("-1")
//   Ln   land, image n               On   other piece, image n
//   Bn   ball of colour n            Tn   object ball of colour n (T16: a filled target)
//   ?    the kind "01" (no kind the game knows: empty for every rule, though it starts "0")
// A token may end in "/s": the cell's surface item s ("L2/3", "./0").
#pragma once

#include <string_view>

#include "board/board.h"

namespace orb::testing {

// Sets the kind, image and (when given) surface of one cell; its mark stays.
void Place(Board& board, int row, int col, std::string_view token);

// An empty board of `rows` x `cols`, reset in `form`.
Board EmptyBoard(int rows, int cols, ViewForm form = ViewForm::Game);

// The view point in the middle of a cell's diamond, the board scrolled as it is.
tpoint CellMiddle(const Board& board, int row, int col);

// A board of as many rows as `rows` has lines and as many columns as its first line has
// tokens, reset in `form` before the cells are placed.
Board BoardOf(std::string_view rows, ViewForm form = ViewForm::Game);

}  // namespace orb::testing
