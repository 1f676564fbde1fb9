// Which pixels of a picture show, one bit each: what a hit test needs of a picture once its
// pixels are gone (the SDL host frees them when the textures hold them).
#pragma once

#include <vector>

#include "platform/assets/collections.h"

namespace orb::shell {

// The first pattern of a picture: its size and, row by row, whether each pixel shows.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<bool> shown;
  // False outside the pattern.
  bool Shows(int x, int y) const;
};

Coverage CoverageOf(const assets::ImageItem& item);
// The coverage of every item of a list, by index.
std::vector<Coverage> CoverageOf(const assets::ImageList& list);

}  // namespace orb::shell
