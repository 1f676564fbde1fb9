/*
 * Unpacks a collection into a folder as one PNG or WAV per item that has content, plus a manifest.
 * Extract reads the collection and visits whichever list it holds; for each item the matching Save
 * overload writes the file and returns its name, which goes straight into that item's manifest
 * entry. An empty name stands for an item without content.
 */
#include <QImage>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "platform/files/files.h"
#include "tools/orbassets/collection_file.h"
#include "tools/orbassets/commands.h"
#include "tools/orbassets/manifest.h"

namespace orb::orbassets {
namespace {

using nlohmann::json;

// Keyed pixels keep their colour under alpha 0, so packing the PNG again restores them.
std::string Save(const std::filesystem::path& dir, std::size_t index, const assets::ImageItem& item) {
  // The empty result becomes null in the manifest, so packing makes an item without a picture
  // again.
  if (!item.HasPicture()) return {};
  const std::string name = ItemFileName(index, item.name, ".png");
  QImage image(item.pictureWidth, item.pictureHeight, QImage::Format_RGBA8888);
  const std::size_t rowBytes = static_cast<std::size_t>(item.pictureWidth) * 4;
  for (int y = 0; y < item.pictureHeight; ++y) {
    std::memcpy(image.scanLine(y), &item.rgba[y * rowBytes], rowBytes);
  }
  if (!image.save(QString::fromStdString((dir / name).string()), "PNG")) {
    throw ToolError((dir / name).string() + ": the PNG cannot be written");
  }
  return name;
}

std::string Save(const std::filesystem::path& dir, std::size_t index, const assets::WaveItem& item) {
  const auto riff = item.CleanRiff();
  if (riff.empty()) return {};
  const std::string name = ItemFileName(index, item.name, ".wav");
  WriteOrThrow(dir / name, riff);
  return name;
}

}  // namespace

// The collection is read before the folder is created, so an unreadable file leaves no new folder
// behind.
void Extract(const std::filesystem::path& file, const std::filesystem::path& dir, std::ostream& out) {
  const Collection collection = ReadCollection(file);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw ToolError(dir.string() + ": " + error.message());
  json manifest;
  std::visit(
      [&](const auto& list) {
        manifest["kind"] = std::holds_alternative<assets::ImageList>(collection) ? "picture" : "wave";
        manifest["items"] = json::array();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
          manifest["items"].push_back(ManifestEntry(i, list.items[i], Save(dir, i, list.items[i])));
        }
        out << "extracted " << list.items.size() << " items to " << dir.string() << '\n';
      },
      collection);
  // With the replace handler, bytes in a name that are not UTF-8 become U+FFFD; by default dump
  // would throw.
  const std::string text = manifest.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
  // Written last: if saving an item throws, no new manifest is written.
  WriteOrThrow(dir / kManifestName, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace orb::orbassets
