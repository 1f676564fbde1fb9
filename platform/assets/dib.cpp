/*
 * Turns device-independent bitmaps into top-down RGBA pictures and writes RGBA back as a 24-bit
 * bitmap. Decoding runs in two steps: ReadLayout checks the header and gathers masks and palette
 * into a DibLayout, then DecodePixels uses that layout to expand the pixel bytes, row by row for
 * plain data or through palette indexes for run-length data. The layout must pass its checks
 * first, because the row and run decoders index by its width, rows and bit count without checking
 * them again. For a bare DIB the pixels start where ReadLayout stopped reading; for a BMP file
 * they start at the offset in the file header.
 */
#include "platform/assets/dib.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/assets/byte_io.h"
#include "platform/files/little_endian.h"

namespace orb::assets {
namespace {

enum Compression : std::uint32_t { kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// One colour channel of 16- and 32-bit pixels, widened to 8 bits with rounding.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 1;

  // Scales the field to 0..255, adding half of max so that the division rounds to nearest. With a
  // 5-bit mask max is 31, so a field of 16 gives (4080 + 15) / 31 = 132. The product is 64-bit
  // because a wide mask would overflow 32 bits.
  std::uint8_t From(std::uint32_t pixel) const {
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
  }
};

using Rgba = std::array<std::uint8_t, 4>;

struct DibLayout {
  int width = 0;
  // Absolute height, capped at kMaxPictureSide + 1 so that it fits an int yet still fails
  // CheckGeometry.
  int rows = 0;
  bool topDown = false;
  int bits = 0;
  std::uint32_t compression = kPlain;
  // Used for run-length data only; plain pixels get their size from width, bits and rows.
  std::uint32_t imageSize = 0;
  std::array<Channel, 3> channels;  // R, G, B for 16 and 32 bits
  // For 1, 4 and 8 bits: every index a pixel can hold; opaque black past the stored colours.
  std::array<Rgba, 256> palette;
};

// Zero is refused first: its shift would be 32, which is undefined, and its max of 0 would be a
// divisor in From. The `bits < 32` test likewise avoids shifting by the full width.
Channel MakeChannel(std::uint32_t mask, int bits) {
  if (mask == 0) Fail("a colour mask is zero");
  if (bits < 32 && (mask >> bits) != 0) Fail("a colour mask has bits beyond the pixel size");
  Channel c;
  c.mask = mask;
  c.shift = std::countr_zero(mask);
  c.max = static_cast<std::uint64_t>(mask) >> c.shift;
  // A single run shifted down is all ones, so adding 1 clears every bit: 31 & 32 is 0. A mask with
  // a gap fails: 5 & 6 is 4.
  if ((c.max & (c.max + 1)) != 0) Fail("a colour mask is not one run of bits");
  return c;
}

// Needs d.bits to be set already, since each mask is checked against the pixel size.
void SetChannels(DibLayout& d, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0) Fail("the colour masks overlap");
  d.channels = {MakeChannel(r, d.bits), MakeChannel(g, d.bits), MakeChannel(b, d.bits)};
}

bool HeaderSizeAllowed(std::uint32_t size, bool bitmapFile) {
  if (size == 12 || size == 40) return true;
  return bitmapFile && (size == 52 || size == 56 || size == 108 || size == 124);
}

void CheckGeometry(const DibLayout& d, std::int64_t height) {
  if (d.width < 1 || d.width > kMaxPictureSide) {
    Fail("picture width " + std::to_string(d.width) + " is outside 1.." +
         std::to_string(kMaxPictureSide));
  }
  if (height == 0 || d.rows > kMaxPictureSide) {
    Fail("picture height " + std::to_string(height) + " is 0 or beyond " +
         std::to_string(kMaxPictureSide));
  }
  // Both sides may be within their limit and the area still too large: 16384 x 16384 is 2^28
  // pixels against a limit of 2^26. That limit keeps the RGBA result within 256 MiB.
  if (static_cast<std::int64_t>(d.width) * d.rows > kMaxPicturePixels) {
    Fail("picture of " + std::to_string(d.width) + " x " + std::to_string(d.rows) +
         " pixels is too large");
  }
}

void CheckFormat(const DibLayout& d, bool coreHeader) {
  const int b = d.bits;
  const bool known = coreHeader ? (b == 1 || b == 4 || b == 8 || b == 24)
                                : (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32);
  if (!known) Fail("bit count " + std::to_string(b) + " is not supported");
  const bool fits = d.compression == kPlain || (d.compression == kRle8 && b == 8) ||
                    (d.compression == kRle4 && b == 4) ||
                    (d.compression == kBitFields && (b == 16 || b == 32));
  if (!fits) {
    Fail("compression " + std::to_string(d.compression) + " does not fit " + std::to_string(b) +
         "-bit pixels");
  }
  if (d.topDown && (d.compression == kRle8 || d.compression == kRle4)) {
    Fail("a top-down picture cannot be run-length encoded");
  }
}

// Reads header, masks and palette; leaves `r` just after the palette.
DibLayout ReadLayout(ByteReader& r, bool bitmapFile) {
  DibLayout d;
  const std::uint32_t size = r.U32("DIB header");
  if (!HeaderSizeAllowed(size, bitmapFile)) {
    Fail("DIB header size " + std::to_string(size) + " is not supported");
  }
  std::uint32_t coloursUsed = 0;
  std::size_t entrySize = 4;
  std::int64_t height = 0;
  std::array<std::uint32_t, 3> headerMasks{};
  // The 12-byte header has unsigned 16-bit sides, so it is bottom-up, and no compression or colour
  // count, so those keep their defaults. Its palette entries are 3 bytes instead of 4.
  if (size == 12) {
    d.width = r.U16("DIB header");
    height = r.U16("DIB header");
    r.U16("DIB header");  // planes
    d.bits = r.U16("DIB header");
    entrySize = 3;
  } else {
    // The size field has been consumed, so an index into h is the header offset minus 4: the bit
    // count at header offset 14 is h[10].
    const auto h = r.Take(size - 4, "DIB header");
    d.width = static_cast<std::int32_t>(files::LoadU32(&h[0]));
    height = static_cast<std::int32_t>(files::LoadU32(&h[4]));
    d.bits = files::LoadU16(&h[10]);
    d.compression = files::LoadU32(&h[12]);
    d.imageSize = files::LoadU32(&h[16]);
    coloursUsed = files::LoadU32(&h[28]);
    if (size >= 52) headerMasks = {files::LoadU32(&h[36]), files::LoadU32(&h[40]), files::LoadU32(&h[44])};
  }
  d.topDown = height < 0;
  // Height is held in 64 bits so that negating the lowest 32-bit value cannot overflow.
  d.rows = static_cast<int>(std::min<std::int64_t>(height < 0 ? -height : height,
                                                   kMaxPictureSide + 1));
  CheckGeometry(d, height);
  CheckFormat(d, size == 12);

  if (d.compression == kBitFields) {
    // A 40-byte header is followed by its three masks, which must be consumed here or the palette
    // would be read from the wrong place. Longer headers hold the masks inside themselves.
    if (size == 40) {
      headerMasks = {r.U32("colour masks"), r.U32("colour masks"), r.U32("colour masks")};
    }
    SetChannels(d, headerMasks[0], headerMasks[1], headerMasks[2]);
  } else if (d.bits == 16) {
    SetChannels(d, 0x7C00, 0x03E0, 0x001F);
  } else if (d.bits == 32) {
    SetChannels(d, 0xFF0000, 0x00FF00, 0x0000FF);
  }

  // A count of 0 means the full palette for 1, 4 and 8 bits: 4-bit pixels with 4-byte entries take
  // 16 * 4 = 64 bytes. Deeper pixels may carry a palette too; it is read past but not used, so
  // that the reader still ends where the pixels begin.
  const std::uint32_t entries = coloursUsed != 0 ? coloursUsed : (d.bits <= 8 ? 1u << d.bits : 0u);
  if (entries > 256) Fail("palette of " + std::to_string(entries) + " colours is too long");
  const auto palette = r.Take(std::uint64_t{entries} * entrySize, "palette");
  d.palette.fill({0, 0, 0, 255});
  if (d.bits <= 8) {
    for (std::size_t i = 0; i < entries; ++i) {
      // Entries are stored blue, green, red; a fourth byte, if present, is ignored.
      const std::uint8_t* e = &palette[i * entrySize];
      d.palette[i] = {e[2], e[1], e[0], 255};
    }
  }
  return d;
}

void Put(std::uint8_t* out, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = 255;
}

// Needs no range check: an 8-bit index cannot exceed the 256 filled palette entries.
void PutIndex(const DibLayout& d, std::uint8_t* out, std::uint8_t index) {
  std::memcpy(out, d.palette[index].data(), 4);
}

// Expands one stored row; `row` must hold the whole row and `out` width * 4 bytes. Packed pixels
// start at the high end of a byte: in 1-bit data x = 10 is byte 1 shifted right by 5, and in 4-bit
// data even x is the high nibble.
void DecodePlainRow(const DibLayout& d, const std::uint8_t* row, std::uint8_t* out) {
  for (int x = 0; x < d.width; ++x, out += 4) {
    switch (d.bits) {
      case 1: PutIndex(d, out, (row[x >> 3] >> (7 - (x & 7))) & 1u); break;
      case 4: PutIndex(d, out, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu); break;
      case 8: PutIndex(d, out, row[x]); break;
      case 24: Put(out, row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
      default: {
        const std::uint32_t p = d.bits == 16 ? files::LoadU16(row + 2 * x) : files::LoadU32(row + 4 * x);
        Put(out, d.channels[0].From(p), d.channels[1].From(p), d.channels[2].From(p));
      }
    }
  }
}

// Run-length data to palette indexes, top row first; pixels never written stay index 0.
std::vector<std::uint8_t> DecodeRle(const DibLayout& d, std::span<const std::uint8_t> data) {
  const bool rle4 = d.compression == kRle4;
  const std::int64_t w = d.width;
  const std::int64_t h = d.rows;
  std::vector<std::uint8_t> indexes(static_cast<std::size_t>(w * h), 0);
  std::int64_t x = 0;
  std::int64_t row = 0;  // from the bottom
  // Writes `count` pixels from x on; those past the right edge are dropped.
  auto put = [&](unsigned count, auto valueAt) {
    for (unsigned i = 0; i < count && x + i < w; ++i) {
      indexes[static_cast<std::size_t>((h - 1 - row) * w + x + i)] = static_cast<std::uint8_t>(valueAt(i));
    }
    x += count;
  };
  auto nibble = [](std::uint8_t byte, unsigned i) { return (i % 2 == 0) ? byte >> 4 : byte & 0xFu; };
  std::size_t pos = 0;
  // The row test guards the writes in put: row changes only at the end of a pass, so it is below h
  // whenever put runs. Data that stops early leaves the rest at index 0.
  while (pos + 2 <= data.size() && row < h) {
    const std::uint8_t a = data[pos];
    const std::uint8_t b = data[pos + 1];
    pos += 2;
    // A run repeats one byte; in 4-bit data its two nibbles alternate, so 5 and 0x12 give 1, 2, 1,
    // 2, 1.
    if (a > 0) {
      put(a, [&](unsigned i) { return rle4 ? nibble(b, i) : b; });
    } else if (b == 0) {
      x = 0;
      ++row;
    } else if (b == 1) {
      break;
    } else if (b == 2) {
      if (pos + 2 > data.size()) break;
      x += data[pos];
      row += data[pos + 1];
      pos += 2;
    } else {
      // Here b is at least 3 and counts literal pixels. They are padded to an even number of
      // bytes: five 4-bit pixels take 3 bytes plus 1 of padding. Skipping a missing last pad byte
      // puts pos past the end, which the loop condition catches.
      const std::size_t bytes = rle4 ? (b + 1u) / 2 : b;
      if (pos + bytes > data.size()) break;
      const std::uint8_t* literal = &data[pos];
      put(b, [&](unsigned i) { return rle4 ? nibble(literal[i / 2], i) : literal[i]; });
      pos += bytes + (bytes & 1);
    }
  }
  return indexes;
}

Picture DecodePixels(const DibLayout& d, std::span<const std::uint8_t> data) {
  Picture pic;
  pic.width = d.width;
  pic.height = d.rows;
  const std::size_t rowBytes = static_cast<std::size_t>(d.width) * 4;
  if (d.compression == kRle8 || d.compression == kRle4) {
    if (d.imageSize < 2 || d.imageSize > data.size()) {
      Fail("run-length data of " + std::to_string(d.imageSize) + " bytes does not fit the " +
           std::to_string(data.size()) + " bytes present");
    }
    // Checked before DecodeRle allocates one byte per pixel, so a short input cannot demand a huge
    // buffer. For 1000 bytes the limit is 256 * 1000 + 65536 = 321536 pixels.
    if (static_cast<std::int64_t>(d.width) * d.rows > RleMaxPixels(d.imageSize)) {
      Fail("run-length data of " + std::to_string(d.imageSize) + " bytes cannot describe " + std::to_string(d.width) +
           " x " + std::to_string(d.rows) + " pixels");
    }
    const auto indexes = DecodeRle(d, data.first(d.imageSize));
    pic.rgba.resize(rowBytes * d.rows);
    std::uint8_t* out = pic.rgba.data();
    for (const std::uint8_t index : indexes) {
      PutIndex(d, out, index);
      out += 4;
    }
    return pic;
  }
  // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 +
  // 31) / 32 * 4 gives 16 bytes. The total is compared with the data before any row is read.
  const std::uint64_t stride = (static_cast<std::uint64_t>(d.width) * d.bits + 31) / 32 * 4;
  const std::uint64_t needed = stride * static_cast<std::uint64_t>(d.rows);
  if (needed > data.size()) {
    Fail("pixel data needs " + std::to_string(needed) + " bytes, only " +
         std::to_string(data.size()) + " present");
  }
  pic.rgba.resize(rowBytes * d.rows);
  for (int stored = 0; stored < d.rows; ++stored) {
    const int y = d.topDown ? stored : d.rows - 1 - stored;
    DecodePlainRow(d, &data[stored * stride], &pic.rgba[y * rowBytes]);
  }
  return pic;
}

}  // namespace

std::int64_t RleMaxPixels(std::uint32_t bytes) {
  return kRlePixelsPerByte * static_cast<std::int64_t>(bytes) + kRleSmallPicturePixels;
}

// Runs the same ReadLayout checks as decoding, so the result lies between 1 and kMaxPicturePixels.
std::int64_t DeclaredPixels(std::span<const std::uint8_t> picture, bool bitmapFile) {
  ByteReader r(picture);
  if (bitmapFile) r.Take(14, "BMP file header");
  const DibLayout d = ReadLayout(r, bitmapFile);
  return static_cast<std::int64_t>(d.width) * d.rows;
}

Picture DecodeTdib(std::span<const std::uint8_t> dib) {
  ByteReader r(dib);
  const DibLayout d = ReadLayout(r, false);
  return DecodePixels(d, dib.subspan(r.Offset()));
}

Picture DecodeBmpFile(std::span<const std::uint8_t> bmp) {
  ByteReader r(bmp);
  const auto magic = r.Take(2, "BMP file header");
  if (magic[0] != 'B' || magic[1] != 'M') Fail("the bitmap does not start with \"BM\"");
  r.U32("BMP file header");  // file size, not relied on
  r.U32("BMP file header");  // reserved
  const std::uint32_t pixelOffset = r.U32("BMP file header");
  const DibLayout d = ReadLayout(r, true);
  // An offset equal to the size passes here with no pixel bytes left, and DecodePixels then
  // refuses it.
  if (pixelOffset > bmp.size()) {
    Fail("pixel offset " + std::to_string(pixelOffset) + " lies past the end of the " +
         std::to_string(bmp.size()) + "-byte BMP");
  }
  return DecodePixels(d, bmp.subspan(pixelOffset));
}

// A mismatch is treated as a caller's error, hence invalid_argument and not a format failure.
std::vector<std::uint8_t> EncodeTdib(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width < 1 || height < 1 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::invalid_argument("picture size does not match its pixels");
  }
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 24 + 31) / 32 * 4;
  ByteWriter w;
  w.U32(40);
  w.U32(static_cast<std::uint32_t>(width));
  w.U32(static_cast<std::uint32_t>(height));
  w.U16(1);   // planes
  w.U16(24);  // bits
  w.U32(kPlain);
  w.U32(stride * static_cast<std::uint32_t>(height));
  for (int i = 0; i < 4; ++i) w.U32(0);  // resolution, colours used, important
  // The positive height written above declares bottom-up rows, so the last row goes first.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      w.U8(row[4 * x + 2]);
      w.U8(row[4 * x + 1]);
      w.U8(row[4 * x]);
    }
    // Zero bytes fill the row up to the stride: a width of 5 has 15 colour bytes and gets 1.
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) w.U8(0);
  }
  return std::move(w.Bytes());
}

}  // namespace orb::assets
