/*
 * Loads each generated picture list and the sound list on first use and keeps them to the end of
 * the run. A failed read adds a test failure and caches an empty list, so it is not tried again.
 */
#include "generated.h"

#include <gtest/gtest.h>

#include <map>

namespace assetgen::testing {

const orb::assets::ImageList& Pictures(const std::string& file) {
  // Map entries stay in place as further lists are added, so item pointers held by tests remain
  // valid.
  static std::map<std::string, orb::assets::ImageList> lists;
  auto found = lists.find(file);
  if (found == lists.end()) {
    auto read = orb::assets::ReadImageList(std::string(ORB_DIST_DIR) + "/dxg/" + file + ".dxg");
    if (!read) ADD_FAILURE() << read.error;
    found = lists.emplace(file, read ? std::move(*read.value) : orb::assets::ImageList{}).first;
  }
  return found->second;
}

const orb::assets::WaveList& Waves() {
  static const orb::assets::WaveList waves = [] {
    auto read = orb::assets::ReadWaveList(std::string(ORB_DIST_DIR) + "/dxw/main.dxw");
    if (!read) ADD_FAILURE() << read.error;
    return read ? std::move(*read.value) : orb::assets::WaveList{};
  }();
  return waves;
}

Rgba PixelOf(const orb::assets::ImageItem& item, int x, int y) {
  // Points outside the picture read as alpha 0, hence neither gold nor dark.
  if (x < 0 || y < 0 || x >= item.pictureWidth || y >= item.pictureHeight) return {};
  const std::size_t at = (static_cast<std::size_t>(y) * item.pictureWidth + x) * 4;
  return {item.rgba[at], item.rgba[at + 1], item.rgba[at + 2], item.rgba[at + 3]};
}

bool IsGold(const Rgba& p) { return p.a > 0 && p.r >= 130 && p.g >= 80 && p.b + 60 <= p.r; }

bool IsDark(const Rgba& p) { return p.a > 0 && p.r + p.g + p.b < 150; }

}  // namespace assetgen::testing
