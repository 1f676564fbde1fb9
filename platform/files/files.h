// The program directory, paths under it, atomic file writing and bounded file reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/result.h"

namespace orb::files {

// The directory that holds the running program.
std::filesystem::path ProgramDirectory();

// A path relative to `base`, written with either separator ("level\1.lvz", "Level/1.lvz",
// "save\1.sav"). Each directory component that matches an existing entry of its parent
// ignoring letter case names that entry, so "Level/", "level\" and "level" all name level/.
std::filesystem::path ResolveUnder(const std::filesystem::path& base, std::string_view relative);
// ResolveUnder(ProgramDirectory(), relative).
std::filesystem::path ProgramPath(std::string_view relative);

// Saves `bytes` as the file `target`, so that a reader sees the old or the new file whole:
// - a symbolic link is followed, and the file it names is written; links that loop are refused;
// - a file the user may not write, or that is no regular file, is refused and left as it is;
// - otherwise a temporary file is written beside it, flushed to disk and renamed over it (the
//   old file's permissions kept), and the directory is flushed too; on failure the old file is
//   untouched and the temporary file removed;
// - a file with other hard links, or one in a directory the user may not write, is rewritten
//   in place instead: its space claimed first, so that a full disk leaves it untouched, then
//   emptied and written, so that a writer killed on the way leaves the old bytes, an empty
//   file or the start of the new bytes (never old bytes after new ones).
// Temporary files that killed writers left in that directory are removed first.
WriteResult WriteFileAtomically(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text);

// Reads a regular file of at most `maxSize` bytes whole, reading no more than one byte past
// that. Refuses, with the reason, a file that cannot be opened or read, one that is larger, and
// anything that is no regular file (a FIFO or a device is refused without waiting on it).
ReadResult<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxSize);
// The first `count` bytes of a regular file, or all of a shorter one; refused as ReadFile.
ReadResult<std::string> ReadFileStart(const std::filesystem::path& path, std::size_t count);

}  // namespace orb::files
