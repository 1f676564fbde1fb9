// The five save slots, the load screen and the in-game save and load panel.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// What a save keeps of the play: a shot under way counts as the position before it, as taking
// the shot back would give, so that no ball is lost (a travelling ball stands on no cell).
struct KeptPosition {
  const Board& board;
  std::int32_t steps;
};
KeptPosition PositionToKeep(const rules::PlayState& play);

// Refreshes the five titles: empty for a slot without a file, "(unreadable)" for a file that
// cannot be read or is shorter than a title, "(damaged)" for a title that is not printable
// text.
void ReadSlotTitles(Game& game, Shell& shell);
void PickSlot(Game& game, Shell& shell, int x, int y);
// Saves the game into the selected slot, with the current level file recorded beside it
// ("N.sav.level"); a shot under way is saved as the position before it.
void SaveSlot(Game& game, Shell& shell);
// Reads the selected slot into the running game. Restart, par and progress then follow the
// level file recorded beside the slot (numbered by its place in the catalogue now); when that
// file is gone, a warning says so and the board plays as a level from outside the list; a slot
// without a record, the level file at the slot's catalogue position. An empty, unreadable or
// refused slot changes nothing and says so in a warning box. True when the game was loaded.
bool LoadSlot(Game& game, Shell& shell);
void Autosave(Game& game, Shell& shell);
void DrawSlotPanel(const Game& game, Shell& shell, bool loadOnly);
void ClickLoadScreen(Game& game, Shell& shell);
void ClickSlotPanel(Game& game, Shell& shell);
// The in-game panel's back button (and Escape): closes the panel, back to play.
void LeaveSlotPanel(Game& game, Shell& shell);
// The load screen's and the in-game panel's keys: Up and Down pick a slot (round from either
// end); Enter loads it, or saves into it when the in-game panel was opened to save.
void SlotPanelKey(Game& game, Shell& shell, int key);

}  // namespace orb::shell
