// Where the 800 x 600 picture lies in a window of any size, and the pointer mapped back into it.
#pragma once

#include "game/shell/layout.h"
#include "game/shell/platform.h"

namespace orb::sdl {

constexpr int kPictureWidth = layout::kScreenWidth;
constexpr int kPictureHeight = layout::kScreenHeight;

struct Viewport {
  int x = 0;
  int y = 0;
  int width = kPictureWidth;
  int height = kPictureHeight;
};

// The largest rectangle of the picture's aspect that fits the output, centred (black bars).
Viewport FitPicture(int outputWidth, int outputHeight);

// A window position on the picture, clamped to 0..799 and 0..599.
shell::ScreenPoint MapToPicture(const Viewport& viewport, int windowX, int windowY);

}  // namespace orb::sdl
