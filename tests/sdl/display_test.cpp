// Pixel tests of the SDL display on the software renderer: transparency, patterns, the
// alpha-blended stretch, clipping at the screen edges, text, frames left out when unchanged,
// and the message box's faces.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/sdl/dialogs.h"
#include "game/sdl/display.h"
#include "game/sdl/fonts.h"
#include "tests/support/images.h"
#include "tests/support/software_renderer.h"

namespace orb::sdl {
namespace {

// Most tests compose a frame with Fill, Draw or Text, close it with Flip and then read pixels back
// through ReadCanvas as 0xAARRGGBB values in rows of 800. The fixture puts four small items in the
// main list, and the tests refer to them by index. Present is a separate step whose result tells
// whether a frame went out, so pixel checks can do without it. The font test stands apart and
// needs no display.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class DisplayTest : public testing::SdlVideoTest {
 protected:
  DisplayTest() {
    auto& main = assets_.lists[0].items;
    // Both patterns are 4 x 4 squares in one plain colour, pattern 0 red and pattern 1 green, so
    // one pixel tells which pattern was drawn.
    main.push_back(testing::SolidItem("", 4, 4, {kRed, kGreen}));  // 0: two patterns
    main.push_back(testing::SolidItem("", 1, 1, {kWhite}));        // 1: stretched by the intro
    assets::ImageItem holed = testing::SolidItem("", 3, 1, {kGreen});
    // With four bytes a pixel and alpha last, pixel 1 has its alpha at byte 4 * 1 + 3 = 7; its
    // green stays in place under an alpha of 0.
    holed.rgba[4 * 1 + 3] = 0;                        // 2: middle pixel transparent
    main.push_back(holed);
    main.push_back(assets::ImageItem{});              // 3: no picture
    // The display is built last, once the lists are filled. Being declared after the output, it is
    // also destroyed first, while the renderer still exists.
    display_ = std::make_unique<SdlDisplay>(output_.renderer, nullptr, assets_);
  }

  // Reads the whole canvas back for one pixel, so tests that look at many pixels keep one copy
  // instead. Pixel (101, 101) is element 101 * 800 + 101 = 80901.
  std::uint32_t At(int x, int y) { return display_->ReadCanvas()[static_cast<std::size_t>(y * 800 + x)]; }

  shell::Assets assets_;
  testing::SoftwareOutput output_{800, 600};
  std::unique_ptr<SdlDisplay> display_;
};

TEST_F(DisplayTest, DrawsThePatternAtItsTopLeftCorner) {
  ASSERT_TRUE(display_->Ready());
  display_->Fill(0);
  display_->Draw(shell::ListId::Main, 0, 1, 10, 20);
  display_->Flip();
  const std::vector<std::uint32_t> pixels = display_->ReadCanvas();
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 800 + x)]; };
  // A 4 x 4 square at (10, 20) covers x 10 to 13 and y 20 to 23: two opposite corners are checked,
  // then the neighbours just past the right, bottom and left edges.
  EXPECT_EQ(at(10, 20), kGreen);
  EXPECT_EQ(at(13, 23), kGreen);
  EXPECT_EQ(at(14, 20), kBlack);
  EXPECT_EQ(at(10, 24), kBlack);
  EXPECT_EQ(at(9, 20), kBlack);
}

TEST_F(DisplayTest, AFrameLikeTheOneShownIsNeitherDrawnNorPresented) {
  auto frame = [&](int x) {
    display_->Fill(0);
    display_->Draw(shell::ListId::Main, 0, 0, x, 20);
    display_->Flip();
    return display_->Present();
  };
  // Present depends on a finished Flip: without one there is nothing to show, and it returns
  // false.
  EXPECT_FALSE(display_->Present()) << "nothing flipped yet";
  EXPECT_TRUE(frame(10));
  EXPECT_FALSE(frame(10));
  EXPECT_TRUE(frame(11));
  EXPECT_FALSE(display_->Present()) << "no new frame";
  // Drawn straight into the canvas (a message box): the next frame is drawn in full again.
  SDL_Renderer* renderer = display_->DrawOnCanvas();
  // The green would survive if the next frame were skipped as a repeat of the last one at x 11.
  // The black corner checked below proves that its Fill ran again.
  SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
  SDL_RenderClear(renderer);
  EXPECT_TRUE(frame(11));
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(11, 20), kRed);
}

