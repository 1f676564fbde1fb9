/*
 * Builds collection data byte by byte for tests, and reads, checksums and compares such data. The
 * builders nest: the Put functions append to a buffer, Dib40 makes a bitmap header with its
 * pixels, and TdibData or BitmapData wraps a bitmap as the picture data that OneItemPictureFile
 * puts into a whole file. The pixel helpers rely on four bytes per pixel with alpha last.
 */
#include "tests/support/collection_files.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/assets/component_stream.h"

namespace orb::testing {

std::filesystem::path FixtureDir() {
  const std::filesystem::path dir = std::filesystem::path(ORB_SHARED_DIR) / "fixtures" / "collections";
  if (!std::filesystem::is_directory(dir)) {
    // The path is returned even so; the failure is recorded, but the calling test runs on.
    ADD_FAILURE() << "The shared fixtures are missing: expected the folder " << dir
                  << " (shared/ beside the project root).";
  }
  return dir;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty vector and no test failure.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t RgbCrc(const assets::ImageItem& item) {
  // Built on the first call only. Entry i is the result of shifting byte i through eight steps of
  // the reflected CRC-32 polynomial, so the loop below can take a whole byte at a time.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < item.rgba.size(); ++i) {
    // Skips alpha (offsets 3, 7, 11 and so on), so two pictures that differ only in transparency
    // have the same checksum.
    if (i % 4 == 3) continue;
    crc = table[(crc ^ item.rgba[i]) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

int TransparentPixels(const assets::ImageItem& item) {
  int count = 0;
  for (std::size_t i = 3; i < item.rgba.size(); i += 4) count += item.rgba[i] == 0;
  return count;
}

void PutU16(Bytes& out, std::uint16_t v) {
  // The cast keeps the low eight bits, so 0x1234 is appended as 34 12.
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, static_cast<std::uint16_t>(v));
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

Bytes Dib40(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
            std::uint32_t imageSize, std::uint32_t coloursUsed, const Bytes& extra,
            const Bytes& pixels) {
  Bytes out;
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(width));
  // The cast keeps the bits of a negative height, which marks a DIB stored top row first: -2 is
  // written as FE FF FF FF.
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, bits);
  PutU32(out, compression);
  // Written as given and not checked against `pixels`, as are the other header values, so a test
  // can describe data that does not match its header.
  PutU32(out, imageSize);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, coloursUsed);
  PutU32(out, 0);
  out.insert(out.end(), extra.begin(), extra.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

Bytes TdibData(const Bytes& dib) {
  // The length of the class name that follows; the two must change together.
  Bytes out{4};
  PutText(out, "TDIB");
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

Bytes BitmapData(const Bytes& bmp) {
  Bytes out{7};
  PutText(out, "TBitmap");
  // Unlike the TDIB form, the bitmap is preceded by its size in bytes.
  PutU32(out, static_cast<std::uint32_t>(bmp.size()));
  out.insert(out.end(), bmp.begin(), bmp.end());
  return out;
}

Bytes BmpFile(const Bytes& dibHeaderAndPalette, const Bytes& pixels) {
  Bytes out;
  PutText(out, "BM");
  PutU32(out, static_cast<std::uint32_t>(14 + dibHeaderAndPalette.size() + pixels.size()));
  PutU32(out, 0);
  // Offset of the pixels from the start of the file. The file header takes 2 + 4 + 4 + 4 = 14
  // bytes, so a 40-byte DIB header without a palette gives 54.
  PutU32(out, static_cast<std::uint32_t>(14 + dibHeaderAndPalette.size()));
  out.insert(out.end(), dibHeaderAndPalette.begin(), dibHeaderAndPalette.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

void ExpectSameItems(const assets::ImageList& a, const assets::ImageList& b) {
  // Leaves this function when the sizes differ, which keeps b.items[i] in range below; the caller
  // itself goes on.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const assets::ImageItem& x = a.items[i];
    const assets::ImageItem& y = b.items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.pictureWidth, y.pictureWidth);
    EXPECT_EQ(x.pictureHeight, y.pictureHeight);
    EXPECT_EQ(x.rgba, y.rgba);
    EXPECT_EQ(x.patternWidth, y.patternWidth);
    EXPECT_EQ(x.patternHeight, y.patternHeight);
    EXPECT_EQ(x.skipWidth, y.skipWidth);
    EXPECT_EQ(x.skipHeight, y.skipHeight);
    EXPECT_EQ(x.systemMemory, y.systemMemory);
    EXPECT_EQ(x.transparent, y.transparent);
    EXPECT_EQ(x.transparentColor, y.transparentColor);
  }
}

void ExpectSameWaves(const assets::WaveList& a, const assets::WaveList& b) {
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(i));
    EXPECT_EQ(a.items[i].name, b.items[i].name);
    EXPECT_EQ(a.items[i].looped, b.items[i].looped);
    EXPECT_EQ(a.items[i].maxPlayingCount, b.items[i].maxPlayingCount);
    EXPECT_EQ(a.items[i].format.channels, b.items[i].format.channels);
    EXPECT_EQ(a.items[i].format.samplesPerSecond, b.items[i].format.samplesPerSecond);
    EXPECT_EQ(a.items[i].format.bitsPerSample, b.items[i].format.bitsPerSample);
    EXPECT_EQ(a.items[i].samples, b.items[i].samples);
  }
}

Bytes OneItemPictureFile(const Bytes& pictureData) {
  assets::CollectionWriter w("TPictureCollectionComponent");
  w.BeginItem();
  w.String("Name", "test");
  w.Binary("Picture.Data", pictureData);
  w.Ident("TransparentColor", "clBlack");
  w.EndItem();
  return w.Finish("DELPHIXPICTURECOLLECTION");
}

}  // namespace orb::testing
