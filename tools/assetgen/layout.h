// Where the game draws each picture of the main list. The rectangles that answer clicks are
// the game's own (game/shell/layout.h); the pictures are drawn from them so that every button
// lies inside its click area.
#pragma once

#include <QRect>

#include "game/shell/layout.h"

namespace assetgen::layout {

// A click rectangle written as the game tests it: x a..b, y c..d, both ends included.
constexpr QRect Span(int x0, int x1, int y0, int y1) { return QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1); }
constexpr QRect Span(orb::layout::Area a) { return Span(a.left, a.right, a.top, a.bottom); }

constexpr QSize kScreen(800, 600);

// Main menu.
constexpr QRect kMenuFree = Span(262, 472, 272, 533);
constexpr QSize kEntry(181, 36);
constexpr int kEntryX = orb::layout::kMainEntryLeft;
constexpr int kHotButtonX = 262;

// Info and about pages.
constexpr QRect kInfoBack = Span(orb::layout::kInfoBack);
constexpr QRect kAboutBack = Span(orb::layout::kAboutBack);

// Intro picture.
constexpr QSize kIntro(385, 100);

// Level select.
constexpr int kTileLeft = 35, kTileTop = 28, kTilePitch = 72, kTileSize = 73;
constexpr int kTileColumns = 10, kTileRows = 5;
constexpr int kBallDot = orb::layout::kBallDot;
constexpr QPoint kPageDigit(413, 456);
constexpr QRect kSelBack = Span(orb::layout::kSelectBack);
constexpr QRect kSelStart = Span(orb::layout::kSelectStart);
constexpr QRect kSelPageOne = Span(orb::layout::kSelectPageOne);
constexpr QRect kSelPageTwo = Span(orb::layout::kSelectPageTwo);
constexpr QPoint kHotBtn2PageOne(310, 452);
constexpr QPoint kHotBtn2PageTwo(450, 453);

// Highlights.
constexpr QSize kHotButton(24, 32);
constexpr QSize kHotBtn2(39, 39);

// Corner pieces of the playing screen and their digits.
constexpr QSize kPad(72, 64);
constexpr QSize kLowerPad(72, 69);
constexpr QPoint kTpad(728, 0), kStepsPad(0, 531), kMenuPad(728, 531);
constexpr int kHudDigitX[3] = {6, 24, 42};
constexpr int kLevelDigitY = 31, kStepsDigitY = 561;
constexpr int kClockDigitX[5] = {737, 747, 757, 768, 778};  // mm : ss, separator in the middle
constexpr int kClockDigitY = 38;
constexpr QSize kNum2(16, 24);
constexpr QSize kTimer(9, 14);

// In-game menu.
constexpr QPoint kSubmenu(260, 143);
constexpr QSize kSubmenuSize(280, 310);
using orb::layout::kGameMenuEntries;

// Win panel.
constexpr QPoint kWin(208, 167);
constexpr QSize kWinSize(384, 270);
constexpr QRect kWinMainMenu = Span(orb::layout::kWinMainMenu);
constexpr QRect kWinNext = Span(orb::layout::kWinNextLevel);
constexpr int kWinNumberX[3] = {490, 507, 524};
constexpr int kWinLevelY = 232, kWinTimeY = 273, kWinStepsY = 314;
constexpr int kWinMinuteX[2] = {456, 473};
// Beyond the described panel: the best steps and par, in one row under the steps.
constexpr int kWinBestX[3] = {302, 319, 336};
constexpr int kWinRecordY = 350;
constexpr int kWinSecondX[2] = {507, 524};
constexpr QPoint kWinSeparator(495, 278);

// Save and load panels.
constexpr QPoint kSlots(200, 75);
constexpr QSize kSlotsSize(400, 445);
using orb::layout::SlotBand;
constexpr int kTitleX = 243;
constexpr int kTitleY[5] = {115, 181, 249, 317, 386};
constexpr QSize kHotLoadSave(364, 61);
constexpr QRect kSlotLoad = Span(orb::layout::kSlotLoad);
constexpr QRect kSlotSave = Span(orb::layout::kSlotSave);
constexpr QRect kSlotBack = Span(orb::layout::kSlotBack);

// Options.
constexpr QPoint kOption(209, 64);
constexpr QSize kOptionSize(382, 470);
constexpr QRect kToggle[3] = {Span(orb::layout::kOptionToggles[0]), Span(orb::layout::kOptionToggles[1]),
                              Span(orb::layout::kOptionToggles[2])};
constexpr QPoint kToggleOverlay[3] = {{235, 90}, {235, 141}, {235, 193}};
constexpr QSize kToggleOverlaySize(334, 45);
constexpr QRect kScrollRadio[3] = {Span(orb::layout::kScrollSpeedRadios[0]),
                                   Span(orb::layout::kScrollSpeedRadios[1]),
                                   Span(orb::layout::kScrollSpeedRadios[2])};
constexpr QRect kBallRadio[3] = {Span(orb::layout::kBallSpeedRadios[0]), Span(orb::layout::kBallSpeedRadios[1]),
                                 Span(orb::layout::kBallSpeedRadios[2])};
constexpr QPoint kScrollRadioMark[3] = {{249, 300}, {350, 299}, {466, 299}};
constexpr QPoint kBallRadioMark[3] = {{249, 406}, {350, 406}, {466, 406}};
constexpr QSize kRadio(30, 30);
constexpr QRect kOptionConfirm = Span(orb::layout::kOptionConfirm);
constexpr QRect kOptionLeave = Span(orb::layout::kOptionLeave);

// Board pictures.
constexpr int kCellWidth = 92, kCellHeight = 42;
constexpr QSize kCursor(32, 32);

}  // namespace assetgen::layout
