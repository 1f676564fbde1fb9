/*
 * Fills an RGBA picture row by row with solid patterns standing side by side, one per colour.
 */
#include "tests/support/images.h"

#include <utility>

namespace orb::testing {

assets::ImageItem SolidItem(std::string name, int width, int height,
                            const std::vector<std::uint32_t>& patternColours) {
  assets::ImageItem item;
  item.name = std::move(name);
  item.pictureWidth = width * static_cast<int>(patternColours.size());
  item.pictureHeight = height;
  item.patternWidth = width;
  item.patternHeight = height;
  item.rgba.reserve(static_cast<std::size_t>(item.pictureWidth * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < item.pictureWidth; ++x) {
      // With width 4, columns 0 to 3 take the first colour and 4 to 7 the second.
      const std::uint32_t colour = patternColours[static_cast<std::size_t>(x / width)];
      item.rgba.push_back(static_cast<std::uint8_t>(colour >> 16));
      item.rgba.push_back(static_cast<std::uint8_t>(colour >> 8));
      item.rgba.push_back(static_cast<std::uint8_t>(colour));
      // Alpha is the colour's top byte but the pixel's last: 0x80FF0000 becomes FF 00 00 80.
      item.rgba.push_back(static_cast<std::uint8_t>(colour >> 24));
    }
  }
  return item;
}

}  // namespace orb::testing
