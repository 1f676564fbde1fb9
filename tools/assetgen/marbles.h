// Glass marbles and their targets: the ball list and the object-ball list.
#pragma once

#include <QColor>
#include <QImage>

#include "platform/assets/collections.h"

namespace assetgen {

// How far a marble has rolled: the screen direction of travel and the turn in radians.
struct Roll {
  double dx = 1.0;
  double dy = 0.0;
  double angle = 0.0;
};

// A glass marble of the given diameter lit from the upper left, carrying symbol `symbol`
// (-1 for none), as a transparent square picture.
QImage RenderMarble(int diameter, const QColor& colour, int symbol, Roll roll = {});

// A ball as it stands on a cell: marble and contact shadow in a 92 x 64 picture.
QImage BallOnCell(int colourIndex, Roll roll = {});
// A target of colour k (0..15) or the filled target (16) at pulse phase 0..1.
QImage TargetOnCell(int k, double phase);

inline constexpr int kBallPatterns = 22;
inline constexpr int kTargetPatterns = 11;
inline constexpr int kFilledTarget = 16;

orb::assets::ImageList BallList();
orb::assets::ImageList ObjectBallList();

}  // namespace assetgen
