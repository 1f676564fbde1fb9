// Leaving out frames identical to the one on the screen must not change what the player sees:
// the shell plays a scripted sequence (intro, main menu, hover, level select, a winning shot,
// the win panel) into two displays on SDL's software renderer, one that skips unchanged frames
// and one made to draw and present every frame in full; after every frame both windows hold
// the same pixels.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>

#include "board/levelfile.h"
#include "game/sdl/display.h"
#include "game/shell/frame.h"
#include "game/shell/screens.h"
#include "tests/shell/fakes.h"
#include "tests/support/boards.h"
#include "tests/support/software_renderer.h"

namespace orb::sdl {
namespace {

using shell::ListId;

// Gives every picture its own colours and transparent corners, so that a picture drawn in the
// wrong place, with the wrong pattern or too often shows in the pixels.
shell::Assets ColouredTestAssets() {
  shell::Assets assets = shell::testing::MakeTestAssets();
  int list = 0;
  for (assets::ImageList& images : assets.lists) {
    int index = 0;
    for (assets::ImageItem& item : images.items) {
      for (int y = 0; y < item.pictureHeight; ++y) {
        for (int x = 0; x < item.pictureWidth; ++x) {
          std::uint8_t* pixel = &item.rgba[static_cast<std::size_t>((y * item.pictureWidth + x) * 4)];
          pixel[0] = static_cast<std::uint8_t>(40 * list + 7 * index);
          pixel[1] = static_cast<std::uint8_t>(13 * x + 3 * y);
          pixel[2] = static_cast<std::uint8_t>(29 * index + 11 * y);
          pixel[3] = (x + y) % 3 == 0 ? 0 : 255;
        }
      }
      ++index;
    }
    ++list;
  }
  return assets;
}

// Hands every call to both displays; the pointer is the script's.
class TeeDisplay : public shell::Display {
 public:
  TeeDisplay(shell::Display& a, shell::Display& b) : a_(a), b_(b) {}
  shell::ScreenPoint pointer;
  bool CanDraw() override { return a_.CanDraw() && b_.CanDraw(); }
  void Fill(std::uint32_t colour) override {
    a_.Fill(colour);
    b_.Fill(colour);
  }
  void Draw(ListId list, int item, int pattern, int x, int y) override {
    a_.Draw(list, item, pattern, x, y);
    b_.Draw(list, item, pattern, x, y);
  }
  void DrawStretchedAlpha(ListId list, int item, int pattern, int left, int top, int right,
                          int bottom, int alpha) override {
    a_.DrawStretchedAlpha(list, item, pattern, left, top, right, bottom, alpha);
    b_.DrawStretchedAlpha(list, item, pattern, left, top, right, bottom, alpha);
  }
  void Text(int x, int y, std::string_view text, int points, int width) override {
    a_.Text(x, y, text, points, width);
    b_.Text(x, y, text, points, width);
  }
  void Flip() override {
    a_.Flip();
    b_.Flip();
  }
  shell::ScreenPoint Pointer() override { return pointer; }

 private:
  shell::Display& a_;
  shell::Display& b_;
};

class FrameSkippingTest : public testing::SdlVideoTest {
 protected:
  FrameSkippingTest() {
    WriteLevel();
    shell::OnStart(game_, shell_);
  }

