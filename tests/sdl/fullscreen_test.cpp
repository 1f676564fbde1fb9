// Which key presses switch full screen: those never reach the game or a message box as Enter.
#include <gtest/gtest.h>

#include "game/sdl/fullscreen.h"

namespace orb::sdl {
namespace {

// Builds key events from a key code and modifier flags and checks which ones IsFullScreenToggle
// accepts: F11 with or without Alt, and either Enter key while an Alt is held.
TEST(FullScreenToggleTest, F11AndAltEnterSwitchPlainEnterDoesNot) {
  struct Case {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
    bool toggles;
  };
  // The Num Lock row requires Alt to be tested as one bit among the modifiers; comparing the whole
  // value with KMOD_LALT would reject it.
  const Case cases[] = {
      {"F11", SDLK_F11, KMOD_NONE, true},
      {"F11 with Alt", SDLK_F11, KMOD_LALT, true},
      {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
      {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, true},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, true},
      {"Alt+Enter with Num Lock on", SDLK_RETURN, KMOD_LALT | KMOD_NUM, true},
      {"Enter", SDLK_RETURN, KMOD_NONE, false},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, false},
      {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, false},
      {"Alt alone", SDLK_LALT, KMOD_LALT, false},
      {"Alt+F", SDLK_f, KMOD_LALT, false},
  };
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.mod = c.mod;
    EXPECT_EQ(IsFullScreenToggle(key), c.toggles) << c.what;
  }
}

}  // namespace
}  // namespace orb::sdl
