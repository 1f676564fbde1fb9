#include "tools/orbassets/manifest.h"

#include "platform/assets/colours.h"
#include "tools/orbassets/collection_file.h"

namespace orb::orbassets {
namespace {

using nlohmann::json;

json FileOrNull(const std::string& file) { return file.empty() ? json(nullptr) : json(file); }

assets::Colour ColourFrom(const json& rgb) {
  if (!rgb.is_array() || rgb.size() != 3) throw ToolError("transparentColor must be [R, G, B]");
  auto channel = [&](int i) {
    const int v = rgb.at(static_cast<std::size_t>(i)).get<int>();
    if (v < 0 || v > 255) throw ToolError("transparentColor channels must be 0..255");
    return static_cast<std::uint8_t>(v);
  };
  return assets::MakeColour(channel(0), channel(1), channel(2));
}

}  // namespace

json ManifestEntry(std::size_t index, const assets::ImageItem& item, const std::string& file) {
  const assets::Colour key = item.transparentColor;
  return {{"index", index},
          {"name", item.name},
          {"picture", FileOrNull(file)},
          {"patternWidth", item.patternWidth},
          {"patternHeight", item.patternHeight},
          {"skipWidth", item.skipWidth},
          {"skipHeight", item.skipHeight},
          {"systemMemory", item.systemMemory},
          {"transparent", item.transparent},
          {"transparentColor", {assets::Red(key), assets::Green(key), assets::Blue(key)}}};
}

json ManifestEntry(std::size_t index, const assets::WaveItem& item, const std::string& file) {
  return {{"index", index},
          {"name", item.name},
          {"wave", FileOrNull(file)},
          {"looped", item.looped},
          {"maxPlayingCount", item.maxPlayingCount}};
}

assets::ImageItem ImageItemFromEntry(const json& entry) {
  assets::ImageItem item;
  item.name = entry.value("name", "");
  item.patternWidth = entry.value("patternWidth", 0);
  item.patternHeight = entry.value("patternHeight", 0);
  item.skipWidth = entry.value("skipWidth", 0);
  item.skipHeight = entry.value("skipHeight", 0);
  if (item.skipWidth < 0 || item.skipHeight < 0) throw ToolError("skips must not be negative");
  item.systemMemory = entry.value("systemMemory", false);
  item.transparent = entry.value("transparent", true);
  if (entry.contains("transparentColor")) item.transparentColor = ColourFrom(entry["transparentColor"]);
  return item;
}

assets::WaveItem WaveItemFromEntry(const json& entry) {
  assets::WaveItem item;
  item.name = entry.value("name", "");
  item.looped = entry.value("looped", false);
  item.maxPlayingCount = std::max(0, entry.value("maxPlayingCount", 0));
  return item;
}

std::optional<std::string> EntryFile(const json& entry) {
  for (const char* key : {"picture", "wave"}) {
    if (entry.contains(key) && entry[key].is_string()) return entry[key].get<std::string>();
  }
  return std::nullopt;
}

}  // namespace orb::orbassets