  // Level 1, 5 x 5: a ball on cell [2][0] whose shot along its line ends in the target on [2][4].
  void WriteLevel() {
    Board board;
    board.boardWidth = board.boardHeight = 5;
    ResetBoard(board, ViewForm::Game);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 5; ++col) board.Cell(row, col).surface = (row + col) % 3;
    }
    board.Cell(0, 0).SetKind(kind::kLand);
    board.Cell(0, 0).image = 1;
    board.Cell(2, 0).SetKind(kind::kBall);
    board.Cell(2, 0).image = 4;
    board.Cell(2, 4).SetKind(kind::kObjectBall);
    board.Cell(2, 4).image = 4;
    const std::vector<std::uint8_t> bytes = EncodeLevel(board);
    std::ofstream(directory_.path() / "level" / "1.lvz", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Runs frames with the pointer at (x, y); after each, both displays present and their
  // windows are compared.
  void Frames(int count, int x, int y) {
    tee_.pointer = {x, y};
    for (int frame = 0; frame < count; ++frame) {
      shell::OnFrame(game_, shell_);
      presented_ += skipping_.Present() ? 1 : 0;
      everyFrame_.DrawOnCanvas();  // forgets its canvas: the frame is drawn in full
      ASSERT_TRUE(everyFrame_.Present());
      ++frames_;
      ASSERT_TRUE(skippingOut_.SameAs(everyFrameOut_)) << "frame " << frames_ << " differs";
    }
  }
  // A frame sees the pointer at (x, y), the pointer handler runs, a few frames show it.
  void Hover(int x, int y) {
    Frames(1, x, y);
    shell::OnPointerMove(game_, shell_, {x, y});
    Frames(5, x, y);
  }
  void Click(int x, int y) {
    Hover(x, y);
    shell::OnClick(game_, shell_, {x, y});
    Frames(5, x, y);
  }
  shell::ScreenPoint CellCentre(int row, int col) const {
    const tpoint middle = orb::testing::CellMiddle(game_.play.board, row, col);
    return {middle.x, middle.y};
  }

  shell::testing::TempProgramDirectory directory_;
  shell::Assets assets_ = ColouredTestAssets();
  shell::Assets everyFrameAssets_ = ColouredTestAssets();  // each display takes its pictures' pixels
  // Window stand-ins of a size other than the picture's, so presenting scales.
  testing::SoftwareOutput skippingOut_{1000, 700};
  testing::SoftwareOutput everyFrameOut_{1000, 700};
  SdlDisplay skipping_{skippingOut_.renderer, nullptr, assets_};
  SdlDisplay everyFrame_{everyFrameOut_.renderer, nullptr, everyFrameAssets_};
  TeeDisplay tee_{skipping_, everyFrame_};
  shell::testing::FakeSound sound_;
  shell::testing::FakeDialogs dialogs_;
  shell::testing::FakeTimers timers_;
  shell::testing::FakeWindow window_;
  shell::Shell shell_{tee_, sound_, dialogs_, timers_, window_, assets_,
                      files::Places::Beside(directory_.path()),
                      shell::testing::TestLocalTime};
  shell::Game game_;
  int frames_ = 0;
  int presented_ = 0;
};

TEST_F(FrameSkippingTest, SkippedFramesLeaveTheSamePixelsOnScreen) {
  ASSERT_TRUE(skipping_.Ready());
  Frames(20, 400, 300);  // the intro fades in
  Click(400, 300);       // on to the main menu
  Frames(30, 700, 100);  // the main menu, idle
  Hover(380, 290);       // over "select level": the highlight
  Frames(30, 380, 290);
  Click(380, 290);       // the level-select screen
  Click(70, 64);         // level 1
  Click(598, 551);       // start
  ASSERT_EQ(game_.screenState, shell::Screen::Playing);
  const shell::ScreenPoint ball = CellCentre(2, 0);
  const shell::ScreenPoint mark = CellCentre(2, 1);
  Click(ball.x, ball.y);
  Click(mark.x, mark.y);
  for (int frame = 0; frame < 300 && !game_.play.levelWon; ++frame) Frames(1, mark.x, mark.y);
  ASSERT_TRUE(game_.play.levelWon) << "the shot did not win";
  Frames(60, mark.x, mark.y);  // the win panel
  // Most frames of the sequence were identical to the one before and were left out.
  EXPECT_LT(presented_, frames_ / 2) << presented_ << " of " << frames_ << " frames presented";
  EXPECT_GT(presented_, 40);
}

}  // namespace
}  // namespace orb::sdl
