// The pictures of the main list: their sizes, and where the game draws them and answers clicks
// on them, taken from the game's own layout (game/shell/layout.h), so that every picture is
// made for its place and every button lies inside its click area.
#pragma once

#include <QRect>

#include "game/shell/layout.h"

namespace assetgen::layout {

// A click rectangle written as the game tests it: x a..b, y c..d, both ends included.
constexpr QRect Span(int x0, int x1, int y0, int y1) { return QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1); }
// Carries over the game's inclusive edges: an area with left 10 and right 19 becomes a QRect of
// width 10, whose right() is 19 again. Without the added 1 in the overload above, a click area
// would lose its last column and row.
constexpr QRect Span(orb::layout::Area a) { return Span(a.left, a.right, a.top, a.bottom); }
constexpr QPoint At(orb::layout::Point p) { return QPoint(p.x, p.y); }

constexpr QSize kScreen(orb::layout::kScreenWidth, orb::layout::kScreenHeight);

// Main menu.
constexpr QRect kMenuFree = Span(orb::layout::kMainHighlightX, orb::layout::kMainEntryRight,
                                 orb::layout::kMainEntryTops.front(),
                                 orb::layout::kMainEntryTops.back() + orb::layout::kMainEntryHeight);
// The right edge and the top plus the height are both inclusive, hence the added 1 in both
// directions: a top of 100 with a height of 40 covers rows 100..140, which is 41 rows. kMenuFree
// reads its bottom edge the same way.
constexpr QSize kEntry(orb::layout::kMainEntryRight - orb::layout::kMainEntryLeft + 1,
                       orb::layout::kMainEntryHeight + 1);
constexpr int kEntryX = orb::layout::kMainEntryLeft;
// Also the left edge of kMenuFree, so the free area begins where the highlight is drawn and not at
// kEntryX.
constexpr int kHotButtonX = orb::layout::kMainHighlightX;

// Info and about pages.
constexpr QRect kInfoBack = Span(orb::layout::kInfoBack);
constexpr QRect kAboutBack = Span(orb::layout::kAboutBack);

// Intro picture.
constexpr QSize kIntro(orb::layout::kIntroBottomRight.x - orb::layout::kIntroTopLeft.x,
                       orb::layout::kIntroBottomRight.y - orb::layout::kIntroTopLeft.y);

// Level select.
using orb::layout::kTileColumns;
using orb::layout::kTileLeft;
using orb::layout::kTilePitch;
using orb::layout::kTileRows;
using orb::layout::kTileTop;
// kTileSpan is the distance from the first border line to the last, so a span of 10 needs 11
// pixels.
constexpr int kTileSize = orb::layout::kTileSpan + 1;  // both border lines
constexpr QPoint kPageDigit = At(orb::layout::kPageDigit);
constexpr int kBallDot = orb::layout::kBallDot;
constexpr QRect kSelBack = Span(orb::layout::kSelectBack);
constexpr QRect kSelStart = Span(orb::layout::kSelectStart);
constexpr QRect kSelPreviousPage = Span(orb::layout::kSelectPreviousPage);
constexpr QRect kSelNextPage = Span(orb::layout::kSelectNextPage);

// Highlights.
constexpr QSize kHotButton(24, 32);
// Sizes written as plain numbers, here and for the pads, digits and panels below, aren't derived
// from orb::layout. A change to the game's positions or click areas doesn't reach them, so they
// have to be matched by hand.
constexpr QSize kHotBtn2(39, 39);

// Corner pieces of the playing screen and their digits.
constexpr QSize kPad(72, 64);
// MainList uses this size for the STEPS and PAR pads, and kPad, which is five pixels less high,
// for LEVEL and TIME.
constexpr QSize kLowerPad(72, 69);
constexpr QPoint kTpad = At(orb::layout::kClockPad), kStepsPad = At(orb::layout::kStepsPad),
                 kMenuPad = At(orb::layout::kMenuPad);
