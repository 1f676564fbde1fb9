/*
 * Turns the alpha bytes of a picture's first pattern into a row-by-row table of bits while the
 * pixels are still held, then answers point queries from that table alone.
 */
#include "game/shell/coverage.h"

namespace orb::shell {

bool Coverage::Shows(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Coverage CoverageOf(const assets::ImageItem& item) {
  const assets::Rect pattern = item.PatternRect(0);
  Coverage coverage{pattern.width, pattern.height, {}};
  coverage.shown.resize(static_cast<std::size_t>(pattern.width) * static_cast<std::size_t>(pattern.height));
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      // Four bytes a pixel, alpha last: with a picture 10 wide and the pattern at (2, 1), its
      // pixel (0, 0) has alpha at (1 * 10 + 2) * 4 + 3 = 51.
      const std::size_t alpha = (static_cast<std::size_t>(pattern.y + y) * static_cast<std::size_t>(item.pictureWidth) +
                                 static_cast<std::size_t>(pattern.x + x)) * 4 + 3;
      // An offset past the end of the pixel data counts as not showing.
      coverage.shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(pattern.width) + static_cast<std::size_t>(x)] =
          alpha < item.rgba.size() && item.rgba[alpha] != 0;
    }
  }
  return coverage;
}

std::vector<Coverage> CoverageOf(const assets::ImageList& list) {
  std::vector<Coverage> all;
  all.reserve(list.items.size());
  for (const assets::ImageItem& item : list.items) all.push_back(CoverageOf(item));
  return all;
}

}  // namespace orb::shell
