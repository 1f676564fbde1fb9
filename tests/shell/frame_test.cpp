// The frame loop: the intro, the painter of each screen, the playing sequence, the animation
// counter, highlights, pointer images and the music rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/frame.h"
#include "game/shell/screens.h"
#include "game/shell/startup.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

// Each test here builds its own ShellFixture, drives the shell through OnFrame or one draw
// function, and compares the calls the fake display recorded. In the intro, alpha grows by 3 a
// frame from 0: frame 1 passes 0, frame 2 passes 3 and frame 87 passes 258, with no clamp at 255.
// Comparing the whole call list means an extra draw fails the test just as a missing one does.
TEST(FrameTest, IntroFadesInOver87FramesWithoutReadingThePointer) {
  ShellFixture f;
  // A position other than (0, 0) is needed here, so that mouseX still being 0 after the intro
  // proves the pointer was not read.
  f.display.pointer = {100, 100};
  for (int frame = 1; frame <= 87; ++frame) {
    f.display.calls.clear();
    OnFrame(f.game, f.shell);
    const int alpha = 3 * (frame - 1);
    EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{Fill(0), Stretch(8, 0, 208, 250, 593, 350, alpha), Flip()}))
        << "frame " << frame;
  }
  EXPECT_EQ(f.game.mouseX, 0);
  EXPECT_TRUE(f.sound.events.empty());
  // The 88th frame is the main menu's, and reads the pointer.
  f.display.calls.clear();
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.game.screenState, Screen::MainMenu);
  EXPECT_EQ(f.game.mouseX, 100);
  // ASSERT ends the test when too few calls were recorded, because the next check indexes
  // calls[1].
  ASSERT_GE(f.display.calls.size(), 2u);
  EXPECT_EQ(f.display.calls[1], DrawMain(0, 0, 0));
}

// The order of the list is the stacking order: clear, background, buttons, highlight, pointer,
// flip. The highlight shares y 363 with the third button and starts 30 pixels to its left. It has
// to come after the buttons, and the pointer has to come last so that nothing covers it.
TEST(FrameTest, MainMenuFrame) {
  ShellFixture f;
  f.game.screenState = Screen::MainMenu;
  f.game.hotButton = HotButton::Options;
  f.display.pointer = {300, 370};
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.game.mouseX, 300);
  EXPECT_EQ(f.game.mouseY, 370);
  EXPECT_EQ(f.display.calls,
            (std::vector<DrawCall>{Fill(0), DrawMain(0, 0, 0), DrawMain(1, 292, 272), DrawMain(2, 292, 318),
                                   DrawMain(3, 292, 363), DrawMain(4, 292, 409), DrawMain(5, 292, 454),
                                   DrawMain(f.Item("exit"), 292, 498), DrawMain(f.Item("hotbutton"), 262, 363),
                                   DrawMain(f.Item("cursor"), 300, 370), Flip()}));
}

TEST(FrameTest, InfoAndAboutPageFrames) {
  ShellFixture f;
  f.game.screenState = Screen::Info;
  f.display.pointer = {10, 20};
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{Fill(0), DrawMain(7, 0, 0), DrawMain(f.Item("cursor"), 10, 20), Flip()}));
  // The display keeps adding to its call list, so it is emptied before the second page is drawn
  // with the same fixture.
  f.display.calls.clear();
  f.game.screenState = Screen::About;
  // The pointer is still at (10, 20) while the highlight is expected at (274, 539). The frame
  // therefore draws the highlight from hotButton as it stands and does not work it out again from
  // the pointer.
  f.game.hotButton = HotButton::AboutBack;
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{Fill(0), DrawMain(f.Item("about"), 0, 0),
                                                    DrawMain(f.Item("hotbutton"), 274, 539),
                                                    DrawMain(f.Item("cursor"), 10, 20), Flip()}));
}

