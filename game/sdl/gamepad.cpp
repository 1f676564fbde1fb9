/*
 * Turns SDL controller events into pad input and hands that to the game. Device events keep a map
 * of open controllers by instance id, and stick events are looked up in it, so a controller must
 * have been added before its stick counts. The last direction of each stick is remembered, which
 * makes a stream of axis events into single direction presses.
 */
#include "game/sdl/gamepad.h"

#include <cstdlib>

namespace orb::sdl {

namespace {

// How far the stick must lean, of 32767, to count as a direction, and how close to the
// middle it must come back.
constexpr int kStickLean = 16000;

std::optional<shell::PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return shell::PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return shell::PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return shell::PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return shell::PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return shell::PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return shell::PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return shell::PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return shell::PadButton::RightShoulder;
    default: return std::nullopt;
  }
}

std::optional<PadInput> DpadOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadInput{std::nullopt, 0, -1};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadInput{std::nullopt, 0, 1};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadInput{std::nullopt, -1, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadInput{std::nullopt, 1, 0};
    default: return std::nullopt;
  }
}

int Lean(SDL_GameController* controller, SDL_GameControllerAxis axis) {
  // Both ends count: 16000 gives 1, 15999 gives 0 and -16000 gives -1.
  const int value = SDL_GameControllerGetAxis(controller, axis);
  return value >= kStickLean ? 1 : value <= -kStickLean ? -1 : 0;
}

}  // namespace

Gamepads::~Gamepads() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

std::optional<PadInput> Gamepads::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) return std::nullopt;
      // An added event carries a device index, while the later events carry the instance id, so
      // the id is asked for here and used as the key.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (open_.contains(id)) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts, keep one
      } else {
        open_[id] = controller;
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(event.cdevice.which);
      if (found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
        // The remembered direction goes with the controller, so the map keeps no entries for
        // devices that are gone.
        sticks_.erase(event.cdevice.which);
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      if (auto direction = DpadOf(event.cbutton.button)) return direction;
      if (auto button = ButtonOf(event.cbutton.button)) return PadInput{button, 0, 0};
      return std::nullopt;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
      }
      const auto found = open_.find(event.caxis.which);
      if (found == open_.end()) return std::nullopt;
      // The event tells of one axis only; both are read so that diagonals come out. A stick held
      // up that then also leans right goes from (0, -1) to (1, -1) and gives that as a new
      // direction.
      const Stick now{Lean(found->second, SDL_CONTROLLER_AXIS_LEFTX), Lean(found->second, SDL_CONTROLLER_AXIS_LEFTY)};
      Stick& was = sticks_[event.caxis.which];
      const bool turned = now.dx != was.dx || now.dy != was.dy;
      // Stored before the return below, so that coming back to the middle is remembered though it
      // gives no input. Right, middle, right thus gives (1, 0) twice, while staying right gives it
      // once.
      was = now;
      if (!turned || (now.dx == 0 && now.dy == 0)) return std::nullopt;
      return PadInput{std::nullopt, now.dx, now.dy};
    }
    default: return std::nullopt;
  }
}

void Deliver(shell::Game& game, shell::Shell& shell, const PadInput& input) {
  // A button takes precedence; dx and dy are looked at only when there is none.
  if (input.button) {
    shell::OnPadButton(game, shell, *input.button);
  } else {
    shell::OnPadDirection(game, shell, input.dx, input.dy);
  }
}

}  // namespace orb::sdl
