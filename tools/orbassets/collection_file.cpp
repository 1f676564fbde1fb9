/*
 * Opens a collection by trying both kinds in turn, writes output bytes, and builds the file names
 * for extracted items, turning a failed read or write into a ToolError.
 */
#include "tools/orbassets/collection_file.h"

#include <cstdio>

#include "platform/files/ascii.h"
#include "platform/files/files.h"

namespace orb::orbassets {

Collection ReadCollection(const std::filesystem::path& path) {
  auto pictures = assets::ReadImageList(path);
  if (pictures) return std::move(*pictures.value);
  auto waves = assets::ReadWaveList(path);
  if (waves) return std::move(*waves.value);
  // The extension only picks the message: a file ending in ".DXW" that fails both readers reports
  // the wave error, any other extension the picture error.
  const bool looksLikeWaves = files::EqualIgnoringCase(path.extension().string(), ".dxw");
  throw ToolError(looksLikeWaves ? waves.error : pictures.error);
}

void WriteOrThrow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const auto written = files::WriteFileAtomically(path, bytes);
  if (!written) throw ToolError(path.string() + ": " + written.error);
}

std::string ItemFileName(std::size_t index, const std::string& name, const char* extension) {
  char number[16];
  std::snprintf(number, sizeof number, "%03zu", index);
  std::string safe;
  for (char c : name.substr(0, 48)) {
    // Index 7, "Red ball!" and ".png" give "007-Red_ball_.png"; the index keeps names apart that
    // become alike here.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    safe += plain ? c : '_';
  }
  return std::string(number) + (safe.empty() ? "" : "-" + safe) + extension;
}

}  // namespace orb::orbassets
