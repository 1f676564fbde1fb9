// Playing without a pointer: the ball and mark chosen by keys or a gamepad, drawn ringed, with
// the view following them on a board larger than the screen.
#pragma once

#include <optional>

#include "game/shell/pointing.h"
#include "game/shell/shell.h"

namespace orb::shell {

// The selected ball: the one whose marks the board shows, else the ball chosen last when a
// ball still stands there.
std::optional<CellPosition> SelectedBall(const Game& game);

// Selects the next ball (step 1) or the one before (step -1) in the order the board is drawn,
// back to front, round from either end.
void CycleBall(Game& game, Shell& shell, int step);

// Chooses the selected ball's mark on the side of an arrow key, the first of two offered:
// up: up-right, up-left; right: down-right, up-right; down: down-left, down-right; left:
// up-left, down-left. With no ball selected, selects the first ball.
void ChooseMark(Game& game, Shell& shell, int arrowKey);

// Moves the selection by screen direction (dx, dy) to the nearest ball or mark of the selected
// ball that lies within 60 degrees of it; a ball reached is selected, a mark chosen.
void MoveFocus(Game& game, Shell& shell, int dx, int dy);

// Fires the chosen mark; false when none is chosen or it is offered no longer.
bool ShootChosenMark(Game& game, Shell& shell);

// Scrolls a board larger than the screen so that the selected ball and its marks are on it.
void KeepFocusInView(Game& game);

// A ring on the selected ball and on the chosen mark, with the "go" pointer on that mark.
void DrawFocus(const Game& game, Shell& shell);

}  // namespace orb::shell
