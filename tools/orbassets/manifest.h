// manifest.json of an extracted collection: every item property, and the file holding each
// item's picture (PNG) or sound (WAV), relative to the manifest.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/assets/collections.h"

namespace orb::orbassets {

inline constexpr const char* kManifestName = "manifest.json";

// `file` is empty for an item without picture or sound.
nlohmann::json ManifestEntry(std::size_t index, const assets::ImageItem& item, const std::string& file);
nlohmann::json ManifestEntry(std::size_t index, const assets::WaveItem& item, const std::string& file);

// An item's properties from its entry (missing keys take the collection defaults); the
// picture or sound is loaded by the caller from EntryFile().
assets::ImageItem ImageItemFromEntry(const nlohmann::json& entry);
assets::WaveItem WaveItemFromEntry(const nlohmann::json& entry);
std::optional<std::string> EntryFile(const nlohmann::json& entry);

}  // namespace orb::orbassets
