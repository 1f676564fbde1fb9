// The hint: the next shot of a shortest win from the position on the board, found by the
// solver on a thread of its own and shown on the board for a few seconds.
#pragma once

#include <atomic>
#include <optional>

#include "game/shell/pointing.h"
#include "game/shell/shell.h"

namespace orb::shell {

// How long a hint stays on the board, in frames.
constexpr int kHintFrames = 240;

// The next shot of a shortest win from the position: its board and its last shot, which can
// keep a target from taking a ball on the next shot. Runs the solver; made for a worker.
Hint FindHint(const rules::PlayState& position, const std::atomic<bool>& cancel);

// Starts looking for a hint for the board as it stands; nothing while a ball travels or once
// the level is won.
void AskForHint(Game& game);
// Every frame of the playing screen: shows a hint that has arrived for the board as it still
// stands (scrolling its ball and mark into view), counts down the one shown, and drops it once
// the board changes.
void UpdateHint(Game& game);
// The cell of the mark the shown hint rings; none while no shot is hinted.
std::optional<CellPosition> HintedMark(const Game& game);
// Before a click on the board: where the pointed cell is the hint's ringed mark, selects the
// hinted ball, so that the click fires the hinted shot whichever ball was selected.
void SelectHintedBall(Game& game, Shell& shell);
// The hint on the board: a ring under the ball and under the mark to click, with that mark.
// Where no win is left, a line saying so.
void DrawHint(const Game& game, Shell& shell);

}  // namespace orb::shell
