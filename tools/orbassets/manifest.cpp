/*
 * Translates between collection items and their JSON entries in the manifest. Extract calls the
 * ManifestEntry overloads; Pack calls the FromEntry functions and then EntryFile to learn which
 * file to load. Values out of range throw ToolError, while a value of the wrong JSON type may
 * throw json::exception, which Pack turns into a ToolError.
 */
#include "tools/orbassets/manifest.h"

#include <limits>

#include "platform/assets/colours.h"
#include "platform/assets/dib.h"
#include "tools/orbassets/collection_file.h"

namespace orb::orbassets {
namespace {

using nlohmann::json;

// The bounds the collection readers accept.
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// EntryFile accepts only strings, so null reads back as "no file".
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

// A whole number from `low` to `high` under `key`, or `fallback` when the key is absent; the
// bounds are what the programs can use.
int WholeNumber(const json& entry, const char* key, int low, int high, int fallback) {
  // This test must come first: operator[] on a const json object is undefined for a missing key.
  if (!entry.contains(key)) return fallback;
  const json& value = entry[key];
  // The comparison is made on the JSON number, before get<int>() narrows it: 5000000000 is refused
  // rather than cut down to an int. 1.0 is refused too, being stored as a floating-point number.
  if (!value.is_number_integer() || value < low || value > high) {
    throw ToolError("item " + std::to_string(entry.value("index", 0)) + ": " + key + " must be a whole number from " +
                    std::to_string(low) + " to " + std::to_string(high));
  }
  return value.get<int>();
}

}  // namespace

json ManifestEntry(std::size_t index, const assets::ImageItem& item, const std::string& file) {
  const assets::Colour key = item.transparentColor;
  // Pairs that start with a string make a JSON object, while the three bare channel numbers make
  // an array, which is the form ColourFrom expects.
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
  // Pattern sizes may be negative, but skips start at 0.
  item.patternWidth = WholeNumber(entry, "patternWidth", kLowest, assets::kMaxPictureSide, 0);
  item.patternHeight = WholeNumber(entry, "patternHeight", kLowest, assets::kMaxPictureSide, 0);
  item.skipWidth = WholeNumber(entry, "skipWidth", 0, assets::kMaxPictureSide, 0);
  item.skipHeight = WholeNumber(entry, "skipHeight", 0, assets::kMaxPictureSide, 0);
  item.systemMemory = entry.value("systemMemory", false);
  // Without this key an item counts as transparent, so LoadPicture applies the key colour to its
  // see-through pixels.
  item.transparent = entry.value("transparent", true);
  if (entry.contains("transparentColor")) item.transparentColor = ColourFrom(entry["transparentColor"]);
  return item;
}

assets::WaveItem WaveItemFromEntry(const json& entry) {
  assets::WaveItem item;
  item.name = entry.value("name", "");
  item.looped = entry.value("looped", false);
  // A negative count is accepted and becomes 0: -3 gives 0.
  item.maxPlayingCount = std::max(0, WholeNumber(entry, "maxPlayingCount", kLowest, kHighest, 0));
  return item;
}

std::optional<std::string> EntryFile(const json& entry) {
  // The first of the two keys that holds a string wins; with neither, the item is packed without
  // content.
  for (const char* key : {"picture", "wave"}) {
    if (entry.contains(key) && entry[key].is_string()) return entry[key].get<std::string>();
  }
  return std::nullopt;
}

}  // namespace orb::orbassets
