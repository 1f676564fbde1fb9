// The window-to-picture mapping: aspect kept, every edge pixel reachable.
#include <gtest/gtest.h>

#include <vector>

#include "game/sdl/viewport.h"

namespace orb::sdl {
namespace {

// FitPicture centres the largest 4:3 picture in a window, and MapToPicture turns window positions
// into picture pixels using that viewport. The tests check the bars first, then the mapping on
// enlarged and on reduced pictures, where positions on the bars or outside the window go to the
// nearest edge.
TEST(ViewportTest, PictureKeepsItsAspectWithBlackBars) {
  struct Case {
    int width, height;
    Viewport expected;
  };
  // At 1920 x 1080 the height limits: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on
  // either side. At 1280 x 1024 the width limits: 960 high, with bars of 32.
  for (const Case& c : std::vector<Case>{{800, 600, {0, 0, 800, 600}},
                                         {1024, 768, {0, 0, 1024, 768}},
                                         {1920, 1080, {240, 0, 1440, 1080}},
                                         {1280, 1024, {0, 32, 1280, 960}},
                                         {2560, 1440, {320, 0, 1920, 1440}}}) {
    const Viewport v = FitPicture(c.width, c.height);
    EXPECT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
  }
}

TEST(ViewportTest, PointerMapsIntoThePictureAndReachesEveryEdge) {
  const Viewport wide = FitPicture(1920, 1080);
  struct Case {
    int x, y, pictureX, pictureY;
  };
  // The bar's 240 comes off before scaling, and fractions are dropped: (1679 - 240) * 800 / 1440 =
  // 799.4 gives 799, and 500 * 600 / 1080 = 277.8 gives 277.
  for (const Case& c : std::vector<Case>{{240, 0, 0, 0},
                                         {0, 500, 0, 277},        // on the left bar
                                         {1679, 1079, 799, 599},  // last pixel of the picture
                                         {1919, 540, 799, 300},   // on the right bar
                                         {960, 540, 400, 300},
                                         {-5, -5, 0, 0}}) {
    const shell::ScreenPoint p = MapToPicture(wide, c.x, c.y);
    EXPECT_EQ(p.x, c.pictureX) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.pictureY) << c.x << "," << c.y;
  }
}

TEST(ViewportTest, ScaledDownPicturesReachTheirLastRowAndColumn) {
  struct Case {
    int width, height;
  };
  // Plain scaling falls short when the picture shrinks: at 400 x 300 the last column, 399, would
  // give 399 * 2 = 798, yet 799 is required.
  for (const Case& c : std::vector<Case>{{1024, 576}, {683, 384}, {640, 480}, {400, 300}, {333, 100}}) {
    const Viewport v = FitPicture(c.width, c.height);
    const auto at = [&](int x, int y) { return MapToPicture(v, v.x + x, v.y + y); };
    const shell::ScreenPoint first = at(0, 0);
    const shell::ScreenPoint last = at(v.width - 1, v.height - 1);
    // The pixel before the last must still map below the edge, which rules out reaching it by
    // shifting or stretching the whole mapping too far.
    const shell::ScreenPoint beforeLast = at(v.width - 2, v.height - 2);
    EXPECT_EQ(first.x, 0) << c.width << "x" << c.height;
    EXPECT_EQ(first.y, 0) << c.width << "x" << c.height;
    EXPECT_EQ(last.x, kPictureWidth - 1) << c.width << "x" << c.height;
    EXPECT_EQ(last.y, kPictureHeight - 1) << c.width << "x" << c.height;
    EXPECT_LT(beforeLast.x, kPictureWidth - 1) << c.width << "x" << c.height;
    EXPECT_LT(beforeLast.y, kPictureHeight - 1) << c.width << "x" << c.height;
    // The bars beyond the picture map onto its edge as well.
    EXPECT_EQ(MapToPicture(v, c.width - 1, c.height - 1).x, kPictureWidth - 1);
    EXPECT_EQ(MapToPicture(v, c.width - 1, c.height - 1).y, kPictureHeight - 1);
  }
}

}  // namespace
}  // namespace orb::sdl
