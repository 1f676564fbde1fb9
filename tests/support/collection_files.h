// Collection files for tests: checksums, fixture paths and hand-built files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/collections.h"

namespace orb::testing {

using Bytes = std::vector<std::uint8_t>;

// The fixture folder; fails the calling test with a clear message when it is absent.
std::filesystem::path FixtureDir();
Bytes ReadBytes(const std::filesystem::path& path);

// CRC-32 (zlib's) of a picture's R, G, B bytes, top row first.
std::uint32_t RgbCrc(const assets::ImageItem& item);
int TransparentPixels(const assets::ImageItem& item);

// Field-by-field comparison of two lists, pixels included.
void ExpectSameItems(const assets::ImageList& a, const assets::ImageList& b);
void ExpectSameWaves(const assets::WaveList& a, const assets::WaveList& b);

// Little-endian appending for hand-built data.
void PutU16(Bytes& out, std::uint16_t v);
void PutU32(Bytes& out, std::uint32_t v);
void PutText(Bytes& out, std::string_view text);

// A 40-byte-header DIB (no file header). `extra` (masks, palette) and `pixels` follow it.
Bytes Dib40(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
            std::uint32_t imageSize, std::uint32_t coloursUsed, const Bytes& extra,
            const Bytes& pixels);
// Picture.Data for a TDIB, or for a TBitmap holding `bmp`.
Bytes TdibData(const Bytes& dib);
Bytes BitmapData(const Bytes& bmp);
// A BMP file: file header with the pixels right after `dibHeaderAndPalette`.
Bytes BmpFile(const Bytes& dibHeaderAndPalette, const Bytes& pixels);
// A one-item picture collection whose item holds `pictureData` (and TransparentColor clBlack).
Bytes OneItemPictureFile(const Bytes& pictureData);

}  // namespace orb::testing
