// Pointing at the board: a ball answers wherever its picture shows, the cells' diamonds
// everywhere else.
#pragma once

#include <optional>

#include "board/board.h"
#include "game/shell/shell.h"
#include "platform/assets/collections.h"

namespace orb::shell {

struct CellPosition {
  int row = 0;
  int col = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The ball at rest whose picture shows a visible pixel at the screen point (x, y), the one in
// front where pictures overlap; none when the point shows no ball.
std::optional<CellPosition> BallPictureAt(const Board& board, const assets::ImageList& balls, int x,
                                          int y);

// The board hover at the pointer, with a ball's visible picture taking the pointer before the
// diamonds: the pointed cell and the pointer image follow.
void PointAtBoard(Game& game, Shell& shell);

}  // namespace orb::shell
