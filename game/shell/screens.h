// The screen-state machine: the intro, main menu, info and about pages, the in-game menu, and
// the click, pointer-move and key handlers that route events to every screen.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// Keys by their virtual-key codes; letters by their capitals ('H', 'R', 'U', 'Z').
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// One frame of the intro's fade: a step more opaque, and the main menu once it is done.
void UpdateIntro(Game& game, Shell& shell);
void DrawIntro(const Game& game, Shell& shell);
void DrawMainMenu(const Game& game, Shell& shell);
void DrawInfoPage(const Game& game, Shell& shell);
void DrawAboutPage(const Game& game, Shell& shell);
void DrawGameMenu(const Game& game, Shell& shell);
// The highlight of the hovered button (hotButton 1..17); nothing for other values.
void DrawHotButton(const Game& game, Shell& shell);
// The pointer image of cursorKind at the pointer.
void DrawPointer(const Game& game, Shell& shell);

// A click and a pointer move at a point of the 800 x 600 picture: the pointer moves there
// first, so the event acts on what lies under its own position.
void OnClick(Game& game, Shell& shell, ScreenPoint at);
void OnPointerMove(Game& game, Shell& shell, ScreenPoint at);
// Escape leaves a screen for the main menu, quits from the main menu, and while playing
// opens and closes the in-game menu or closes the save and load panel. Beyond it: arrows and Enter work the main menu and the in-game menu
// (moving the pointer's highlight); while playing, Backspace, U or Ctrl+Z takes back a shot,
// R restarts, H asks for a hint, and Enter presses the win panel's next level.
void OnKey(Game& game, Shell& shell, int key, bool control = false);

// Leaves the playing screen for the main menu, clearing the level's counters and panels.
void ReturnToMainMenu(Game& game, Shell& shell);

}  // namespace orb::shell