using orb::layout::kClockDigitY;
using orb::layout::kClockMinuteX;
using orb::layout::kClockSecondX;
using orb::layout::kHudDigitX;
using orb::layout::kLevelDigitY;
using orb::layout::kStepsDigitY;
// MainList passes this and kTimer to ToItem as the pattern sizes of the digit strips, so the
// strips have to be drawn in cells of the same size.
constexpr QSize kNum2(16, 24);
constexpr QSize kTimer(9, 14);

// In-game menu.
constexpr QPoint kSubmenu = At(orb::layout::kGameMenu);
constexpr QSize kSubmenuSize(280, 310);
using orb::layout::kGameMenuEntries;

// Win panel.
constexpr QPoint kWin = At(orb::layout::kWinPanel);
constexpr QSize kWinSize(384, 270);
constexpr QRect kWinMainMenu = Span(orb::layout::kWinMainMenu);
constexpr QRect kWinNext = Span(orb::layout::kWinNextLevel);
using orb::layout::kWinBestX;
using orb::layout::kWinLevelY;
using orb::layout::kWinMinuteX;
using orb::layout::kWinNumberX;
using orb::layout::kWinRecordY;
using orb::layout::kWinSecondX;
using orb::layout::kWinStepsY;
using orb::layout::kWinTimeY;

// Save and load panels.
constexpr QPoint kSlots = At(orb::layout::kSlotPanel);
constexpr QSize kSlotsSize(400, 445);
using orb::layout::SlotBand;
// 36 px narrower than the slot panel, so the highlight fits within its width.
constexpr QSize kHotLoadSave(364, 61);
constexpr QRect kSlotLoad = Span(orb::layout::kSlotLoad);
constexpr QRect kSlotSave = Span(orb::layout::kSlotSave);
constexpr QRect kSlotBack = Span(orb::layout::kSlotBack);

// Options.
constexpr QPoint kOption = At(orb::layout::kOptionScreen);
constexpr QSize kOptionSize(382, 470);
// Paired by index with kToggleOverlay, so the two arrays have to be reordered together.
constexpr QRect kToggle[3] = {Span(orb::layout::kOptionToggles[0]), Span(orb::layout::kOptionToggles[1]),
                              Span(orb::layout::kOptionToggles[2])};
constexpr QPoint kToggleOverlay[3] = {At(orb::layout::kToggleOverlays[0]), At(orb::layout::kToggleOverlays[1]),
                                      At(orb::layout::kToggleOverlays[2])};
constexpr QSize kToggleOverlaySize(334, 45);
// These are the click areas; the marks are drawn at the points of kScrollRadioMark under the same
// index. kBallRadio and kBallRadioMark pair up in the same way.
constexpr QRect kScrollRadio[3] = {Span(orb::layout::kScrollSpeedRadios[0]),
                                   Span(orb::layout::kScrollSpeedRadios[1]),
                                   Span(orb::layout::kScrollSpeedRadios[2])};
constexpr QRect kBallRadio[3] = {Span(orb::layout::kBallSpeedRadios[0]), Span(orb::layout::kBallSpeedRadios[1]),
                                 Span(orb::layout::kBallSpeedRadios[2])};
constexpr QPoint kScrollRadioMark[3] = {At(orb::layout::kScrollSpeedMarks[0]), At(orb::layout::kScrollSpeedMarks[1]),
                                        At(orb::layout::kScrollSpeedMarks[2])};
constexpr QPoint kBallRadioMark[3] = {At(orb::layout::kBallSpeedMarks[0]), At(orb::layout::kBallSpeedMarks[1]),
                                      At(orb::layout::kBallSpeedMarks[2])};
constexpr QSize kRadio(30, 30);
constexpr QRect kOptionConfirm = Span(orb::layout::kOptionConfirm);
constexpr QRect kOptionLeave = Span(orb::layout::kOptionLeave);

// Board pictures.
constexpr int kCellWidth = 92, kCellHeight = 42;
constexpr QSize kCursor(32, 32);

}  // namespace assetgen::layout
