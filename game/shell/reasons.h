// How the game's message boxes name files and say why a file could not be used.
#pragma once

#include <filesystem>
#include <string>

#include "game/shell/shell.h"

namespace orb::shell {

// The path as the player knows it: relative to the program directory when it lies under it.
std::string ShownPath(const Shell& shell, const std::filesystem::path& path);

// Why the file cannot be opened for reading, in the system's words ("No such file or
// directory", "Permission denied", "Is a directory").
std::string OpenFailure(const std::filesystem::path& path);

}  // namespace orb::shell
