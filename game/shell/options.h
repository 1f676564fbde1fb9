// The options screen and option.ini.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// write = false: read option.ini into both copies; write = true: write the edited copy.
// Either way the derived speeds follow.
void SyncOptions(Game& game, Shell& shell, bool write);
void DrawOptions(Game& game, Shell& shell);
void ClickOptions(Game& game, Shell& shell);

}  // namespace orb::shell
