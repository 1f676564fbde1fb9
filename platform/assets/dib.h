// Device-independent bitmaps: the pictures of a picture collection.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orb::assets {

// Pictures are refused beyond these sizes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;
// Run-length data describes at most 255 pixels in two bytes (a long run) plus two bytes per
// row: a picture larger than this for its bytes is refused, a small one always allowed.
inline constexpr std::int64_t kRlePixelsPerByte = 256;
inline constexpr std::int64_t kRleSmallPicturePixels = 256 * 256;
std::int64_t RleMaxPixels(std::uint32_t bytes);

// The pixels a picture's header declares, without decoding them; a whole BMP file when
// `bitmapFile`. Throws FormatError as the decoders do on a header they refuse.
std::int64_t DeclaredPixels(std::span<const std::uint8_t> picture, bool bitmapFile);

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
