// Picture collections (.dxg) and wave collections (.dxw): the image and wave lists that both
// programs draw and play from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/result.h"

namespace orb::assets {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A colour as the collections store it: 0x00BBGGRR (a resolved TColor).
using Colour = std::uint32_t;

struct ImageItem {
  std::string name;
  // The picture: pictureWidth x pictureHeight pixels, top row first, 4 bytes R, G, B, A each.
  // Alpha is 0 where the item is transparent and the pixel matches the transparent colour
  // (compared at 5-6-5 precision), else 255; the colour bytes are kept either way.
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::vector<std::uint8_t> rgba;
  // As stored; 0 (or less) means the whole picture.
  int patternWidth = 0;
  int patternHeight = 0;
  int skipWidth = 0;
  int skipHeight = 0;
  bool systemMemory = false;
  bool transparent = true;
  Colour transparentColor = 0;

  bool HasPicture() const { return pictureWidth > 0 && pictureHeight > 0; }
  // The item's size: the pattern size where one is set, else the picture's.
  int Width() const;
  int Height() const;  // the height a picture stands on a point with
  int PatternCount() const;
  // The rectangle of pattern `pattern` in the picture, for 0 <= pattern < PatternCount();
  // an empty rectangle (nothing to draw) for any other pattern.
  Rect PatternRect(int pattern) const;
};

struct ImageList {
  std::vector<ImageItem> items;
  // The index of the last item with this name, ignoring ASCII letter case; -1 when none.
  int IndexOf(std::string_view name) const;
  const ImageItem* Find(std::string_view name) const;
};

struct WaveFormat {
  int channels = 0;
  int samplesPerSecond = 0;
  int bitsPerSample = 0;
};

struct WaveItem {
  std::string name;
  bool looped = false;
  int maxPlayingCount = 0;
  std::vector<std::uint8_t> stored;  // the RIFF WAVE bytes as the file holds them; may be empty
  // Decoded from `stored`: PCM, 8-bit unsigned or 16-bit signed, 1 or 2 channels.
  WaveFormat format;
  std::vector<std::uint8_t> samples;
  // Where `samples` begin in the bytes of the collection file the wave was read from; 0 for a
  // wave made in memory. Music is played from the file from there.
  std::size_t samplesAt = 0;

  bool HasSound() const { return !samples.empty(); }
  double Seconds() const;
  // A clean RIFF WAVE (fmt then data, exact sizes) ready for a sound library to load.
  std::vector<std::uint8_t> CleanRiff() const;
};

struct WaveList {
  std::vector<WaveItem> items;
  int IndexOf(std::string_view name) const;
  const WaveItem* Find(std::string_view name) const;
};

// The largest collection file the programs read: room for the picture budget at 32 bits.
inline constexpr std::size_t kMaxCollectionFileSize = std::size_t{256} << 20;

// A read gives the list or one message naming the file and what is wrong with it.
ReadResult<ImageList> ReadImageList(const std::filesystem::path& path);
ReadResult<ImageList> ReadImageListBytes(std::span<const std::uint8_t> bytes,
                                         std::string_view fileName);
ReadResult<WaveList> ReadWaveList(const std::filesystem::path& path);
ReadResult<WaveList> ReadWaveListBytes(std::span<const std::uint8_t> bytes,
                                       std::string_view fileName);

// Starts reading each picture collection on a thread of its own, where the system makes one
// (else on the caller's thread when its result is asked for): a caller that waits for them all
// waits for the slowest, not for all of them one after another.
std::vector<std::future<ReadResult<ImageList>>> StartReadingImageLists(
    const std::vector<std::filesystem::path>& paths);

// Writers: pictures as 24-bit TDIBs, waves as PCM RIFF with a 16-byte format chunk.
std::vector<std::uint8_t> EncodeImageList(const ImageList& list);
std::vector<std::uint8_t> EncodeWaveList(const WaveList& list);
// Builds a WaveItem's stored bytes and decoded fields from PCM samples.
WaveItem MakeWave(std::string name, bool looped, WaveFormat format,
                  std::vector<std::uint8_t> samples);

}  // namespace orb::assets
