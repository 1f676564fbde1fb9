// A picture or wave collection opened by the tool, whichever kind the file holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/assets/collections.h"

namespace orb::orbassets {

// A failure the tool reports on one line and ends with exit status 2.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Collection = std::variant<assets::ImageList, assets::WaveList>;

// Reads the file as either kind; throws ToolError with the reader's message when it is neither
// (the message of the kind its extension names).
Collection ReadCollection(const std::filesystem::path& path);

// Writes the file whole or throws ToolError naming it.
void WriteOrThrow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A file name for item `index` named `name`: "007-name.ext", with unsafe characters replaced.
std::string ItemFileName(std::size_t index, const std::string& name, const char* extension);

}  // namespace orb::orbassets
