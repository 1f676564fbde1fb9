/*
 * Prints the items of a collection, as text lines or as one JSON array. List visits the opened
 * collection and lets overloads on the item type choose the layout, Line for text and Describe for
 * JSON, so the loop is the same for pictures and waves.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/assets/colours.h"
#include "tools/orbassets/collection_file.h"
#include "tools/orbassets/commands.h"

namespace orb::orbassets {
namespace {

using nlohmann::json;

// Writing the name as a JSON string escapes quotes and line breaks, so an odd name cannot split an
// item's line.
std::string Quoted(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The pattern size comes from Width() and Height(), whereas ManifestEntry stores the patternWidth
// and patternHeight fields themselves.
json Describe(std::size_t index, const assets::ImageItem& item) {
  return {{"index", index},
          {"name", item.name},
          {"width", item.pictureWidth},
          {"height", item.pictureHeight},
          {"patternWidth", item.Width()},
          {"patternHeight", item.Height()},
          {"patternCount", item.PatternCount()},
          {"transparent", item.transparent}};
}

json Describe(std::size_t index, const assets::WaveItem& item) {
  return {{"index", index},
          {"name", item.name},
          {"looped", item.looped},
          {"channels", item.format.channels},
          {"rate", item.format.samplesPerSecond},
          {"bits", item.format.bitsPerSample},
          {"seconds", item.Seconds()}};
}

// A 400x20 picture may give: 3  "ball"  picture 400x20  pattern 20x20 x20  transparent, key
// 255,0,255. The key is printed only for a transparent item.
std::string Line(std::size_t index, const assets::ImageItem& item) {
  const assets::Colour key = item.transparentColor;
  std::string line = std::to_string(index) + "  " + Quoted(item.name) + "  ";
  if (item.HasPicture()) {
    line += "picture " + std::to_string(item.pictureWidth) + "x" + std::to_string(item.pictureHeight) +
            "  pattern " + std::to_string(item.Width()) + "x" + std::to_string(item.Height()) + " x" +
            std::to_string(item.PatternCount()) + "  ";
  } else {
    line += "no picture  ";
  }
  if (!item.transparent) return line + "opaque";
  return line + "transparent, key " + std::to_string(assets::Red(key)) + "," +
         std::to_string(assets::Green(key)) + "," + std::to_string(assets::Blue(key));
}

std::string Line(std::size_t index, const assets::WaveItem& item) {
  std::string line = std::to_string(index) + "  " + Quoted(item.name) + "  " +
                     (item.looped ? "looped" : "once");
  if (!item.HasSound()) return line + "  no sound";
  char details[96];
  std::snprintf(details, sizeof details, "  %d ch  %d Hz  %d bit  %.3f s", item.format.channels,
                item.format.samplesPerSecond, item.format.bitsPerSample, item.Seconds());
  return line + details;
}

}  // namespace

void List(const std::filesystem::path& file, bool asJson, std::ostream& out) {
  const Collection collection = ReadCollection(file);
  std::visit(
      [&](const auto& list) {
        // Text goes out item by item, but JSON is gathered here and printed whole after the loop.
        // A collection without items prints [] as JSON and nothing as text.
        json all = json::array();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
          if (asJson) {
            all.push_back(Describe(i, list.items[i]));
          } else {
            out << Line(i, list.items[i]) << '\n';
          }
        }
        if (asJson) out << all.dump(1, ' ', false, json::error_handler_t::replace) << '\n';
      },
      collection);
}

}  // namespace orb::orbassets
