// Par, the fewest shots that win a level: the table the build writes beside the level pack,
// and the fingerprint that finds a level in it whatever its file is called.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board/board.h"

namespace orb::par {

// The table's file name in the level folder.
constexpr std::string_view kParTableFile = "par.txt";

// FNV-1a (64 bits) of the board's level-file image: equal boards, equal fingerprints, so an
// edited level is not taken for the shipped one.
std::uint64_t LevelFingerprint(const Board& board);

using ParTable = std::unordered_map<std::uint64_t, int>;  // fingerprint to fewest shots

// One line of the table: the fingerprint as 16 hex digits, the fewest shots, the file name
// (for people reading it).
std::string FormatParLine(std::uint64_t fingerprint, int shots, std::string_view name);
// Reads the lines it can use and skips the rest.
ParTable ParseParTable(std::string_view text);

}  // namespace orb::par
