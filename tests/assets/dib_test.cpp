// DIB forms the fixtures do not hold, built here byte by byte.
#include <gtest/gtest.h>

#include <array>

#include "platform/assets/byte_io.h"
#include "platform/assets/collections.h"
#include "platform/assets/dib.h"
#include "platform/files/little_endian.h"
#include "tests/support/collection_files.h"

namespace orb::assets {
namespace {

using testing::Bytes;
using testing::Dib40;
using testing::PutU16;
using testing::PutU32;
using Rgba = std::array<int, 4>;

// Row 0 is the top of the decoded picture, whichever way the DIB stored its rows. The position is
// not checked and must lie inside.
Rgba At(const Picture& p, int x, int y) {
  const std::uint8_t* q = &p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)];
  return {q[0], q[1], q[2], q[3]};
}

// Takes colours as red, green, blue and stores them blue first, as a DIB does; an entry size of 4
// adds the zero reserved byte.
Bytes Palette(std::initializer_list<std::array<std::uint8_t, 3>> rgb, int entrySize = 4) {
  Bytes out;
  for (const auto& c : rgb) {
    out.insert(out.end(), {c[2], c[1], c[0]});
    if (entrySize == 4) out.push_back(0);
  }
  return out;
}

const Bytes kTwoColours = Palette({{10, 20, 30}, {200, 100, 50}});

TEST(Dib, TopDownRowsComeTopFirst) {
  // 1 x 2, 24-bit: the first stored row is the top one.
  const Bytes pixels{1, 2, 3, 0, 4, 5, 6, 0};
  // The height of -2 marks top-down storage. A row is blue, green, red and one padding byte, so 1,
  // 2, 3 reads back as 3, 2, 1.
  const Picture p = DecodeTdib(Dib40(1, -2, 24, 0, 0, 0, {}, pixels));
  EXPECT_EQ(At(p, 0, 0), (Rgba{3, 2, 1, 255}));
  EXPECT_EQ(At(p, 0, 1), (Rgba{6, 5, 4, 255}));
}

TEST(Dib, CoreHeaderWithThreeBytePalette) {
  Bytes dib;
  PutU32(dib, 12);
  PutU16(dib, 2);  // width
  PutU16(dib, 2);  // height, bottom-up
  PutU16(dib, 1);
  PutU16(dib, 8);
  // The 12-byte header has no colour count, so an 8-bit picture carries all 256 entries.
  Bytes palette(256 * 3, 0);
  palette[3 * 1 + 2] = 255;  // entry 1 red
  palette[3 * 2 + 1] = 255;  // entry 2 green
  dib.insert(dib.end(), palette.begin(), palette.end());
  dib.insert(dib.end(), {1, 2, 0, 0, 2, 1, 0, 0});  // bottom row, then top row
  const Picture p = DecodeTdib(dib);
  EXPECT_EQ(At(p, 0, 1), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(p, 1, 1), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(p, 0, 0), (Rgba{0, 255, 0, 255}));
}

TEST(Dib, SixteenBitDefaultsTo555AndWidensWithRounding) {
  Bytes pixels;
  PutU16(pixels, 0x7FFF);
  PutU16(pixels, 0x0010);  // blue 16 of 31
  const Picture p = DecodeTdib(Dib40(2, 1, 16, 0, 0, 0, {}, pixels));
  EXPECT_EQ(At(p, 0, 0), (Rgba{255, 255, 255, 255}));
  // Adding 15, half of 31, rounds to nearest: 4095 / 31 gives 132, where 4080 / 31 would be cut to
  // 131.
  EXPECT_EQ(At(p, 1, 0), (Rgba{0, 0, 132, 255}));  // (16 * 255 + 15) / 31
}

