/*
 * Builds a collection from a manifest and the files it names. Pack parses the manifest, checks
 * that its kind fits the output's extension and hands the entries to PackPictures or PackWaves.
 * These turn each entry into an item, load its file if it names one and encode the list. The
 * output is written only after all of that has succeeded, so a failure on the way leaves an
 * existing output as it was.
 */
#include <QImage>
#include <cstring>
#include <string>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "platform/assets/byte_io.h"
#include "platform/assets/colours.h"
#include "platform/assets/wave.h"
#include "platform/files/ascii.h"
#include "platform/files/files.h"
#include "tools/orbassets/collection_file.h"
#include "tools/orbassets/commands.h"
#include "tools/orbassets/manifest.h"

namespace orb::orbassets {
namespace {

using nlohmann::json;

bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
  return files::EqualIgnoringCase(path.extension().string(), extension);
}

// Compares the top 5, 6 and 5 bits of red, green and blue, so close colours count as the key:
// (248, 3, 250) matches (255, 0, 255), since 248 >> 3 and 250 >> 3 are 31 and 3 >> 2 is 0.
bool MatchesKey(const std::uint8_t* p, assets::Colour key) {
  return (p[0] >> 3) == (assets::Red(key) >> 3) && (p[1] >> 2) == (assets::Green(key) >> 2) &&
         (p[2] >> 3) == (assets::Blue(key) >> 3);
}

// The PNG's colours; where it is see-through (alpha below 128) and the item is transparent,
// the key colour, so pictures drawn with real alpha come out keyed.
// A picture or sound named in a manifest is read as a collection is: a regular file of bounded
// size, never waited on.
std::string ReadNamedFile(const std::filesystem::path& path) {
  ReadResult<std::string> bytes = files::ReadFile(path, assets::kMaxCollectionFileSize);
  if (!bytes) throw ToolError(bytes.error);
  return std::move(*bytes);
}

// The item must already hold its transparent flag and key colour, because both decide what happens
// to the pixels.
void LoadPicture(const std::filesystem::path& path, assets::ImageItem& item) {
  const std::string bytes = ReadNamedFile(path);
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
    throw ToolError(path.string() + ": the picture cannot be read");
  }
  // Whatever the file's own format, the rows copied below are now four bytes per pixel in the
  // order R, G, B, A.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  item.pictureWidth = image.width();
  item.pictureHeight = image.height();
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
  item.rgba.resize(rowBytes * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(&item.rgba[y * rowBytes], image.constScanLine(y), rowBytes);
  }
  if (!item.transparent) return;
  const assets::Colour key = item.transparentColor;
  for (std::size_t i = 0; i < item.rgba.size(); i += 4) {
    std::uint8_t* p = &item.rgba[i];
    // Alpha 127 is replaced and 128 is kept. A pixel that already matches the key keeps its exact
    // colour, and the alpha byte is not changed in either case.
    if (p[3] < 128 && !MatchesKey(p, key)) {
      p[0] = assets::Red(key);
      p[1] = assets::Green(key);
      p[2] = assets::Blue(key);
    }
  }
}

void LoadWave(const std::filesystem::path& path, assets::WaveItem& item) {
  const std::string bytes = ReadNamedFile(path);
  try {
    auto wave = assets::DecodeRiffWave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // MakeWave builds a new item and is not given this count, so it is saved here and put back
    // afterwards.
    const int maxPlaying = item.maxPlayingCount;
    item = assets::MakeWave(item.name, item.looped, wave.format, std::move(wave.samples));
    item.maxPlayingCount = maxPlaying;
  } catch (const assets::FormatError& e) {
    throw ToolError(path.string() + ": " + e.what());
  }
}

std::vector<std::uint8_t> PackPictures(const json& entries, const std::filesystem::path& dir) {
  assets::ImageList list;
  for (const json& entry : entries) {
    assets::ImageItem item = ImageItemFromEntry(entry);
    if (const auto file = EntryFile(entry)) LoadPicture(dir / *file, item);
    // Items keep the order of the manifest's array. The "index" of an entry does not place it, so
    // moving an entry renumbers the items.
    list.items.push_back(std::move(item));
  }
  auto bytes = assets::EncodeImageList(list);
  // Reading the bytes back makes Pack fail, before anything is written, on a collection that the
  // reader would refuse.
  const auto check = assets::ReadImageListBytes(bytes, "the packed collection");
  if (!check) throw ToolError(check.error);
  return bytes;
}

std::vector<std::uint8_t> PackWaves(const json& entries, const std::filesystem::path& dir) {
  assets::WaveList list;
  for (const json& entry : entries) {
    assets::WaveItem item = WaveItemFromEntry(entry);
    if (const auto file = EntryFile(entry)) LoadWave(dir / *file, item);
    list.items.push_back(std::move(item));
  }
  return assets::EncodeWaveList(list);
}

}  // namespace

void Pack(const std::filesystem::path& manifestPath, const std::filesystem::path& output, std::ostream& out) {
  const ReadResult<std::string> text = files::ReadFile(manifestPath, assets::kMaxCollectionFileSize);
  if (!text) throw ToolError(manifestPath.string() + ": the manifest cannot be read");
  // For a bare "manifest.json" this is empty, and the named files are then looked up from the
  // current folder.
  const std::filesystem::path dir = manifestPath.parent_path();
  std::vector<std::uint8_t> bytes;
  std::size_t count = 0;
  try {
    const json manifest = json::parse(*text);
    const std::string kind = manifest.value("kind", "");
    // at() throws when "items" is missing, which the handler below reports as an invalid manifest.
    const json& items = manifest.at("items");
    count = items.size();
    // Kind and extension must agree: a "picture" manifest with an output ending in .dxw ends in
    // the error below.
    if (kind == "picture" && HasExtension(output, ".dxg")) {
      bytes = PackPictures(items, dir);
    } else if (kind == "wave" && HasExtension(output, ".dxw")) {
      bytes = PackWaves(items, dir);
    } else {
      throw ToolError(output.string() + ": a manifest of kind \"" + kind +
                      "\" packs into a .dxg (picture) or .dxw (wave) file of that kind");
    }
  } catch (const json::exception& e) {
    throw ToolError(manifestPath.string() + ": invalid manifest: " + e.what());
  }
  WriteOrThrow(output, bytes);
  out << "packed " << count << " items into " << output.string() << '\n';
}

}  // namespace orb::orbassets
