// The screen-state machine: the intro, main menu, info and about pages, the in-game menu, and
// the click, pointer-move and key handlers that route events to every screen.
#pragma once

#include "game/shell/shell.h"

namespace orb::shell {

// Keys by their virtual-key codes; letters by their capitals ('H', 'R', 'U', 'Z').
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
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
// opens and closes the in-game menu or closes the save and load panel. Beyond it: arrows and
// Enter work the main menu and the in-game menu (moving the pointer's highlight) and the select
// screen (with Page Up and Page Down); M mutes or unmutes everywhere but on the options screen.
// While playing: Tab and Shift+Tab select the next and the previous ball, the arrows choose its
// mark, Enter or Space shoots; Backspace, U or Ctrl+Z takes back a shot, Y, Ctrl+Y or
// Ctrl+Shift+Z takes it forward again,
// R restarts, H asks for a hint, and Enter presses the win panel's next level.
void OnKey(Game& game, Shell& shell, int key, bool control = false, bool shift = false);

// A gamepad's buttons (the d-pad and the left stick give directions instead).
enum class PadButton { A, B, X, Y, Start, Back, LeftShoulder, RightShoulder };

// A gamepad works every screen as the keys do: A as Enter; B takes a shot back on the board
// and leaves elsewhere as Escape does (but for the main menu, which it does not quit); X asks
// for a hint, Y restarts, Start opens and closes the in-game menu, Back shows the whole board
// and the shoulders change the select screen's page.
void OnPadButton(Game& game, Shell& shell, PadButton button);
// A direction of the d-pad or the left stick (dx, dy each -1, 0 or 1; y grows downwards): on
// the board it moves the selection between balls and marks by screen direction, elsewhere it
// acts as the arrow key of its stronger axis.
void OnPadDirection(Game& game, Shell& shell, int dx, int dy);

// Leaves the playing screen for the main menu, clearing the level's counters and panels.
void ReturnToMainMenu(Game& game, Shell& shell);

}  // namespace orb::shell