// The high nibble is the left pixel, so 0x01, 0x50 holds 0, 1, 5 and an unused nibble; two zero
// bytes fill the row to four.
TEST(Dib, PaletteIndexesBeyondThePaletteAreBlack) {
  // 4-bit, two colours used; pixels 0, 1, 5.
  const Picture p = DecodeTdib(Dib40(3, 1, 4, 0, 0, 2, kTwoColours, {0x01, 0x50, 0, 0}));
  EXPECT_EQ(At(p, 0, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(At(p, 1, 0), (Rgba{200, 100, 50, 255}));
  EXPECT_EQ(At(p, 2, 0), (Rgba{0, 0, 0, 255}));
}

TEST(Dib, BitmapFilesWithLargeHeadersMasksAndStrayPalettes) {
  // 108-byte header, 32-bit bit fields with the masks inside the header.
  Bytes header;
  PutU32(header, 108);
  PutU32(header, 1);
  PutU32(header, 1);
  PutU16(header, 1);
  PutU16(header, 32);
  PutU32(header, 3);
  // Zeroes the remaining basic fields so that the masks begin at offset 40.
  header.resize(40, 0);
  PutU32(header, 0x000000FF);  // red in the low byte
  PutU32(header, 0x0000FF00);
  PutU32(header, 0x00FF0000);
  header.resize(108, 0);
  Bytes pixel;
  // The top byte lies outside all three masks, so 0xAA must not turn up as alpha.
  PutU32(pixel, 0xAA332211);
  const Picture p = DecodeBmpFile(testing::BmpFile(header, pixel));
  EXPECT_EQ(At(p, 0, 0), (Rgba{0x11, 0x22, 0x33, 255}));

  // A 16-bit bitmap carrying a palette that the pixels do not use.
  Bytes header16 = Dib40(1, 1, 16, 0, 0, 2, kTwoColours, {});
  Bytes pixel16;
  // All five red bits of 5-5-5. Taking the palette's first bytes, 30 and 20, for the pixel would
  // give 0x141E, which is not pure red.
  PutU16(pixel16, 0x7C00);
  PutU16(pixel16, 0);
  EXPECT_EQ(At(DecodeBmpFile(testing::BmpFile(header16, pixel16)), 0, 0), (Rgba{255, 0, 0, 255}));
  // Such a header is refused in a TDIB.
  EXPECT_THROW(DecodeTdib(header), FormatError);
}

// RLE8 over a 4 x 3 picture with palette index i = grey level 10 * i.
Picture Rle8(const Bytes& codes) {
  Bytes palette;
  // The grey level wraps from index 26 on, so the run-length cases must use smaller indexes for
  // Levels to recover them.
  for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {std::uint8_t(10 * i), std::uint8_t(10 * i), std::uint8_t(10 * i), 0});
  return DecodeTdib(Dib40(4, 3, 8, 1, static_cast<std::uint32_t>(codes.size()), 0, palette, codes));
}

std::vector<int> Levels(const Picture& p) {
  std::vector<int> out;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) out.push_back(p.rgba[i] / 10);
  return out;  // top row first
}

TEST(Dib, RunLengthCases) {
  struct Case {
    const char* what;
    Bytes codes;
    std::vector<int> top_first;
  };
  // A nonzero count and an index make a run. After a zero, 0 ends the row, 1 ends the picture, 2
  // moves by the next two bytes, and 3 or more announces that many literal indexes. Rows fill from
  // the bottom, so the first codes appear last in top_first. In the move case, 1, 2 sets the
  // bottom-left pixel, then 0, 2, 2, 1 goes from x 1 to x 3 one row up, where 1, 3 sets the last
  // pixel of the middle row.
  const Case cases[] = {
      {"runs, end of row, end of picture",
       {2, 1, 2, 2, 0, 0, 4, 3, 0, 0, 1, 4, 0, 1},
       {4, 0, 0, 0, 3, 3, 3, 3, 1, 1, 2, 2}},
      {"a run past the right edge is cut",
       {6, 5, 0, 0, 0, 1},
       {0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5}},
      {"odd literal padded to an even count",
       {0, 3, 7, 8, 9, 0, 1, 6, 0, 1},
       {0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 6}},
      {"a move skips pixels and rows, which stay index 0",
       {1, 2, 0, 2, 2, 1, 1, 3, 0, 1},
       {0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0}},
      {"data ending without an end code ends the picture",
       {4, 1, 0, 0, 2, 2},
       {0, 0, 0, 0, 2, 2, 0, 0, 1, 1, 1, 1}},
      {"a literal cut short ends the picture",
       {4, 1, 0, 5, 1, 2},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
      {"rows past the top end the picture",
       {0, 2, 0, 2, 4, 9, 0, 0, 4, 9, 0, 1},
       {9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Levels(Rle8(c.codes)), c.top_first) << c.what;
  }
}

TEST(Dib, Rle4AlternatesNibbles) {
  // 8 x 1: a run of three alternating 1 and 2, then a literal of five pixels in three bytes
  // padded to four, then the end code.
  const Bytes codes{3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0x00, 0, 1};
  Bytes palette;
  // Grey level equals index here, so the red values read back below are the indexes themselves.
  for (std::uint8_t i = 0; i < 8; ++i) palette.insert(palette.end(), {i, i, i, 0});
  const Picture p = DecodeTdib(Dib40(8, 1, 4, 2, static_cast<std::uint32_t>(codes.size()), 8, palette, codes));
  std::vector<int> got;
  for (int x = 0; x < 8; ++x) got.push_back(At(p, x, 0)[0]);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 1, 3, 4, 5, 6, 7}));
}

