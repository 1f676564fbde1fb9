// The game's sounds, synthesised: the looped background music and the four short cues.
#pragma once

#include "platform/assets/collections.h"

namespace assetgen {

inline constexpr int kSampleRate = 44100;

orb::assets::WaveList Sounds();

}  // namespace assetgen