TEST(FrameTest, EachScreenRunsItsOwnPainter) {
  struct Case {
    Screen screen;
    const char* item;  // the picture the screen's painter draws at (0, 0) or its panel
  };
  for (const Case& c : std::vector<Case>{{Screen::LevelSelect, "sellev"},
                                         {Screen::Load, "loadnosave"},
                                         {Screen::Options, "option"},
                                         {Screen::Playing, "lpad"}}) {
    // A new fixture for each case keeps the calls and state of one screen from satisfying the
    // check for the next.
    ShellFixture f;
    f.game.screenState = c.screen;
    OnFrame(f.game, f.shell);
    const auto& calls = f.display.calls;
    // Only the operation, list and item are matched. Moving a picture does not fail this test, but
    // swapping the painters of two screens does.
    EXPECT_TRUE(std::find_if(calls.begin(), calls.end(), [&](const DrawCall& call) {
                  return call.op == DrawCall::Op::Draw && call.list == ListId::Main && call.item == f.Item(c.item);
                }) != calls.end())
        << c.item;
    EXPECT_EQ(calls.back(), Flip());
  }
}

TEST(FrameTest, UnknownScreenDrawsOnlyHighlightPointerAndFlip) {
  ShellFixture f;
  // The value 5 has no painter. No Fill is expected either, which shows that clearing the screen
  // belongs to the painters and not to the frame loop.
  f.game.screenState = static_cast<Screen>(5);
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(f.Item("cursor"), 0, 0), Flip()}));
}

TEST(FrameTest, PlayingFrameDrawsBoardHudAndPanelsInOrder) {
  ShellFixture f;
  f.game.screenState = Screen::Playing;
  // These three flags each add a group to the expected list: the clock's five timer pictures, the
  // submenu, and the win panel. No shot is needed, since the panel depends on levelWon alone.
  f.game.clockShown = true;
  f.game.menuOpen = true;
  f.game.play.levelWon = true;
  // Surface 0 counts as a real picture. It must be the first draw after the Fill, so the board
  // lies beneath the corner pieces and panels.
  f.game.play.board.Cell(0, 0).surface = 0;
  f.display.pointer = {400, 300};
  OnFrame(f.game, f.shell);
  std::vector<int> mainItems;
  // Keeping only draws from the Main list leaves out the board's own pictures while preserving the
  // order of the rest.
  for (const DrawCall& call : f.display.calls) {
    if (call.op == DrawCall::Op::Draw && call.list == ListId::Main) mainItems.push_back(call.item);
  }
  const int num2 = f.Item("num2");
  const int timer = f.Item("timer");
  // After the four corner pieces come three step digits and three level digits, then the clock's
  // separator with its four digits.
  std::vector<int> expected = {f.Item("lpad"), f.Item("tpad"), f.Item("steps"), f.Item("menu"), num2, num2, num2,
                               num2, num2, num2, timer, timer, timer, timer, timer, f.Item("submenu"),
                               f.Item("win")};
  // The win panel's 11 small pictures are three level digits, the timer separator at index 3, four
  // time digits and three step digits.
  for (int i = 0; i < 11; ++i) expected.push_back(i == 3 ? timer : num2);
  expected.push_back(f.Item("cursor"));
  EXPECT_EQ(mainItems, expected);
  EXPECT_EQ(f.display.calls.front(), Fill(0));
  EXPECT_EQ(f.display.calls[1], Draw(ListId::Surface, 0, 0, 354, -15));
  EXPECT_EQ(f.display.calls.back(), Flip());
}

// The 78 frames cover the start, one full round and the beginning of the next. Frames 0 to 5 show
// pattern 0, pattern p then holds frames 6p to 6p+5 up to frame 65, and frame 66 goes back to
// pattern 1. Pattern 0 is not part of the repeating round.
TEST(FrameTest, AnimationShowsPatternZeroForSixFramesThenOneToTenOverAndOver) {
  ShellFixture f;
  f.game.screenState = Screen::Playing;
  // One cell with a picture from the Other list gives every frame a draw to sample; at(0) below
  // needs at least one.
  f.game.play.board.Cell(3, 3).SetKind(kind::kOther);
  f.game.play.board.Cell(3, 3).image = 1;
  std::vector<int> patterns;
  for (int frame = 0; frame < 6 + 60 + 12; ++frame) {
    f.display.calls.clear();
    OnFrame(f.game, f.shell);
    patterns.push_back(f.display.DrawsOf(ListId::Other).at(0).pattern);
  }
  std::vector<int> expected(6, 0);
  for (int pattern = 1; pattern <= 10; ++pattern) expected.insert(expected.end(), 6, pattern);
  expected.insert(expected.end(), 6, 1);
  expected.insert(expected.end(), 6, 2);
  EXPECT_EQ(patterns, expected);
}

