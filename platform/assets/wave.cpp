/*
 * Reads and writes PCM sound in RIFF WAVE form. Decoding walks the chunks until it has both a
 * format and a data chunk, checks the format through ReadFormat, and copies out the whole frames;
 * encoding writes the same layout with a fixed 44-byte header. Both take the frame size from
 * BytesPerFrame, not from the stored block align.
 */
#include "platform/assets/wave.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/byte_io.h"
#include "platform/files/little_endian.h"

namespace orb::assets {
namespace {

constexpr std::uint16_t kPcm = 1;

bool Is(std::span<const std::uint8_t> bytes, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == tag;
}

// Uses the first 16 bytes and ignores any extension after them. The stored bytes per second are
// not looked at.
WaveFormat ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 16) {
    Fail("the wave format chunk has " + std::to_string(chunk.size()) + " bytes, fewer than 16");
  }
  const std::uint16_t tag = files::LoadU16(&chunk[0]);
  WaveFormat f;
  f.channels = files::LoadU16(&chunk[2]);
  const std::uint32_t rate = files::LoadU32(&chunk[4]);
  const std::uint16_t blockAlign = files::LoadU16(&chunk[12]);
  f.bitsPerSample = files::LoadU16(&chunk[14]);
  if (tag != kPcm) Fail("wave format " + std::to_string(tag) + " is not PCM");
  if (f.channels != 1 && f.channels != 2) {
    Fail("a PCM wave of " + std::to_string(f.channels) + " channels is not supported");
  }
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
    Fail("PCM of " + std::to_string(f.bitsPerSample) + " bits per sample is not supported");
  }
  // This range also makes the later cast to int lossless.
  if (rate < kMinSampleRate || rate > kMaxSampleRate) {
    Fail("the sample rate " + std::to_string(rate) + " Hz is outside " +
         std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + " Hz");
  }
  if (blockAlign == 0) Fail("the wave's block align is 0");
  f.samplesPerSecond = static_cast<int>(rate);
  return f;
}

}  // namespace

// Two channels of 16 bits give 4 bytes; one of 8 bits gives 1.
int BytesPerFrame(const WaveFormat& format) { return format.channels * format.bitsPerSample / 8; }

DecodedWave DecodeRiffWave(std::span<const std::uint8_t> riff) {
  ByteReader r(riff);
  const auto riffTag = r.Take(4, "RIFF header");
  r.U32("RIFF header");  // the RIFF size, not relied on
  const auto waveTag = r.Take(4, "RIFF header");
  if (!Is(riffTag, "RIFF") || !Is(waveTag, "WAVE")) Fail("the sound is not a RIFF WAVE");
  std::optional<WaveFormat> format;
  std::optional<std::span<const std::uint8_t>> data;
  // The two chunks may come in either order, and others are skipped. Fewer than 8 bytes cannot
  // hold a chunk header, so they end the search.
  while ((!format || !data) && r.Remaining() >= 8) {
    const auto id = r.Take(4, "wave chunk");
    const std::uint32_t size = r.U32("wave chunk");
    // Checked before the body is taken so that the error can name the chunk.
    if (size > r.Remaining()) {
      Fail("wave chunk \"" + std::string(id.begin(), id.end()) + "\" of " + std::to_string(size) +
           " bytes runs past the end of the sound");
    }
    const auto body = r.Take(size, "wave chunk");
    if (Is(id, "fmt ")) {
      format = ReadFormat(body);
    } else if (Is(id, "data")) {
      data = body;
    }
  }
  if (!format) Fail("the sound has no format chunk");
  if (!data) Fail("the sound has no data chunk");
  DecodedWave wave;
  wave.format = *format;
  const std::size_t frameBytes = static_cast<std::size_t>(BytesPerFrame(*format));
  // Drops a partial last frame: 10 bytes of 4-byte frames keep 8. The divisor is at least 1
  // because ReadFormat has limited channels and bits.
  const std::size_t whole = data->size() / frameBytes * frameBytes;
  wave.samples.assign(data->begin(), data->begin() + static_cast<std::ptrdiff_t>(whole));
  // Valid only because `data` is a view into `riff`, not a copy.
  wave.samplesAt = static_cast<std::size_t>(data->data() - riff.data());
  return wave;
}

// Does not check the format; to be readable by DecodeRiffWave it must meet ReadFormat's limits.
std::vector<std::uint8_t> EncodeRiffWave(const WaveFormat& format,
                                         std::span<const std::uint8_t> samples) {
  const auto frameBytes = static_cast<std::uint16_t>(BytesPerFrame(format));
  ByteWriter w;
  w.Append("RIFF");
  // Counts everything after this field: "WAVE", the format chunk with its header, the data header
  // and the samples. 1000 sample bytes give 1036.
  w.U32(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + samples.size()));
  w.Append("WAVE");
  w.Append("fmt ");
  w.U32(16);
  w.U16(kPcm);
  w.U16(static_cast<std::uint16_t>(format.channels));
  w.U32(static_cast<std::uint32_t>(format.samplesPerSecond));
  // Bytes per second: 44100 frames of 4 bytes make 176400.
  w.U32(static_cast<std::uint32_t>(format.samplesPerSecond) * frameBytes);
  w.U16(frameBytes);
  w.U16(static_cast<std::uint16_t>(format.bitsPerSample));
  w.Append("data");
  w.U32(static_cast<std::uint32_t>(samples.size()));
  w.Append(samples);
  return std::move(w.Bytes());
}

}  // namespace orb::assets
