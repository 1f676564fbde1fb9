// A contact sheet: every item of every list with all its patterns, for review.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/collections.h"

namespace assetgen {

// The item's whole picture as stored (key-coloured pixels shown transparent).
QImage PictureOf(const orb::assets::ImageItem& item);

QImage ContactSheet(const std::vector<std::pair<std::string, const orb::assets::ImageList*>>& lists);

}  // namespace assetgen
