// Pieces of the board other than marbles: land blocks, floor surfaces and animated obstacles.
#pragma once

#include <QImage>
#include <QPolygonF>

#include "platform/assets/collections.h"

namespace assetgen {

// The cell diamond, 92 x 42, with its top corner at (left + 46, top).
QPolygonF Diamond(double left, double top, double width = 92, double height = 42);

// Floor surface k (a 92 x 42 diamond) and land block k; their counts.
inline constexpr int kSurfaces = 6;
inline constexpr int kLands = 6;
inline constexpr int kOthers = 5;
inline constexpr int kOtherPatterns = 11;
QImage SurfaceTile(int k);
QImage LandBlock(int k);
QImage OtherPiece(int k, int pattern);

orb::assets::ImageList SurfaceList();
orb::assets::ImageList LandList();
orb::assets::ImageList AnimList();

}  // namespace assetgen
