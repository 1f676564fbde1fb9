#include "game/sdl/inputwait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace orb::sdl {

namespace {
// SDL's own events (a quit asked for by a signal, devices) wait at most this many frames.
constexpr int kMostWaitsWithoutGathering = 15;
}  // namespace

InputWait::InputWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  connection_ = ConnectionNumber(info.info.x11.display);
}

bool InputWait::Wait(int millis) {
  auto* display = static_cast<Display*>(display_);
  bool gather = XEventsQueued(display, QueuedAlready) > 0;
  if (!gather) {
    pollfd input{connection_, POLLIN, 0};
    gather = poll(&input, 1, millis) != 0;
  }
  if (gather || ++waitsWithoutGathering_ >= kMostWaitsWithoutGathering) {
    waitsWithoutGathering_ = 0;
    return true;
  }
  return false;
}

}  // namespace orb::sdl
