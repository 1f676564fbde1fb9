// The levels beside an opened one: the *.lvz files of its folder (any letter case) in natural
// order, where runs of digits compare by value and the rest ignores letter case, as the game
// lists them.
#pragma once

#include <filesystem>
#include <optional>

namespace orb::editor {

// The level `step` places after `file` (before it for a negative step) in its folder; nothing at
// either end, or where the folder cannot be read.
std::optional<std::filesystem::path> NeighbourLevel(const std::filesystem::path& file, int step);

}  // namespace orb::editor
