/*
 * Recognises the key presses that switch the window's mode and carries out the switch. The current
 * mode is read from SDL's window flags each time, so no copy of it can fall out of step.
 */
#include "game/sdl/fullscreen.h"

#include "game/sdl/viewport.h"

namespace orb::sdl {

SDL_Rect DesktopBounds() {
  SDL_Rect bounds{0, 0, kPictureWidth, kPictureHeight};
  SDL_Rect display{};
  // The answer goes into its own rectangle first, so a failed or empty one leaves the fallback
  // whole.
  if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) bounds = display;
  return bounds;
}

bool IsFullScreenToggle(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

void ToggleFullScreen(SDL_Window* window) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    // Full screen is left first, so that the border, size and position then apply to an ordinary
    // window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);  // a game started full screen began borderless
    SDL_SetWindowSize(window, kPictureWidth, kPictureHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // Covering the desktop first, as at start-up, for screens without a window manager.
    const SDL_Rect desktop = DesktopBounds();
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

}  // namespace orb::sdl
