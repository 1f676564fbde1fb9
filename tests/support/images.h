// Pictures built in code for tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/collections.h"

namespace orb::testing {

// A picture of one pattern per colour, side by side, each `width` x `height` and filled with
// its colour (0xAARRGGBB; an alpha of 0 is transparent).
assets::ImageItem SolidItem(std::string name, int width, int height,
                            const std::vector<std::uint32_t>& patternColours);

// The same with `patterns` patterns of one colour.
inline assets::ImageItem SolidItem(std::string name, int width, int height, int patterns,
                                   std::uint32_t colour) {
  return SolidItem(std::move(name), width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(patterns), colour));
}

}  // namespace orb::testing
