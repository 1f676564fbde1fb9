// The main image list: every screen, panel, highlight, digit, pointer and shot mark, at the
// indices and under the names the game looks them up by.
#pragma once

#include "platform/assets/collections.h"

namespace assetgen {

orb::assets::ImageList MainList();

}  // namespace assetgen
