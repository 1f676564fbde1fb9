// The lists assetgen wrote into the run directory, read once through the collection reader.
#pragma once

#include <string>

#include "platform/assets/collections.h"

namespace assetgen::testing {

const orb::assets::ImageList& Pictures(const std::string& file);  // "main", "ball", ...
const orb::assets::WaveList& Waves();

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};
// Pixel (x, y) of an item's whole picture.
Rgba PixelOf(const orb::assets::ImageItem& item, int x, int y);
// Warm gold as our buttons' rims, highlights and digits use it.
bool IsGold(const Rgba& p);
bool IsDark(const Rgba& p);

}  // namespace assetgen::testing
