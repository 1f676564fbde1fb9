// Pointing at the board: a ball answers wherever its picture shows, the hint's ringed mark on
// its diamond, the cells' diamonds everywhere else.
#pragma once

#include <optional>
#include <vector>

#include "board/board.h"
#include "game/shell/shell.h"

namespace orb::shell {

struct CellPosition {
  int row = 0;
  int col = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The ball at rest whose picture (by its coverage, indexed by ball image) shows a visible
// pixel at the screen point (x, y), the one in front where pictures overlap; none when the
// point shows no ball.
std::optional<CellPosition> BallPictureAt(const Board& board, const std::vector<Coverage>& balls, int x,
                                          int y);

// The board hover at the pointer: the pointed cell and the pointer image follow what lies
// under it, a ball's visible picture before the hint's ringed mark before the diamonds. True
// when a ball or a mark is under the pointer (what a click there acts on); the pointer is
// plain otherwise.
bool PointAtBoard(Game& game, Shell& shell);

}  // namespace orb::shell
