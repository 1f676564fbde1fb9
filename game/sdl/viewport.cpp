#include "game/sdl/viewport.h"

#include <algorithm>

namespace orb::sdl {

Viewport FitPicture(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  Viewport viewport;
  // Compare width/height ratios in integers: the wider side gets the bars.
  if (static_cast<long long>(outputWidth) * kPictureHeight >=
      static_cast<long long>(outputHeight) * kPictureWidth) {
    viewport.height = outputHeight;
    viewport.width = static_cast<int>(static_cast<long long>(outputHeight) * kPictureWidth / kPictureHeight);
  } else {
    viewport.width = outputWidth;
    viewport.height = static_cast<int>(static_cast<long long>(outputWidth) * kPictureHeight / kPictureWidth);
  }
  viewport.x = (outputWidth - viewport.width) / 2;
  viewport.y = (outputHeight - viewport.height) / 2;
  return viewport;
}

shell::ScreenPoint MapToPicture(const Viewport& viewport, int windowX, int windowY) {
  auto map = [](int position, int origin, int size, int pictureSize) {
    if (size <= 0) return 0;
    const long long pixel = static_cast<long long>(position) - origin;
    // The window's last pixel of the picture is the picture's last: on a picture scaled down,
    // the division alone stops short of it, and edge scrolling would never start.
    if (pixel >= size - 1) return pictureSize - 1;
    const long long offset = pixel * pictureSize;
    // Floor division, so positions left of the picture stay negative before the clamp.
    long long mapped = offset / size;
    if (offset < 0 && offset % size != 0) --mapped;
    return static_cast<int>(std::clamp<long long>(mapped, 0, pictureSize - 1));
  };
  return {map(windowX, viewport.x, viewport.width, kPictureWidth),
          map(windowY, viewport.y, viewport.height, kPictureHeight)};
}

}  // namespace orb::sdl
