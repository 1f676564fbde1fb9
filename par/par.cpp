/*
 * Computes a level's fingerprint from its encoded bytes and writes and reads the text table that
 * maps fingerprints to shots.
 */
#include "par/par.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "board/levelfile.h"

namespace orb::par {

// A change in what EncodeLevel produces changes the fingerprints, and existing tables then no
// longer match.
std::uint64_t LevelFingerprint(const Board& board) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint8_t byte : EncodeLevel(board)) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string FormatParLine(std::uint64_t fingerprint, int shots, std::string_view name) {
  char hex[17];
  // Zero-padded, because ParseParTable insists on exactly 16 digits.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
  return std::string(hex) + ' ' + std::to_string(shots) + ' ' + std::string(name) + '\n';
}

ParTable ParseParTable(std::string_view text) {
  ParTable table;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const char* const last = line.data() + line.size();
    std::uint64_t fingerprint = 0;
    const auto hex = std::from_chars(line.data(), last, fingerprint, 16);
    // Comment lines end here, since '#' is no hex digit.
    if (hex.ec != std::errc() || hex.ptr != line.data() + 16 || hex.ptr == last || *hex.ptr != ' ') continue;
    int shots = 0;
    const auto count = std::from_chars(hex.ptr + 1, last, shots);
    if (count.ec != std::errc() || shots < 1 || (count.ptr != last && *count.ptr != ' ')) continue;
    // When a fingerprint is repeated, the later line wins.
    table[fingerprint] = shots;
  }
  return table;
}

}  // namespace orb::par
