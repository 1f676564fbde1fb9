// The level files of a folder in the order the game lists them and the editor steps through them.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace orb {

// File names in natural order ignoring letter case: "2.lvz" before "10.lvz".
bool NaturalLess(std::string_view a, std::string_view b);
// The files in `directory` whose names end in ".lvz" (any case), in natural order of names;
// `error` says why the folder could not be listed (then the list holds what was read).
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& directory,
                                                  std::error_code& error);
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& directory);

}  // namespace orb
