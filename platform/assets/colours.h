// Stored colour values (TColor) and their registered identifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/collections.h"

namespace orb::assets {

// Resolves a stored 32-bit colour to 0x00BBGGRR: the low three bytes, or a system colour
// (bit 31 set, index in the low byte) with its classic default; nullopt for an unknown index.
std::optional<Colour> ResolveStoredColour(std::uint32_t stored);
// Resolves an identifier such as "clFuchsia" or "clBtnFace", ignoring letter case.
std::optional<Colour> ResolveColourIdent(std::string_view ident);
// The identifier a writer emits for a resolved colour, or nullopt to write it as an integer.
std::optional<std::string_view> IdentForColour(Colour colour);

inline std::uint8_t Red(Colour c) { return static_cast<std::uint8_t>(c); }
inline std::uint8_t Green(Colour c) { return static_cast<std::uint8_t>(c >> 8); }
inline std::uint8_t Blue(Colour c) { return static_cast<std::uint8_t>(c >> 16); }
inline Colour MakeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

}  // namespace orb::assets
