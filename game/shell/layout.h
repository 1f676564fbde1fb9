// Where the game's screens draw their pictures and answer the pointer: every position a
// picture, a digit or a title is drawn at, and every rectangle a click or a hover is tested
// against, in pixels of the 800 x 600 picture. The art generator draws each picture for its
// position and each button inside its rectangle from these same numbers. A plain header: no
// dependencies, nothing but numbers.
#pragma once

#include <array>

namespace orb::layout {

// The picture's size.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The top-left corner of a picture.
struct Point {
  int x = 0, y = 0;
};

// A screen rectangle; both ends of both ranges belong to it.
struct Area {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool Contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The intro's picture, stretched between these corners (right and bottom exclusive).
inline constexpr Point kIntroTopLeft{208, 250};
inline constexpr Point kIntroBottomRight{593, 350};

// Main menu: six entries top to bottom (level select, load, options, about, info, exit), and
// the highlight drawn left of the hovered one.
inline constexpr int kMainEntryLeft = 292;
inline constexpr int kMainEntryRight = 472;
inline constexpr int kMainEntryHeight = 35;
inline constexpr std::array<int, 6> kMainEntryTops = {272, 318, 363, 409, 454, 498};
inline constexpr int kMainHighlightX = 262;

// Back buttons of the info and about pages, and their highlights.
inline constexpr Area kInfoBack{319, 500, 538, 582};
inline constexpr Area kAboutBack{308, 480, 531, 580};
inline constexpr Point kInfoBackHighlight{291, 543};
inline constexpr Point kAboutBackHighlight{274, 539};

// Playing screen: the four corner pads, the menu pad's click area in the lower right, and
// the digits of the level number (upper left) and the steps (lower left), left to right.
inline constexpr Point kLevelPad{0, 0};
inline constexpr Point kClockPad{728, 0};
inline constexpr Point kStepsPad{0, 531};
inline constexpr Point kMenuPad{728, 531};
// The par pad beside the steps pad, its digits as on the steps pad.
inline constexpr Point kParPad{72, 531};
inline constexpr Area kHudMenuButton{728, 798, 531, 601};
inline constexpr std::array<int, 3> kHudDigitX = {6, 24, 42};
inline constexpr int kLevelDigitY = 31;
inline constexpr int kStepsDigitY = 561;
// The clock in the upper-right pad: minutes, the separator, seconds.
inline constexpr std::array<int, 2> kClockMinuteX = {737, 747};
inline constexpr int kClockSeparatorX = 757;
inline constexpr std::array<int, 2> kClockSecondX = {768, 778};
inline constexpr int kClockDigitY = 38;

// The win panel: its picture, the level, time and steps of the win, the best steps and par in
// one row below them, and its two buttons.
inline constexpr Point kWinPanel{208, 167};
inline constexpr std::array<int, 3> kWinNumberX = {490, 507, 524};
inline constexpr int kWinLevelY = 232;
inline constexpr std::array<int, 2> kWinMinuteX = {456, 473};
inline constexpr std::array<int, 2> kWinSecondX = {507, 524};
inline constexpr int kWinTimeY = 273;
inline constexpr Point kWinSeparator{495, 278};
inline constexpr int kWinStepsY = 314;
inline constexpr std::array<int, 3> kWinBestX = {302, 319, 336};
inline constexpr int kWinRecordY = 350;
inline constexpr Area kWinMainMenu{220, 372, 383, 423};
inline constexpr Area kWinNextLevel{425, 577, 383, 423};

// The closing panel after the last level, 384 x 270 at kEndingPanel: "num2" numbers of any
// length, 17 px a digit, from these points (levels solved, of all levels; total best steps;
// total par), and its one button back to the select screen.
inline constexpr Point kEndingPanel{208, 167};
inline constexpr Point kEndingSolved{398, 232};
inline constexpr Point kEndingAll{492, 232};
inline constexpr Point kEndingSteps{398, 273};
inline constexpr Point kEndingPar{398, 314};
inline constexpr Area kEndingSelect{316, 484, 383, 423};

// In-game menu: its picture, its entries top to bottom (resume, restart, save, load, main
// menu), and the highlight drawn at the left of each.
inline constexpr Point kGameMenu{260, 143};
inline constexpr std::array<Area, 5> kGameMenuEntries = {{{309, 488, 158, 208},
                                                          {309, 488, 215, 265},
                                                          {309, 488, 274, 324},
                                                          {309, 488, 332, 382},
                                                          {309, 488, 387, 437}}};
inline constexpr int kGameMenuHighlightX = 279;
inline constexpr std::array<int, 5> kGameMenuHighlightYs = {168, 225, 284, 342, 397};

// Level select: the field of tiles, ten columns and five rows of them (neighbouring tiles
// share their border line), each tile's number label, solved mark and in-progress mark, the page number, and
// the four buttons with their highlights.
inline constexpr Area kSelectTileField{32, 758, 25, 392};
inline constexpr int kTileLeft = 35;
inline constexpr int kTileTop = 28;
inline constexpr int kTilePitch = 72;
inline constexpr int kTileSpan = 72;  // right - left
inline constexpr int kTileColumns = 10;
inline constexpr int kTileRows = 5;
inline constexpr Point kTileLabel{16, 20};  // a one- or two-digit label; longer ones start further left
inline constexpr Point kTileSolved{53, 25};  // right of the number window, clear of the label
// The mark of the level in progress, above the solved mark, clear of the marble colours.
inline constexpr Point kTileInProgress{53, 7};
inline constexpr int kDigitPitch = 17;
inline constexpr Point kPageDigit{413, 456};
inline constexpr Area kSelectBack{102, 291, 529, 570};
inline constexpr Area kSelectStart{504, 692, 530, 572};
inline constexpr Area kSelectPreviousPage{307, 348, 449, 490};
inline constexpr Area kSelectNextPage{447, 489, 449, 490};
inline constexpr Point kSelectBackHighlight{77, 534};
inline constexpr Point kSelectStartHighlight{479, 535};
inline constexpr Point kPreviousPageHighlight{310, 452};
inline constexpr Point kNextPageHighlight{450, 453};
// Under each level's number, its marble colours: one "balldots" pattern per colour, in up to
// two centred rows of eight, from this many pixels below the tile's top.
inline constexpr int kBallDot = 7;
inline constexpr int kBallDotPitch = 8;
inline constexpr int kBallDotsPerRow = 8;
inline constexpr int kBallDotsTop = 51;

// Save and load panels: the panel's picture, five slot bands with their titles, then the
// three buttons.
inline constexpr Point kSlotPanel{200, 75};
inline constexpr int kSlotBandLeft = 218;
inline constexpr int kSlotBandRight = 581;
inline constexpr int kSlotBandHeight = 60;
inline constexpr std::array<int, 5> kSlotBandTops = {94, 161, 228, 296, 364};
inline constexpr Area SlotBand(int index) {
  return {kSlotBandLeft, kSlotBandRight, kSlotBandTops[static_cast<std::size_t>(index)],
          kSlotBandTops[static_cast<std::size_t>(index)] + kSlotBandHeight};
}
inline constexpr int kSlotTitleX = 243;
inline constexpr std::array<int, 5> kSlotTitleYs = {115, 181, 249, 317, 386};
inline constexpr int kSlotTitleWidth = 530 - kSlotTitleX;  // up to the slot's emblem at the band's right end
inline constexpr Area kSlotLoad{214, 322, 454, 506};
inline constexpr Area kSlotSave{327, 435, 454, 506};
inline constexpr Area kSlotBack{440, 585, 454, 506};

// Options: the screen's picture, the three switches (autosave, music, sound effects) with the
// overlay each draws over its row, the two radio groups (slow, normal, fast) with the mark of
// each choice, and the two buttons.
inline constexpr Point kOptionScreen{209, 64};
inline constexpr std::array<Area, 3> kOptionToggles = {
    {{235, 568, 90, 134}, {235, 568, 141, 185}, {235, 568, 193, 237}}};
inline constexpr std::array<Point, 3> kToggleOverlays = {{{235, 90}, {235, 141}, {235, 193}}};
inline constexpr std::array<Area, 3> kScrollSpeedRadios = {
    {{250, 335, 298, 334}, {350, 454, 298, 334}, {466, 549, 298, 334}}};
inline constexpr std::array<Point, 3> kScrollSpeedMarks = {{{249, 300}, {350, 299}, {466, 299}}};
inline constexpr std::array<Area, 3> kBallSpeedRadios = {
    {{249, 335, 405, 441}, {350, 455, 405, 441}, {466, 549, 405, 441}}};
inline constexpr std::array<Point, 3> kBallSpeedMarks = {{{249, 406}, {350, 406}, {466, 406}}};
inline constexpr Area kOptionConfirm{229, 390, 468, 517};
inline constexpr Area kOptionLeave{403, 564, 468, 517};
// Where the highlight stands by the row or button keys work on: the three switches, the two
// radio groups, Confirm (left of it) and Leave (inside its left end, clear of Confirm).
inline constexpr std::array<Point, 7> kOptionFocusMarks = {
    {{209, 96}, {209, 147}, {209, 199}, {209, 300}, {209, 407}, {203, 476}, {407, 476}}};

}  // namespace orb::layout
