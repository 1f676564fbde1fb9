// Small test boards written as the piece grid of a level source.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "levels/levelsource.h"

namespace orb::solve {

// `pieces`: `size` lines of `size` tokens each (".", Ln, Bn, Tn, On); no surfaces.
inline Board BoardFromPieces(const std::string& pieces, int size) {
  std::string surfaces;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) surfaces += ". ";
    surfaces += "\n";
  }
  const auto parsed = levels::ParseLevelSource("name: test\nsize: " + std::to_string(size) +
                                               "\npieces:\n" + pieces + "surfaces:\n" + surfaces);
  EXPECT_TRUE(parsed.level) << parsed.error;
  return parsed.level ? parsed.level->board : Board{};
}

}  // namespace orb::solve
