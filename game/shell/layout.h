// Where the game's screens answer the pointer: every rectangle a click or a hover is tested
// against, in pixels of the 800 x 600 picture. The art generator draws each button inside its
// rectangle from these same numbers. A plain header: no dependencies, nothing but numbers.
#pragma once

#include <array>

namespace orb::layout {

// A screen rectangle; both ends of both ranges belong to it.
struct Area {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool Contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// Main menu: six entries top to bottom (level select, load, options, about, info, exit).
inline constexpr int kMainEntryLeft = 292;
inline constexpr int kMainEntryRight = 472;
inline constexpr int kMainEntryHeight = 35;
inline constexpr std::array<int, 6> kMainEntryTops = {272, 318, 363, 409, 454, 498};

// Back buttons of the info and about pages.
inline constexpr Area kInfoBack{319, 500, 538, 582};
inline constexpr Area kAboutBack{308, 480, 531, 580};

// Playing screen: the menu pad in the lower right, and the win panel's two buttons.
inline constexpr Area kHudMenuButton{728, 798, 531, 601};
inline constexpr Area kWinMainMenu{220, 372, 383, 423};
inline constexpr Area kWinNextLevel{425, 577, 383, 423};

// In-game menu entries, top to bottom: resume, restart, save, load, main menu.
inline constexpr std::array<Area, 5> kGameMenuEntries = {{{309, 488, 158, 208},
                                                          {309, 488, 215, 265},
                                                          {309, 488, 274, 324},
                                                          {309, 488, 332, 382},
                                                          {309, 488, 387, 437}}};

// Level select: the field of tiles and the four buttons.
inline constexpr Area kSelectTileField{32, 758, 25, 392};
inline constexpr Area kSelectBack{102, 291, 529, 570};
inline constexpr Area kSelectStart{504, 692, 530, 572};
inline constexpr Area kSelectPageOne{307, 348, 449, 490};
inline constexpr Area kSelectPageTwo{447, 489, 449, 490};
// Under each level's number, its marble colours: one "balldots" pattern per colour, in up to
// two centred rows of eight, from this many pixels below the tile's top.
inline constexpr int kBallDot = 7;
inline constexpr int kBallDotPitch = 8;
inline constexpr int kBallDotsPerRow = 8;
inline constexpr int kBallDotsTop = 51;

// Save and load panels: five slot bands, then the three buttons.
inline constexpr int kSlotBandLeft = 218;
inline constexpr int kSlotBandRight = 581;
inline constexpr int kSlotBandHeight = 60;
inline constexpr std::array<int, 5> kSlotBandTops = {94, 161, 228, 296, 364};
inline constexpr Area SlotBand(int index) {
  return {kSlotBandLeft, kSlotBandRight, kSlotBandTops[static_cast<std::size_t>(index)],
          kSlotBandTops[static_cast<std::size_t>(index)] + kSlotBandHeight};
}
inline constexpr Area kSlotLoad{214, 322, 454, 506};
inline constexpr Area kSlotSave{327, 435, 454, 506};
inline constexpr Area kSlotBack{440, 585, 454, 506};

// Options: the three switches (autosave, music, sound effects), the two radio groups (slow,
// normal, fast) and the two buttons.
inline constexpr std::array<Area, 3> kOptionToggles = {
    {{235, 568, 90, 134}, {235, 568, 141, 185}, {235, 568, 193, 237}}};
inline constexpr std::array<Area, 3> kScrollSpeedRadios = {
    {{250, 335, 298, 334}, {350, 454, 298, 334}, {466, 549, 298, 334}}};
inline constexpr std::array<Area, 3> kBallSpeedRadios = {
    {{249, 335, 405, 441}, {350, 455, 405, 441}, {466, 549, 405, 441}}};
inline constexpr Area kOptionConfirm{229, 390, 468, 517};
inline constexpr Area kOptionLeave{403, 564, 468, 517};

}  // namespace orb::layout
