// RIFF WAVE data, as a wave collection item stores it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/assets/collections.h"

namespace orb::assets {

struct DecodedWave {
  WaveFormat format;
  std::vector<std::uint8_t> samples;  // whole frames only
};

// Finds the `fmt ` and `data` chunks by their exact sizes, ignoring the RIFF size and anything
// after the data. Only PCM of 8 or 16 bits and 1 or 2 channels is accepted.
// Throws FormatError naming what is wrong.
DecodedWave DecodeRiffWave(std::span<const std::uint8_t> riff);
// RIFF, a 16-byte PCM `fmt ` chunk and the `data` chunk, with exact sizes.
std::vector<std::uint8_t> EncodeRiffWave(const WaveFormat& format,
                                         std::span<const std::uint8_t> samples);
int BytesPerFrame(const WaveFormat& format);

}  // namespace orb::assets
