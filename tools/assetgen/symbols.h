// The sixteen marble colours and the symbol engraved on each, shared by a ball and its target
// so that players who cannot tell the colours apart can match them by shape.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <array>

namespace assetgen {

struct MarbleColour {
  const char* name;  // lower case, used in item names
  QColor colour;
};

inline constexpr int kMarbleColours = 16;
const std::array<MarbleColour, kMarbleColours>& MarbleColours();

// Symbol k as a filled outline inside the box (-1, -1) .. (1, 1).
QPainterPath Symbol(int k);

}  // namespace assetgen
