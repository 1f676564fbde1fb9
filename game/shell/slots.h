// The five save slots, the load screen and the in-game save and load panel.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

void ReadSlotTitles(Game& game, Shell& shell);
void PickSlot(Game& game, Shell& shell, int x, int y);
void SaveSlot(Game& game, Shell& shell);
void LoadSlot(Game& game, Shell& shell);
void Autosave(Game& game, Shell& shell);
void DrawSlotPanel(Game& game, Shell& shell, bool loadOnly);
void ClickLoadScreen(Game& game, Shell& shell);
void ClickSlotPanel(Game& game, Shell& shell);

}  // namespace orb::shell
