// Waiting for the player's input between frames. On X11 the wait is a poll on the display
// connection itself: SDL's own wait reads the connection a dozen times a frame even when
// nothing arrives, which is most of what an unchanging screen costs. Elsewhere it is SDL's wait.
#pragma once

#include <SDL.h>

namespace orb::sdl {

class InputWait {
 public:
  explicit InputWait(SDL_Window* window);
  // Waits up to `millis` for input; true when SDL should gather its events now: input arrived,
  // Xlib holds events it read while drawing, or a few frames went by (events SDL makes itself).
  bool Wait(int millis);
  // Whether Wait is used; otherwise the caller waits with SDL.
  bool OnConnection() const { return connection_ >= 0; }

 private:
  void* display_ = nullptr;  // Xlib's Display
  int connection_ = -1;
  int waitsWithoutGathering_ = 0;
};

}  // namespace orb::sdl