TEST(FrameTest, AnimationCountsOnlyPlayingFrames) {
  ShellFixture f;
  f.game.screenState = Screen::MainMenu;
  // Twenty frames would span more than three steps of six, so a counter that also ran on the menu
  // would show up in animPattern or animTick.
  for (int frame = 0; frame < 20; ++frame) OnFrame(f.game, f.shell);
  EXPECT_EQ(f.game.animPattern, 0);
  EXPECT_EQ(f.game.animTick, 0);
}

TEST(FrameTest, HotButtonHighlightsAndPointerImages) {
  struct Highlight {
    int hot;
    const char* item;
    int x, y;
  };
  // Codes are not in screen order: from top to bottom, the column at x 279 runs 11, 15, 12, 13,
  // 14. Codes 9 and 10 use a different picture from the others.
  const std::vector<Highlight> table = {
      {1, "hotbutton", 262, 272}, {2, "hotbutton", 262, 318}, {3, "hotbutton", 262, 363},
      {4, "hotbutton", 262, 409}, {5, "hotbutton", 262, 454}, {6, "hotbutton", 262, 498},
      {7, "hotbutton", 77, 534},  {8, "hotbutton", 479, 535}, {9, "hotbtn2", 310, 452},
      {10, "hotbtn2", 450, 453},  {11, "hotbutton", 279, 168}, {12, "hotbutton", 279, 284},
      {13, "hotbutton", 279, 342}, {14, "hotbutton", 279, 397}, {15, "hotbutton", 279, 225},
      {16, "hotbutton", 291, 543}, {17, "hotbutton", 274, 539}};
  for (const Highlight& h : table) {
    ShellFixture f;
    f.game.hotButton = static_cast<HotButton>(h.hot);
    DrawHotButton(f.game, f.shell);
    EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(f.Item(h.item), h.x, h.y)})) << h.hot;
  }
  // The values just outside 1 to 17, and a negative one, must draw nothing.
  for (int none : {0, 18, -1}) {
    ShellFixture f;
    f.game.hotButton = static_cast<HotButton>(none);
    DrawHotButton(f.game, f.shell);
    EXPECT_TRUE(f.display.calls.empty()) << none;
  }
  struct Pointer {
    int kind;
    const char* item;
  };
  // A null item marks the cursor kind that has no picture, so the pointer disappears. The others
  // are drawn exactly at the pointer position, with no offset.
  for (const Pointer& p : std::vector<Pointer>{{0, "cursor"}, {2, "cursorhand"}, {3, "cursorgo"}, {1, nullptr}}) {
    ShellFixture f;
    f.game.play.cursorKind = static_cast<rules::Cursor>(p.kind);
    f.PointAt(17, 23);
    DrawPointer(f.game, f.shell);
    if (p.item == nullptr) {
      EXPECT_TRUE(f.display.calls.empty());
    } else {
      EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(f.Item(p.item), 17, 23)})) << p.kind;
    }
  }
}

TEST(FrameTest, MusicStartsOnceOnTheMainMenuAndStopsOnEveryFrameWhileOff) {
  ShellFixture f;
  f.game.screenState = Screen::MainMenu;
  f.game.options.options.backgroundmusic = "1";
  // Three menu frames, a visit to Info and a return yield a single play event. Starting is guarded
  // by musicPlaying, and leaving the menu does not stop the music.
  for (int frame = 0; frame < 3; ++frame) OnFrame(f.game, f.shell);
  f.game.screenState = Screen::Info;
  OnFrame(f.game, f.shell);
  f.game.screenState = Screen::MainMenu;
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.sound.events, (std::vector<std::string>{"play main"}));
  EXPECT_TRUE(f.game.musicPlaying);
  // The rule reads the edited copy of the options, not the saved one.
  f.game.options.savedOptions.backgroundmusic = "1";
  f.game.options.options.backgroundmusic = "0";
  // Two frames give two stop events: unlike starting, stopping is repeated even when the music is
  // already off.
  OnFrame(f.game, f.shell);
  OnFrame(f.game, f.shell);
  EXPECT_EQ(f.sound.events, (std::vector<std::string>{"play main", "stop main", "stop main"}));
  EXPECT_FALSE(f.game.musicPlaying);
}

