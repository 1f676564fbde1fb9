// Device-independent bitmaps: the pictures of a picture collection.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orb::assets {

// Pictures are refused beyond these sizes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// A decoded picture: top row first, 4 bytes R, G, B, A (A 255) per pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A DIB without file header, as a TDIB stores it: header (12 or 40 bytes), masks, palette,
// pixels. Throws FormatError on anything malformed.
Picture DecodeTdib(std::span<const std::uint8_t> dib);
// A whole BMP file, as a TBitmap stores it (headers of 12, 40, 52, 56, 108 or 124 bytes).
Picture DecodeBmpFile(std::span<const std::uint8_t> bmp);

// A 24-bit plain bottom-up DIB with a 40-byte header, from RGBA rows (alpha dropped).
std::vector<std::uint8_t> EncodeTdib(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace orb::assets
