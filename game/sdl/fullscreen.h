// Switching the game window between full screen and an 800 x 600 window (F11, Alt+Enter).
#pragma once

#include <SDL.h>

namespace orb::sdl {

// The whole first display, or the picture's size where it cannot be asked.
SDL_Rect DesktopBounds();

// Whether a key press asks to switch: F11, or Enter (either one) with Alt held. Such a press
// is the window's alone; the game and its message boxes never see it as Enter.
bool IsFullScreenToggle(const SDL_Keysym& key);

// Full screen becomes a centred 800 x 600 window, a window becomes full screen.
void ToggleFullScreen(SDL_Window* window);

}  // namespace orb::sdl
