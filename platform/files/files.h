// The program directory, paths under it, and atomic file writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orb::files {

// The directory that holds the running program.
std::filesystem::path ProgramDirectory();

// A path relative to `base`, written with either separator ("level\1.lvz", "Level/1.lvz",
// "save\1.sav"). Each directory component that matches an existing entry of its parent
// ignoring letter case names that entry, so "Level/", "level\" and "level" all name level/.
std::filesystem::path ResolveUnder(const std::filesystem::path& base, std::string_view relative);
// ResolveUnder(ProgramDirectory(), relative).
std::filesystem::path ProgramPath(std::string_view relative);

struct WriteResult {
  bool ok = false;
  std::string error;  // the reason, when not ok
  explicit operator bool() const { return ok; }
};

// Writes a temporary file in the target's directory, flushes it to disk and renames it over
// the target. On failure the old file is untouched and the temporary file is removed.
WriteResult WriteFileAtomically(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text);

// Reads the file, or its first `maxBytes` bytes when it is longer; false when the file cannot
// be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                   std::size_t maxBytes = SIZE_MAX);

}  // namespace orb::files