TEST_F(DisplayTest, PatternsAndItemsOutOfRangeDrawNothing) {
  display_->Fill(0);
  // Item 0 has patterns 0 and 1, so 2 is the first one past the end. The calls after it cover a
  // negative pattern, an item without a picture, an index one past the last item, a negative item
  // and a list the fixture left empty.
  display_->Draw(shell::ListId::Main, 0, 2, 0, 0);
  display_->Draw(shell::ListId::Main, 0, -1, 0, 0);
  display_->Draw(shell::ListId::Main, 3, 0, 0, 0);
  display_->Draw(shell::ListId::Main, 4, 0, 0, 0);
  display_->Draw(shell::ListId::Main, -1, 0, 0, 0);
  display_->Draw(shell::ListId::Land, 0, 0, 0, 0);
  display_->Flip();
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(3, 3), kBlack);
}

TEST_F(DisplayTest, TransparentPixelsLeaveWhatLiesBeneath) {
  display_->Fill(0);
  display_->Draw(shell::ListId::Main, 0, 0, 100, 100);  // red square
  display_->Draw(shell::ListId::Main, 2, 0, 100, 101);  // green, middle pixel transparent
  display_->Flip();
  // The strip covers x 100 to 102 on row 101, wholly inside the red square, so the hole at x 101
  // must show red and not the black fill.
  EXPECT_EQ(At(100, 101), kGreen);
  EXPECT_EQ(At(101, 101), kRed);
  EXPECT_EQ(At(102, 101), kGreen);
}

TEST_F(DisplayTest, StretchBlendsWithOpacityAndExcludesRightAndBottomEdges) {
  struct Case {
    int alpha;
    int low, high;  // the expected grey level of a covered pixel
  };
  // Opacity outside 0 to 255 acts like the nearer bound: -5 draws nothing and 300 is opaque. White
  // at 128 over black gives 255 * 128 / 255 = 128, with two levels of rounding allowed either way.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {-5, 0, 0}, {128, 126, 130}, {255, 255, 255}, {300, 255, 255}}) {
    display_->Fill(0);
    display_->DrawStretchedAlpha(shell::ListId::Main, 1, 0, 208, 250, 593, 350, c.alpha);
    display_->Flip();
    const std::vector<std::uint32_t> pixels = display_->ReadCanvas();
    // The rectangle runs from 208 up to but not including 593, and from 250 up to but not
    // including 350, so (592, 349) is its last covered pixel.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{208, 250}, {592, 349}, {400, 300}}) {
      // White over black has equal red, green and blue, so the green byte alone gives the grey
      // level.
      const int grey = static_cast<int>((pixels[static_cast<std::size_t>(y * 800 + x)] >> 8) & 0xFF);
      EXPECT_GE(grey, c.low) << "alpha " << c.alpha << " at " << x << "," << y;
      EXPECT_LE(grey, c.high) << "alpha " << c.alpha << " at " << x << "," << y;
    }
    for (auto [x, y] : std::vector<std::pair<int, int>>{{593, 300}, {400, 350}, {207, 300}, {400, 249}}) {
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * 800 + x)], kBlack) << x << "," << y;
    }
  }
}

TEST_F(DisplayTest, PicturesAreClippedAtTheScreenEdges) {
  display_->Fill(0);
  // At (-2, -3) only the square's last two columns and last row remain, landing on x 0 and 1 of
  // row 0. At (798, 597) two columns and three rows remain. The third square lies wholly off the
  // screen.
  display_->Draw(shell::ListId::Main, 0, 0, -2, -3);
  display_->Draw(shell::ListId::Main, 0, 1, 798, 597);
  display_->Draw(shell::ListId::Main, 0, 1, 5000, -5000);
  display_->Flip();
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(1, 0), kRed);
  EXPECT_EQ(At(2, 0), kBlack);
  EXPECT_EQ(At(0, 1), kBlack);
  EXPECT_EQ(At(799, 599), kGreen);
  EXPECT_EQ(At(798, 597), kGreen);
  EXPECT_EQ(At(797, 599), kBlack);
}

