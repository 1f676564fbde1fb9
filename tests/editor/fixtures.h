// Image lists built in code for the editor's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "editor/imagelists.h"

namespace orb::editor::testing {

// A picture of width x height in one colour; with `patterns` > 1 the patterns lie side by side,
// each `width` wide. The top-left pixel is transparent.
inline assets::ImageItem MakeItem(std::string name, int width, int height, int patterns = 1,
                                  std::uint8_t red = 200, std::uint8_t green = 40,
                                  std::uint8_t blue = 40) {
  assets::ImageItem item;
  item.name = std::move(name);
  item.pictureWidth = width * patterns;
  item.pictureHeight = height;
  item.rgba.resize(static_cast<std::size_t>(item.pictureWidth * height * 4));
  for (std::size_t i = 0; i < item.rgba.size(); i += 4) {
    item.rgba[i] = red;
    item.rgba[i + 1] = green;
    item.rgba[i + 2] = blue;
    item.rgba[i + 3] = 255;
  }
  item.rgba[3] = 0;
  if (patterns > 1) {
    item.patternWidth = width;
    item.patternHeight = height;
  }
  return item;
}

inline assets::ImageList MakeList(std::initializer_list<assets::ImageItem> items) {
  return assets::ImageList{std::vector<assets::ImageItem>(items)};
}

// Five lists: land with items 0..5, ball and object ball with items 0, 1, (unnamed) 2 and 3,
// anim with four patterns, surface with two items.
inline ImageLists SampleLists() {
  ImageLists lists;
  for (int i = 0; i < 6; ++i) lists[kLandList].items.push_back(MakeItem("land" + std::to_string(i), 92, 42));
  for (auto list : {kBallList, kObjectBallList}) {
    lists[list] = MakeList({MakeItem("b0", 92, 60, 1, 30, 30, 220), MakeItem("b1", 92, 60),
                            MakeItem("", 92, 60), MakeItem("b3", 92, 60)});
  }
  lists[kAnimList] = MakeList({MakeItem("spin", 92, 50, 4)});
  lists[kSurfaceList] = MakeList({MakeItem("s0", 92, 42, 1, 20, 160, 20), MakeItem("s1", 92, 42)});
  return lists;
}

}  // namespace orb::editor::testing
