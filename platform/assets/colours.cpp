/*
 * Turns stored 32-bit colours and colour identifiers into 0x00BBGGRR values, and such a value back
 * into an identifier for writers. Two constant tables drive it: one pairs names with stored
 * values, the other gives a fixed RGB for each system colour index. Resolving a name searches the
 * first table and passes the value through ResolveStoredColour, then falls back to the second; the
 * reverse lookup uses the first table alone.
 */
#include "platform/assets/colours.h"

#include <array>

#include "platform/files/ascii.h"

namespace orb::assets {
namespace {

struct NamedColour {
  std::string_view name;
  std::uint32_t value;  // a stored colour
};

// The registered colour names, in the order writers search them.
constexpr std::array<NamedColour, 24> kNamedColours{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},    {"clGreen", 0x008000},
    {"clOlive", 0x008080},     {"clNavy", 0x800000},      {"clPurple", 0x800080},
    {"clTeal", 0x808000},      {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0},   {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000}, {"clLtGray", 0xC0C0C0},    {"clDkGray", 0x808080},
}};
// Aliases that writers never emit.
constexpr std::size_t kFirstAlias = 22;

// An entry's position in kSystemColours is its system colour index, so the order must stay and an
// index without a name still needs its row.
struct SystemColour {
  std::string_view name;  // empty where the index has no name
  std::uint8_t r, g, b;
};

// Classic desktop defaults of the system colours, by index.
constexpr std::array<SystemColour, 31> kSystemColours{{
    {"clScrollBar", 212, 208, 200},
    {"clBackground", 58, 110, 165},
    {"clActiveCaption", 10, 36, 106},
    {"clInactiveCaption", 128, 128, 128},
    {"clMenu", 212, 208, 200},
    {"clWindow", 255, 255, 255},
    {"clWindowFrame", 0, 0, 0},
    {"clMenuText", 0, 0, 0},
    {"clWindowText", 0, 0, 0},
    {"clCaptionText", 255, 255, 255},
    {"clActiveBorder", 212, 208, 200},
    {"clInactiveBorder", 212, 208, 200},
    {"clAppWorkSpace", 128, 128, 128},
    {"clHighlight", 10, 36, 106},
    {"clHighlightText", 255, 255, 255},
    {"clBtnFace", 212, 208, 200},
    {"clBtnShadow", 128, 128, 128},
    {"clGrayText", 128, 128, 128},
    {"clBtnText", 0, 0, 0},
    {"clInactiveCaptionText", 212, 208, 200},
    {"clBtnHighlight", 255, 255, 255},
    {"cl3DDkShadow", 64, 64, 64},
    {"cl3DLight", 212, 208, 200},
    {"clInfoText", 0, 0, 0},
    {"clInfoBk", 255, 255, 225},
    {"", 181, 181, 181},
    {"clHotLight", 0, 0, 128},
    {"clGradientActiveCaption", 166, 202, 240},
    {"clGradientInactiveCaption", 192, 192, 192},
    {"clMenuHighlight", 10, 36, 106},
    {"clMenuBar", 212, 208, 200},
}};

}  // namespace

std::optional<Colour> ResolveStoredColour(std::uint32_t stored) {
  // The top byte is dropped here, so clNone, 0x1FFFFFFF, resolves to 0xFFFFFF and clDefault to 0.
  if ((stored & 0x80000000u) == 0) return stored & 0xFFFFFFu;
  // Bits 8 to 30 are ignored: 0x8000000F picks entry 15 (212, 208, 200) and gives 0xC8D0D4.
  const std::uint32_t index = stored & 0xFFu;
  if (index >= kSystemColours.size()) return std::nullopt;
  const SystemColour& c = kSystemColours[index];
  return MakeColour(c.r, c.g, c.b);
}

std::optional<Colour> ResolveColourIdent(std::string_view ident) {
  for (const NamedColour& c : kNamedColours) {
    if (files::EqualIgnoringCase(c.name, ident)) return ResolveStoredColour(c.value);
  }
  for (const SystemColour& c : kSystemColours) {
    // Skipping the nameless entry keeps an empty identifier from resolving to its grey.
    if (!c.name.empty() && files::EqualIgnoringCase(c.name, ident)) return MakeColour(c.r, c.g, c.b);
  }
  return std::nullopt;
}

std::optional<std::string_view> IdentForColour(Colour colour) {
  // Values are compared unmasked, so a resolved colour cannot match clNone or clDefault: 0xFFFFFF
  // gives clWhite.
  for (std::size_t i = 0; i < kFirstAlias; ++i) {
    if (kNamedColours[i].value == colour) return kNamedColours[i].name;
  }
  return std::nullopt;
}

}  // namespace orb::assets
