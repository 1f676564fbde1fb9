// The frame loop: each frame first updates the state (the intro's fade, the pointer, the
// music, the shot, wins, hint, par, animation, scrolling and what the open panels hold), then
// draws the current screen, the hot-button highlight and the pointer image from that state
// alone, and presents the picture.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

void OnFrame(Game& game, Shell& shell);

// The state changes of one frame, in their fixed order.
void UpdateFrame(Game& game, Shell& shell);
// The picture of one frame, read from the state.
void DrawFrame(const Game& game, Shell& shell);

// The steps of the playing screen, in their fixed order.
void UpdatePlaying(Game& game, Shell& shell);
void DrawPlaying(const Game& game, Shell& shell);

// Counts one playing frame towards the next pattern of animated pieces and shot marks.
void AdvanceAnimation(Game& game);

}  // namespace orb::shell