TEST_F(DisplayTest, TextIsWhiteOnATransparentBackground) {
  display_->Fill(0);
  display_->Draw(shell::ListId::Main, 0, 0, 243, 117);  // red, under the leading spaces
  display_->Text(243, 115, "      Level 12  2026-12-17", 8, 338);
  display_->Flip();
  int white = 0;
  const std::vector<std::uint32_t> pixels = display_->ReadCanvas();
  for (int y = 115; y < 130; ++y) {
    // Counts exact white only; glyph edges blended with the background do not add to it.
    for (int x = 243; x < 450; ++x) white += pixels[static_cast<std::size_t>(y * 800 + x)] == kWhite;
  }
  EXPECT_GT(white, 20);
  EXPECT_EQ(At(244, 118), kRed);
  EXPECT_EQ(At(300, 140), kBlack);
}

TEST_F(DisplayTest, TextIsCutOffAtItsWidth) {
  display_->Fill(0);
  // The bytes 0xFF and 0xFE cannot occur in UTF-8, so the call must also cope with malformed text.
  // The cut falls at x 243 + 338 = 581, the first column that has to stay black.
  display_->Text(243, 115, std::string(60, 'W') + "\xff\xfe not text \xff", 8, 338);
  display_->Flip();
  int inside = 0;
  int beyond = 0;
  const std::vector<std::uint32_t> pixels = display_->ReadCanvas();
  for (int y = 110; y < 140; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (pixels[static_cast<std::size_t>(y * 800 + x)] == kBlack) continue;
      (x < 243 + 338 ? inside : beyond) += 1;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(beyond, 0);
}

TEST(FontsTest, MessageFaceHasEveryCharacterOfTheChineseMessages) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The fonts live in this inner block so that they are closed before TTF_Quit; closing one
    // after the library has shut down is not allowed.
    FontPtr font = OpenFont(kMessageFace, 12);
    ASSERT_NE(font, nullptr) << "no face for " << kMessageFace;
    for (char32_t c : std::u32string(U"打开文件失败。无效的关卡文件。OK")) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(c))) << static_cast<std::uint32_t>(c);
    }
    EXPECT_NE(OpenFont(kTextFace, 8), nullptr);
  }
  TTF_Quit();
}

TEST_F(DisplayTest, MessageBoxShowsCaptionTextAndOkButtonOverTheFrame) {
  display_->Fill(0);
  display_->Flip();
  display_->Present();
  SdlDialogs dialogs(*display_);
  // DrawBox returns the OK button's area, which has to straddle the screen's middle column, 400,
  // and lie between rows 300 and 400.
  const shell::Area ok = dialogs.DrawBox(shell::MessageKind::Error, "无效的关卡文件。");
  EXPECT_LT(ok.left, 400);
  EXPECT_GT(ok.right, 400);
  EXPECT_GT(ok.top, 300);
  EXPECT_LT(ok.bottom, 400);
  EXPECT_STREQ(CaptionOf(shell::MessageKind::Information), "Information");
  EXPECT_STREQ(CaptionOf(shell::MessageKind::Warning), "Warning");
  EXPECT_STREQ(CaptionOf(shell::MessageKind::Error), "Error");
  // The message's glyphs stand in white between the caption and the button.
  int white = 0;
  const std::vector<std::uint32_t> pixels = display_->ReadCanvas();
  for (int y = 240; y < ok.top; ++y) {
    for (int x = 200; x < 600; ++x) white += pixels[static_cast<std::size_t>(y * 800 + x)] == kWhite;
  }
  EXPECT_GT(white, 50);
}

}  // namespace
}  // namespace orb::sdl
