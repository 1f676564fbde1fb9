// Gamepads through SDL's game controller API: each is opened when it is plugged in (also those
// present at start) and closed when it goes; its buttons and its left stick become the game's
// pad input.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "game/shell/screens.h"

namespace orb::sdl {

// What one event of a gamepad asks of the game: a button, or a direction of the d-pad or of
// the left stick (dx, dy each -1, 0 or 1; y grows downwards).
struct PadInput {
  std::optional<shell::PadButton> button;
  int dx = 0;
  int dy = 0;
  friend bool operator==(const PadInput&, const PadInput&) = default;
};

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens and closes controllers as they come and go; the input an event gives, if any. A
  // stick gives a direction once as it leaves the middle or turns to another direction.
  std::optional<PadInput> Translate(const SDL_Event& event);
  int OpenCount() const { return static_cast<int>(open_.size()); }

 private:
  struct Stick {
    int dx = 0;
    int dy = 0;
  };
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, Stick> sticks_;
};

// Hands the input to the game.
void Deliver(shell::Game& game, shell::Shell& shell, const PadInput& input);

}  // namespace orb::sdl
