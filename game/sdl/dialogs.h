// The game's message boxes, drawn in the game window over the last frame: a caption by kind,
// the message in a face that covers Chinese, and an OK button. Modal: the call returns when the
// player presses OK (or Enter, Space or Escape; not Alt+Enter, which switches full screen); no
// frame runs meanwhile.
#pragma once

#include <string>
#include <vector>

#include "game/shell/platform.h"
#include "game/sdl/display.h"
#include "game/sdl/fonts.h"

namespace orb::sdl {

const char* CaptionOf(shell::MessageKind kind);

class SdlDialogs : public shell::Dialogs {
 public:
  explicit SdlDialogs(SdlDisplay& display);
  void Message(shell::MessageKind kind, std::string_view text) override;
  // Draws the box into the canvas (also used by tests); returns the OK button's area.
  shell::Area DrawBox(shell::MessageKind kind, std::string_view text);

 private:
  void Label(const std::string& text, int x, int y, SDL_Color colour);
  std::vector<std::string> WrapLines(std::string_view text, int width);

  SdlDisplay& display_;
  FontPtr font_;
};

}  // namespace orb::sdl
