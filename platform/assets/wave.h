// RIFF WAVE data, as a wave collection item stores it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/assets/collections.h"

namespace orb::assets {

// Bounds on what the game can play: every wave is converted to the sound device's rate and
// kept in memory, so a low rate or long waves would make start-up take gigabytes.
inline constexpr std::uint32_t kMinSampleRate = 1000;
inline constexpr std::uint32_t kMaxSampleRate = 1000000;
inline constexpr int kMaxWaveListSeconds = 15 * 60;  // all waves of a collection together

struct DecodedWave {
  WaveFormat format;
  std::vector<std::uint8_t> samples;  // whole frames only
  std::size_t samplesAt = 0;           // where the samples begin in the RIFF bytes
};

// Finds the `fmt ` and `data` chunks by their exact sizes, ignoring the RIFF size and anything
// after the data. Only PCM of 8 or 16 bits, 1 or 2 channels and kMinSampleRate to
// kMaxSampleRate frames per second is accepted.
// Throws FormatError naming what is wrong.
DecodedWave DecodeRiffWave(std::span<const std::uint8_t> riff);
// RIFF, a 16-byte PCM `fmt ` chunk and the `data` chunk, with exact sizes.
std::vector<std::uint8_t> EncodeRiffWave(const WaveFormat& format,
                                         std::span<const std::uint8_t> samples);
int BytesPerFrame(const WaveFormat& format);

}  // namespace orb::assets
