// Every picture and sound the game and the editor name is there, with the patterns they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "generated.h"

namespace assetgen {
namespace {

using namespace testing;
using orb::assets::ImageItem;
using orb::assets::ImageList;

// What the game draws of an item of the main list: found by index (name empty) or by name,
// at least `patterns` patterns, and its size: exact when `exact`, else at most.
struct Wanted {
  int index;
  const char* name;
  int patterns;
  int width, height;
  bool exact;
};

const Wanted kMainItems[] = {
    {0, "", 1, 800, 600, true},          // main-menu background
    {1, "", 1, 181, 36, true},           // menu entries
    {2, "", 1, 181, 36, true},
    {3, "", 1, 181, 36, true},
    {4, "", 1, 181, 36, true},
    {5, "", 1, 181, 36, true},
    {7, "", 1, 800, 600, true},          // info page
    {8, "", 1, 385, 100, true},          // intro, shown 1:1
    {32, "", 11, 92, 42, true},          // shot marks
    {33, "", 11, 92, 42, true},
    {34, "", 11, 92, 42, true},
    {35, "", 11, 92, 42, true},
    {-1, "exit", 1, 181, 36, true},
    {-1, "about", 1, 800, 600, true},
    {-1, "sellev", 1, 800, 600, true},
    {-1, "hotbutton", 1, 30, 36, false},
    {-1, "hotbtn2", 1, 39, 39, false},
    {-1, "hotsel", 1, 73, 73, true},
    {-1, "cursor", 1, 40, 40, false},
    {-1, "cursorhand", 1, 40, 40, false},
    {-1, "cursorgo", 1, 40, 40, false},
    {-1, "lpad", 1, 72, 64, true},
    {-1, "tpad", 1, 72, 64, true},
    {-1, "steps", 1, 72, 69, true},
    {-1, "menu", 1, 72, 69, true},
    {-1, "num2", 10, 17, 40, false},     // digits stand 17 px apart
    {-1, "timer", 11, 10, 40, false},    // digits stand 10 px apart
    {-1, "win", 1, 384, 270, true},
    {-1, "submenu", 1, 280, 310, true},
    {-1, "loadsave", 1, 400, 445, true},
    {-1, "loadnosave", 1, 400, 445, true},
    {-1, "hotloadsave", 1, 364, 61, true},
    {-1, "option", 1, 382, 470, true},
    {-1, "op-autosave-hot", 1, 334, 45, false},
    {-1, "op-backgroundmusic", 1, 334, 45, false},
    {-1, "op-soundeffect", 1, 334, 45, false},
    {-1, "op-radio", 1, 36, 36, false},
    {-1, "hint", 11, 92, 42, true},      // the hint's ring
    {-1, "solved", 1, 16, 16, true},     // and a solved level's mark,
    {-1, "pointsel", 1, 73, 73, true},   // the pointed level's frame,
    {-1, "balldots", 16, 7, 7, true},    // a level's marble colours,
    {-1, "focus", 11, 92, 42, true},     // the ring of the selection by keys,
    {-1, "inprogress", 1, 16, 16, true}, // the mark of the level in progress,
    {-1, "parpad", 1, 72, 69, true},     // the par pad beside the steps
    {-1, "ending", 1, 384, 270, true},   // and the closing panel
};

TEST(Inventory, MainListHoldsEveryItemTheGameDraws) {
  const ImageList& list = Pictures("main");
  ASSERT_GE(list.items.size(), 36u) << "every index up to 35 exists";
  for (const Wanted& w : kMainItems) {
    const ImageItem* item = w.index >= 0 ? &list.items[static_cast<std::size_t>(w.index)] : list.Find(w.name);
    const std::string what = w.index >= 0 ? "index " + std::to_string(w.index) : std::string(w.name);
    ASSERT_NE(item, nullptr) << what;
    EXPECT_EQ(item->PatternCount(), w.patterns) << what;
    if (w.exact) {
      EXPECT_EQ(item->Width(), w.width) << what;
      EXPECT_EQ(item->Height(), w.height) << what;
    } else {
      EXPECT_LE(item->Width(), w.width) << what;
      EXPECT_LE(item->Height(), w.height) << what;
    }
  }
  for (int i = 0; i < 36; ++i) EXPECT_TRUE(list.items[static_cast<std::size_t>(i)].HasPicture()) << "index " << i;
}

TEST(Inventory, ScreensAreOpaqueAndEveryNameIsLookedUpUniquely) {
  const ImageList& list = Pictures("main");
  for (const char* screen : {"about", "sellev"}) EXPECT_FALSE(list.Find(screen)->transparent) << screen;
  for (int index : {0, 7, 8}) EXPECT_FALSE(list.items[static_cast<std::size_t>(index)].transparent) << index;
  // The lookup takes the last item of a name: no name may hide another.
  for (std::size_t i = 0; i < list.items.size(); ++i)
    EXPECT_EQ(list.IndexOf(list.items[i].name), static_cast<int>(i)) << list.items[i].name;
}

// The board lists: how many items at least, and the patterns the game and the editor draw.
struct BoardList {
  const char* file;
  std::size_t items;
  int patterns;
  bool exactCount;  // ball and object-ball lists are indexed by colour
};

const BoardList kBoardLists[] = {
    {"land", 4, 1, false},
    {"ball", 16, 22, true},
    {"anm", 3, 11, false},
    {"objectball", 17, 11, true},
    {"surface", 4, 1, false},
};

TEST(Inventory, BoardListsHoldNamedItemsWithTheirPatterns) {
  for (const BoardList& b : kBoardLists) {
    const ImageList& list = Pictures(b.file);
    if (b.exactCount) {
      EXPECT_EQ(list.items.size(), b.items) << b.file;
    } else {
      EXPECT_GE(list.items.size(), b.items) << b.file;
    }
    for (const ImageItem& item : list.items) {
      const std::string what = std::string(b.file) + " " + item.name;
      EXPECT_FALSE(item.name.empty()) << b.file << ": the palette shows named items only";
      EXPECT_TRUE(std::none_of(item.name.begin(), item.name.end(), [](unsigned char c) { return std::isupper(c); })) << what;
      EXPECT_EQ(item.PatternCount(), b.patterns) << what;
      EXPECT_EQ(item.Width(), 92) << what;
      // The editor's palette glyph shows the picture's top-left 92 x 92 pixels.
      const orb::assets::Rect first = item.PatternRect(0);
      EXPECT_EQ(first.x, 0) << what;
      EXPECT_EQ(first.y, 0) << what;
      EXPECT_LE(first.height, 92) << what;
      EXPECT_TRUE(item.transparent) << what;
    }
  }
  for (const ImageItem& land : Pictures("land").items) EXPECT_GT(land.Height(), 42) << land.name << " stands up from its cell";
  for (const ImageItem& floor : Pictures("surface").items) {
    EXPECT_EQ(floor.Width(), 92) << floor.name;
    EXPECT_EQ(floor.Height(), 42) << floor.name;
  }
}

// Patterns 0, 11 and 21 of a ball all show it at rest (they begin and end the rolling
// cycles), and the rolling patterns really differ from the rest pattern.
TEST(Inventory, BallsRestOnPatternsThatStartTheirRollingCycles) {
  for (const ImageItem& ball : Pictures("ball").items) {
    auto pattern = [&](int k) {
      const orb::assets::Rect r = ball.PatternRect(k);
      std::vector<int> pixels;
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          const Rgba p = PixelOf(ball, r.x + x, r.y + y);
          pixels.push_back(p.a ? p.r << 16 | p.g << 8 | p.b : -1);
        }
      return pixels;
    };
    const auto rest = pattern(0);
    EXPECT_EQ(pattern(11), rest) << ball.name;
    EXPECT_EQ(pattern(21), rest) << ball.name;
    EXPECT_NE(pattern(5), rest) << ball.name;
    EXPECT_NE(pattern(16), rest) << ball.name;
  }
}

struct Cue {
  const char* name;
  bool looped;
  double minSeconds, maxSeconds;
};

const Cue kWaves[] = {
    {"main", true, 60.0, 600.0},
    {"downbtn", false, 0.02, 1.0},
    {"movebtn", false, 0.05, 1.5},
    {"goobject", false, 0.2, 3.0},
    {"win", false, 0.5, 5.0},
};

std::vector<int> Samples(const orb::assets::WaveItem& wave) {
  std::vector<int> samples;
  for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(wave.samples[i] | wave.samples[i + 1] << 8));
  return samples;
}

TEST(Inventory, WavesAreThereAsSixteenBitPcmWithoutClipping) {
  for (const Cue& cue : kWaves) {
    const orb::assets::WaveItem* wave = Waves().Find(cue.name);
    ASSERT_NE(wave, nullptr) << cue.name;
    EXPECT_EQ(wave->looped, cue.looped) << cue.name;
    EXPECT_EQ(wave->format.samplesPerSecond, 44100) << cue.name;
    EXPECT_EQ(wave->format.bitsPerSample, 16) << cue.name;
    EXPECT_GE(wave->Seconds(), cue.minSeconds) << cue.name;
    EXPECT_LE(wave->Seconds(), cue.maxSeconds) << cue.name;
    const std::vector<int> samples = Samples(*wave);
    int peak = 0;
    for (int s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 32000) << cue.name << " clips";
    EXPECT_GT(peak, 8000) << cue.name << " is too quiet to hear";
  }
}

TEST(Inventory, MusicLoopsWithoutASeam) {
  const std::vector<int> s = Samples(*Waves().Find("main"));
  ASSERT_GT(s.size(), 2u);
  // The step from the last sample back to the first is no bigger than the music's own steps.
  int largestStep = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep / 4);
}

}  // namespace
}  // namespace assetgen