TEST(Dib, MalformedHeadersAndDataAreRefused) {
  auto masks = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    Bytes m;
    PutU32(m, r);
    PutU32(m, g);
    PutU32(m, b);
    return m;
  };
  // One 24-bit pixel with its padding, which is also enough for a one-pixel row at any smaller bit
  // count.
  const Bytes row24(4, 0);
  struct Case {
    const char* what;
    Bytes dib;
  };
  // Values sit close to the rule they break. 0xF800 and 0x0FE0 share only bit 11, while 0x0F0F has
  // a gap but overlaps neither neighbour. A colour count of 0 at 8 bits means 256 entries, or 1024
  // bytes, so 100 is too few. Two 24-bit pixels pad to 8 bytes a row, so a 2 x 2 picture needs 16
  // bytes and 15 is one short.
  const Case cases[] = {
      {"width 0", Dib40(0, 1, 24, 0, 0, 0, {}, row24)},
      {"width beyond 16384", Dib40(16385, 1, 24, 0, 0, 0, {}, {})},
      {"height 0", Dib40(1, 0, 24, 0, 0, 0, {}, row24)},
      {"height beyond 16384", Dib40(1, -16385, 24, 0, 0, 0, {}, {})},
      {"too many pixels", Dib40(16384, 4097, 1, 0, 0, 0, {}, {})},
      {"bit count 2", Dib40(1, 1, 2, 0, 0, 0, {}, row24)},
      {"RLE8 with 4 bits", Dib40(1, 1, 4, 1, 2, 0, Bytes(64, 0), {0, 1})},
      {"bit fields with 24 bits", Dib40(1, 1, 24, 3, 0, 0, masks(0xFF0000, 0xFF00, 0xFF), row24)},
      {"unknown compression", Dib40(1, 1, 24, 4, 0, 0, {}, row24)},
      {"top-down RLE", Dib40(1, -1, 8, 1, 2, 0, Bytes(1024, 0), {0, 1})},
      {"zero mask", Dib40(1, 1, 16, 3, 0, 0, masks(0xF800, 0, 0x1F), row24)},
      {"mask with a hole", Dib40(1, 1, 16, 3, 0, 0, masks(0xF000, 0x0F0F, 0x00F0), row24)},
      {"overlapping masks", Dib40(1, 1, 16, 3, 0, 0, masks(0xF800, 0x0FE0, 0x1F), row24)},
      {"mask beyond 16 bits", Dib40(1, 1, 16, 3, 0, 0, masks(0xF8000, 0x07E0, 0x1F), row24)},
      {"palette of 257", Dib40(1, 1, 8, 0, 0, 257, Bytes(257 * 4, 0), row24)},
      {"palette cut", Dib40(1, 1, 8, 0, 0, 0, Bytes(100, 0), {})},
      {"pixels cut", Dib40(2, 2, 24, 0, 0, 0, {}, Bytes(15, 0))},
      {"RLE size 1", Dib40(1, 1, 8, 1, 1, 0, Bytes(1024, 0), {0, 1})},
      {"RLE size past the data", Dib40(1, 1, 8, 1, 3, 0, Bytes(1024, 0), {0, 1})},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecodeTdib(c.dib), FormatError) << c.what;
  }
  const Bytes header = Dib40(1, 1, 24, 0, 0, 0, {}, {});
  Bytes notBm = testing::BmpFile(header, row24);
  notBm[0] = 'X';
  EXPECT_THROW(DecodeBmpFile(notBm), FormatError) << "no BM";
  Bytes farOffset = testing::BmpFile(header, row24);
  // Byte 10 is the low byte of the pixel offset; the file has 14 + 40 + 4 = 58 bytes, so 200
  // points past its end.
  farOffset[10] = 200;
  EXPECT_THROW(DecodeBmpFile(farOffset), FormatError) << "pixel offset past the end";
}

TEST(Dib, WriterGivesPlainBottomUp24BitDib) {
  const std::vector<std::uint8_t> rgba{1, 2, 3, 255, 4, 5, 6, 0};  // 1 x 2
  const auto dib = EncodeTdib(1, 2, rgba);
  ASSERT_EQ(dib.size(), 40u + 2 * 4);
  EXPECT_EQ(files::LoadU32(&dib[0]), 40u);
  EXPECT_EQ(files::LoadU32(&dib[8]), 2u);                  // positive: bottom-up
  EXPECT_EQ(files::LoadU16(&dib[14]), 24);                 // bits
  EXPECT_EQ(files::LoadU32(&dib[16]), 0u);                 // plain
  EXPECT_EQ(files::LoadU32(&dib[20]), 8u);                 // image size
  // The lower pixel comes first, blue leading, with one padding byte per row.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), (Bytes{6, 5, 4, 0, 3, 2, 1, 0}));
  const Picture p = DecodeTdib(dib);
  // The 24-bit form has no room for alpha, so the 0 written for this pixel comes back as 255.
  EXPECT_EQ(At(p, 0, 1), (Rgba{4, 5, 6, 255}));
}

}  // namespace
}  // namespace orb::assets