TEST(FrameTest, CuesSoundOnlyWithTheSavedSoundEffectsOption) {
  ShellFixture f;
  f.game.options.options.soundeffect = "1";
  // Only the edited option is on at this point, so this cue must stay silent. If it sounded, the
  // list below would begin with an extra event.
  PlayCue(f.game, f.shell, rules::Cue::DownButton);
  f.game.options.savedOptions.soundeffect = "1";
  // Six values produce four sounds, so two of them pass without a sound or an error.
  for (int cue : {0, 1, 2, 3, 4, -1}) PlayCue(f.game, f.shell, static_cast<rules::Cue>(cue));
  EXPECT_EQ(f.sound.events, (std::vector<std::string>{"play downbtn", "play movebtn", "play goobject", "play win"}));
}

TEST(FrameTest, NothingIsDrawnByPaintersWhenTheDisplayCannotDraw) {
  ShellFixture f;
  f.display.canDraw = false;
  // A hundred frames are more than the 87 the intro needs, so only the undrawable display can be
  // holding it back.
  for (int frame = 0; frame < 100; ++frame) OnFrame(f.game, f.shell);
  EXPECT_EQ(f.game.screenState, Screen::Intro);  // the fade waits for a display that can show it
  EXPECT_TRUE(f.display.calls.empty());
  f.game.screenState = Screen::MainMenu;
  // Music is switched on, yet no event is expected: starting it also waits for a display that can
  // draw.
  f.game.options.options.backgroundmusic = "1";
  OnFrame(f.game, f.shell);
  // The frame loop itself does not ask: pointer image and flip still go out.
  EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(f.Item("cursor"), 0, 0), Flip()}));
  EXPECT_TRUE(f.sound.events.empty());
}

// Each frame updates first and draws after: the frame in which the winning shot lands records
// the win, stops the clock, and shows the panel with that win's steps as the best.
TEST(FrameTest, TheFrameThatLandsTheWinRecordsItAndDrawsThePanel) {
  ShellFixture f;
  f.game.screenState = Screen::Playing;
  // The win is recorded under this file name, which is the key expected in progress below.
  f.game.levelFile = "001.lvz";
  f.game.play.board = orb::testing::BoardOf(
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  B3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n"
      ".  .  .  T3 .  .  .  .\n"
      ".  .  .  .  .  .  .  .\n");
  // Firing through a ShellHost connects the rules to the shell's timers, which the playClock
  // checks depend on.
  ShellHost host(f.game, f.shell);
  rules::testing::SelectAndFire(f.game.play, host, 2, 3, rules::Mark::DownRight);
  ASSERT_TRUE(f.game.play.ballMoving);
  ASSERT_TRUE(f.timers.playClock);
  int frames = 0;
  // The limit of 1000 ends the loop if the ball never lands. Clearing the calls on each pass
  // leaves only the winning frame's draws for the checks that follow.
  while (!f.game.play.levelWon && frames < 1000) {
    f.display.calls.clear();
    OnFrame(f.game, f.shell);
    ++frames;
  }
  ASSERT_TRUE(f.game.play.levelWon);
  EXPECT_EQ(f.game.progress, (Progress{{"001.lvz", {1, 0}}}));
  EXPECT_FALSE(f.timers.playClock);
  const int num2 = f.Item("num2");
  std::vector<DrawCall> bestRow;
  for (const DrawCall& call : f.display.DrawsOf(ListId::Main)) {
    // The best step count is picked out by position: y 350, left of x 400. One shot gives the
    // digits 0, 0, 1.
    if (call.y == 350 && call.x < 400) bestRow.push_back(call);
  }
  EXPECT_EQ(bestRow, (std::vector<DrawCall>{DrawMain(num2, 302, 350, 0), DrawMain(num2, 319, 350, 0),
                                            DrawMain(num2, 336, 350, 1)}));
  EXPECT_EQ(f.display.calls.back(), Flip());
}

}  // namespace
}  // namespace orb::shell
