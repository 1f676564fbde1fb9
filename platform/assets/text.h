// Text helpers for names stored in collections.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orb::assets {

bool IsAscii(std::string_view text);
// Single-byte Windows-1252 text to UTF-8.
std::string Cp1252ToUtf8(std::span<const std::uint8_t> bytes);
// UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace orb::assets
