// Every control drawn in a screen or panel lies inside the rectangle that answers its click,
// digit slots lie where the game writes digits, and highlights and overlays sit exactly
// where they are drawn. Rectangles and positions are the game's, written out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "generated.h"

namespace assetgen {
namespace {

using namespace testing;
using orb::assets::ImageItem;

struct Box {
  int x0, x1, y0, y1;  // both ends included
};

// A picture as the game shows it: the item and the screen position of its top-left corner.
struct Shown {
  const ImageItem* item;
  int left, top;
  Rgba At(int x, int y) const { return PixelOf(*item, x - left, y - top); }
};

Shown ShownAt(const char* name, int left, int top) { return {Pictures("main").Find(name), left, top}; }
Shown ShownAt(int index, int left, int top) { return {&Pictures("main").items[static_cast<std::size_t>(index)], left, top}; }

// Scans from 6 px outside an edge of the box towards its middle along the box's centre line:
// no gold outside the box, and the button's gold rim within `reach` px inside it.
void ExpectButtonInside(const Shown& shown, const Box& box, const std::string& what, int reach = 8) {
  const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  struct Edge {
    const char* side;
    int x, y, dx, dy;  // the first pixel inside the box, and the step inwards
  };
  const Edge edges[4] = {{"left", box.x0, cy, 1, 0}, {"right", box.x1, cy, -1, 0},
                         {"top", cx, box.y0, 0, 1}, {"bottom", cx, box.y1, 0, -1}};
  for (const Edge& e : edges) {
    for (int k = 1; k <= 6; ++k)
      EXPECT_FALSE(IsGold(shown.At(e.x - k * e.dx, e.y - k * e.dy))) << what << ": drawn outside its " << e.side << " edge";
    bool rim = false;
    for (int k = 0; k < reach && !rim; ++k) rim = IsGold(shown.At(e.x + k * e.dx, e.y + k * e.dy));
    EXPECT_TRUE(rim) << what << ": no button edge just inside its " << e.side << " edge";
  }
}

struct Control {
  const char* picture;
  int index;  // used when picture is empty
  int left, top;
  Box click;
  const char* what;
  int reach;
};

const Control kControls[] = {
    {"", 7, 0, 0, {319, 500, 538, 582}, "info back", 8},
    {"about", 0, 0, 0, {308, 480, 531, 580}, "about back", 8},
    {"sellev", 0, 0, 0, {102, 291, 529, 570}, "level select back", 8},
    {"sellev", 0, 0, 0, {504, 692, 530, 572}, "level select start", 8},
    {"sellev", 0, 0, 0, {307, 348, 449, 490}, "page one", 12},
    {"sellev", 0, 0, 0, {447, 489, 449, 490}, "page two", 12},
    {"submenu", 0, 260, 143, {309, 488, 158, 208}, "resume", 8},
    {"submenu", 0, 260, 143, {309, 488, 215, 265}, "restart", 8},
    {"submenu", 0, 260, 143, {309, 488, 274, 324}, "save entry", 8},
    {"submenu", 0, 260, 143, {309, 488, 332, 382}, "load entry", 8},
    {"submenu", 0, 260, 143, {309, 488, 387, 437}, "main menu entry", 8},
    {"win", 0, 208, 167, {220, 372, 383, 423}, "win main menu", 8},
    {"win", 0, 208, 167, {425, 577, 383, 423}, "win next level", 8},
    {"loadsave", 0, 200, 75, {214, 322, 454, 506}, "in-game load", 8},
    {"loadsave", 0, 200, 75, {327, 435, 454, 506}, "in-game save", 8},
    {"loadsave", 0, 200, 75, {440, 585, 454, 506}, "in-game back", 8},
    {"loadnosave", 0, 200, 75, {214, 322, 454, 506}, "load screen load", 8},
    {"loadnosave", 0, 200, 75, {440, 585, 454, 506}, "load screen back", 8},
    {"option", 0, 209, 64, {229, 390, 468, 517}, "options confirm", 8},
    {"option", 0, 209, 64, {403, 564, 468, 517}, "options leave", 8},
};

TEST(Controls, EveryButtonLiesInsideItsClickRectangle) {
  for (const Control& c : kControls) {
    const Shown shown = *c.picture ? ShownAt(c.picture, c.left, c.top) : ShownAt(c.index, c.left, c.top);
    ASSERT_NE(shown.item, nullptr) << c.what;
    ExpectButtonInside(shown, c.click, c.what, c.reach);
  }
}

TEST(Controls, LoadScreenShowsNoSaveButton) {
  const Shown shown = ShownAt("loadnosave", 200, 75);
  for (int x = 327; x <= 435; ++x) EXPECT_FALSE(IsGold(shown.At(x, 480))) << "x " << x;
}

TEST(Controls, MainMenuEntriesFillTheirClickAreas) {
  const std::vector<const ImageItem*> entries = {
      &Pictures("main").items[1], &Pictures("main").items[2], &Pictures("main").items[3],
      &Pictures("main").items[4], &Pictures("main").items[5], Pictures("main").Find("exit")};
  for (const ImageItem* entry : entries) {
    const Shown shown{entry, 0, 0};
    ExpectButtonInside(shown, {0, 180, 0, 35}, entry->name, 4);
  }
}

// The highlight is drawn left of the button it marks and never reaches the button's face.
TEST(Controls, HotButtonNeverCoversAButton) {
  const ImageItem* hot = Pictures("main").Find("hotbutton");
  ASSERT_NE(hot, nullptr);
  struct Mark {
    int x, y;
    Box button;
  };
  const Mark marks[] = {
      {262, 272, {292, 472, 272, 307}}, {262, 318, {292, 472, 318, 353}}, {262, 363, {292, 472, 363, 398}},
      {262, 409, {292, 472, 409, 444}}, {262, 454, {292, 472, 454, 489}}, {262, 498, {292, 472, 498, 533}},
      {77, 534, {102, 291, 529, 570}},  {479, 535, {504, 692, 530, 572}}, {279, 168, {309, 488, 158, 208}},
      {279, 284, {309, 488, 274, 324}}, {279, 342, {309, 488, 332, 382}}, {279, 397, {309, 488, 387, 437}},
      {279, 225, {309, 488, 215, 265}}, {291, 543, {319, 500, 538, 582}}, {274, 539, {308, 480, 531, 580}},
  };
  for (const Mark& m : marks) {
    for (int y = 0; y < hot->pictureHeight; ++y)
      for (int x = 0; x < hot->pictureWidth; ++x)
        if (PixelOf(*hot, x, y).a) {
          EXPECT_LT(m.x + x, m.button.x0) << "hotbutton at " << m.x << "," << m.y;
        }
  }
}

// Where the game writes digits, the pictures are dark wells.
TEST(Controls, DigitSlotsAreDarkWellsWhereTheDigitsGo) {
  struct Slot {
    const char* picture;
    int left, top;
    int x, y, width, height;  // screen rectangle of the digits
  };
  const Slot slots[] = {
      {"lpad", 0, 0, 6, 31, 52, 24},        {"steps", 0, 531, 6, 561, 52, 24},
      {"tpad", 728, 0, 737, 38, 50, 14},     {"win", 208, 167, 490, 232, 50, 24},
      {"win", 208, 167, 456, 273, 84, 24},   {"win", 208, 167, 490, 314, 50, 24},
      {"sellev", 0, 0, 413, 456, 16, 24},
  };
  for (const Slot& s : slots) {
    const Shown shown = ShownAt(s.picture, s.left, s.top);
    for (int y = s.y; y < s.y + s.height; ++y)
      for (int x = s.x; x < s.x + s.width; ++x)
        ASSERT_TRUE(IsDark(shown.At(x, y))) << s.picture << " at " << x << "," << y;
  }
  const Shown select = ShownAt("sellev", 0, 0);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 10; ++col) {
      const int left = 35 + 72 * col, top = 28 + 72 * row;
      for (int y = top + 20; y < top + 44; ++y)
        for (int x = left + 16; x < left + 49; ++x)
          ASSERT_TRUE(IsDark(select.At(x, y))) << "tile " << col << "," << row << " at " << x << "," << y;
    }
}

TEST(Controls, SlotTitleLinesAreClearAndDark) {
  for (const char* panel : {"loadsave", "loadnosave"}) {
    const Shown shown = ShownAt(panel, 200, 75);
    for (int y : {115, 181, 249, 317, 386})
      for (int line = y; line < y + 12; ++line)
        for (int x = 243; x < 520; ++x) ASSERT_TRUE(IsDark(shown.At(x, line))) << panel << " at " << x << "," << line;
  }
}

// Highlights that lie over a tile or a slot band leave their middle clear.
TEST(Controls, FrameHighlightsMatchTheirBandsAndLeaveTheMiddleClear) {
  const ImageItem* hotsel = Pictures("main").Find("hotsel");
  for (int y = 20; y < 44; ++y)
    for (int x = 16; x < 49; ++x) EXPECT_EQ(PixelOf(*hotsel, x, y).a, 0) << "hotsel covers a digit at " << x << "," << y;
  const ImageItem* band = Pictures("main").Find("hotloadsave");
  EXPECT_EQ(band->Width(), 581 - 218 + 1);
  EXPECT_EQ(band->Height(), 154 - 94 + 1);
  for (int y = 115 - 94; y < 127 - 94; ++y)
    for (int x = 243 - 218; x < 500 - 218; ++x) EXPECT_EQ(PixelOf(*band, x, y).a, 0) << "hotloadsave covers a title";
}

// Each overlay lies exactly over its toggle: its border matches the options picture beneath
// it, and inside it shows something else (the other state).
TEST(Controls, OptionOverlaysLieExactlyOverTheirToggles) {
  struct Overlay {
    const char* name;
    int x, y;
  };
  const Shown option = ShownAt("option", 209, 64);
  for (const Overlay o : {Overlay{"op-autosave-hot", 235, 90}, Overlay{"op-backgroundmusic", 235, 141},
                          Overlay{"op-soundeffect", 235, 193}}) {
    const ImageItem* overlay = Pictures("main").Find(o.name);
    ASSERT_NE(overlay, nullptr) << o.name;
    int differing = 0;
    for (int y = 0; y < overlay->pictureHeight; ++y) {
      for (int x = 0; x < overlay->pictureWidth; ++x) {
        const Rgba over = PixelOf(*overlay, x, y), under = option.At(o.x + x, o.y + y);
        const bool border = x == 0 || y == 0 || x == overlay->pictureWidth - 1 || y == overlay->pictureHeight - 1;
        const bool same = over.r == under.r && over.g == under.g && over.b == under.b;
        if (border) {
          EXPECT_TRUE(same) << o.name << " at " << x << "," << y;
        }
        differing += same ? 0 : 1;
      }
    }
    EXPECT_GT(differing, 200) << o.name << " shows the same state as the background";
    // Every toggle's click area holds its overlay.
    EXPECT_LE(o.x + overlay->pictureWidth - 1, 568) << o.name;
  }
}

TEST(Controls, RadioMarksFallIntoTheCirclesDrawnForThem) {
  const ImageItem* radio = Pictures("main").Find("op-radio");
  ASSERT_NE(radio, nullptr);
  const Shown option = ShownAt("option", 209, 64);
  const int cx = radio->pictureWidth / 2, cy = radio->pictureHeight / 2;
  for (const auto& [x, y] : {std::pair{249, 300}, {350, 299}, {466, 299}, {249, 406}, {350, 406}, {466, 406}}) {
    EXPECT_TRUE(IsDark(option.At(x + cx, y + cy))) << "no empty circle at " << x << "," << y;
    bool ring = false;
    for (int k = 8; k <= 14; ++k) ring = ring || IsGold(option.At(x + cx + k, y + cy));
    EXPECT_TRUE(ring) << "no ring round " << x << "," << y;
  }
  EXPECT_TRUE(IsGold(PixelOf(*radio, cx, cy)));
  for (int y = 0; y < radio->pictureHeight; ++y)
    for (int x = 0; x < radio->pictureWidth; ++x)
      if (PixelOf(*radio, x, y).a) {
        EXPECT_LE((x - cx) * (x - cx) + (y - cy) * (y - cy), 10 * 10) << x << "," << y;
      }
}

TEST(Controls, PointersHaveTheirTipAtTheTopLeftPixel) {
  for (const char* name : {"cursor", "cursorhand", "cursorgo"}) {
    const ImageItem* pointer = Pictures("main").Find(name);
    ASSERT_NE(pointer, nullptr);
    EXPECT_GT(PixelOf(*pointer, 0, 0).a, 0) << name;
  }
}

// The shot marks' arrows point in their direction of travel: along that direction, the
// front third of the gold arrow (its head) holds more of it than the back third (its shaft).
TEST(Controls, ShotMarksPointInTheirDirectionOfTravel) {
  const double directions[4][2] = {{46, -21}, {-46, 21}, {46, 21}, {-46, -21}};
  for (int code = 32; code <= 35; ++code) {
    const ImageItem& mark = Pictures("main").items[static_cast<std::size_t>(code)];
    const double dx = directions[code - 32][0], dy = directions[code - 32][1];
    const double length = std::hypot(dx, dy);
    for (int pattern = 0; pattern < mark.PatternCount(); ++pattern) {
      const orb::assets::Rect r = mark.PatternRect(pattern);
      std::vector<double> along;
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
          if (IsGold(PixelOf(mark, r.x + x, r.y + y))) along.push_back((x * dx + y * dy) / length);
      ASSERT_FALSE(along.empty()) << "mark " << code;
      const auto [lo, hi] = std::minmax_element(along.begin(), along.end());
      const double third = (*hi - *lo) / 3;
      const auto front = std::count_if(along.begin(), along.end(), [&](double a) { return a > *hi - third; });
      const auto back = std::count_if(along.begin(), along.end(), [&](double a) { return a < *lo + third; });
      EXPECT_GT(front, back * 3 / 2) << "mark " << code << " pattern " << pattern;
    }
  }
}

}  // namespace
}  // namespace assetgen
