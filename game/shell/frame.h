// The frame loop: one call per frame draws the current screen, the hot-button highlight and
// the pointer image, and presents the picture.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

void OnFrame(Game& game, Shell& shell);

// The steps of the playing screen, in their fixed order.
void DrawPlaying(Game& game, Shell& shell);

// Counts one playing frame towards the next pattern of animated pieces and shot marks.
void AdvanceAnimation(Game& game);

}  // namespace orb::shell
