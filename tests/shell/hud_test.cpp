// The heads-up display's number fields, the play clock's tick and the win panel.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/shell/frame.h"
#include "game/shell/hud.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

// One number and the picture patterns expected for it, a digit per entry from left to right.
struct FieldCase {
  int value;
  std::vector<int> patterns;
};

// Values that are too long keep their leading digits: 1234 shows 1, 2, 3, not 2, 3, 4. Short ones
// are padded, so 7 shows 0, 0, 7.
TEST(HudTest, ThreeDigitFieldShowsLeadingZerosAndCutsLongValues) {
  for (const FieldCase& c : std::vector<FieldCase>{
           {0, {0, 0, 0}}, {7, {0, 0, 7}}, {42, {0, 4, 2}}, {99, {0, 9, 9}}, {105, {1, 0, 5}},
           {1234, {1, 2, 3}}}) {
    ShellFixture f;
    DrawThreeDigits(f.shell, 5, c.value, {6, 24, 42}, 31);
    EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(5, 6, 31, c.patterns[0]),
                                                     DrawMain(5, 24, 31, c.patterns[1]),
                                                     DrawMain(5, 42, 31, c.patterns[2])}))
        << "value " << c.value;
  }
}

// Here too the leading digits stay, so 100 shows 1, 0 and looks the same as 10.
TEST(HudTest, TwoDigitFieldShowsLeadingZeroAndCutsLongValues) {
  for (const FieldCase& c :
       std::vector<FieldCase>{{5, {0, 5}}, {10, {1, 0}}, {59, {5, 9}}, {100, {1, 0}}, {123, {1, 2}}}) {
    ShellFixture f;
    DrawTwoDigits(f.shell, 5, c.value, {737, 747}, 38);
    EXPECT_EQ(f.display.calls, (std::vector<DrawCall>{DrawMain(5, 737, 38, c.patterns[0]),
                                                     DrawMain(5, 747, 38, c.patterns[1])}))
        << "value " << c.value;
  }
}

TEST(HudTest, CornerPiecesAndCountersOfAPlayingFrame) {
  ShellFixture f;
  // Level 42 and 7 steps share no digit but the padding zero, so swapping the two fields would
  // fail. Both use the same x positions and differ only in y, 31 for the level and 561 for the
  // steps.
  f.game.levelNumber = 42;
  f.game.play.steps = 7;
  DrawHudFrame(f.game, f.shell);
  DrawSteps(f.game, f.shell);
  DrawLevelNumber(f.game, f.shell);
  const int num2 = f.Item("num2");
  EXPECT_EQ(f.display.calls,
            (std::vector<DrawCall>{DrawMain(f.Item("lpad"), 0, 0), DrawMain(f.Item("tpad"), 728, 0),
                                   DrawMain(f.Item("steps"), 0, 531), DrawMain(f.Item("menu"), 728, 531),
                                   DrawMain(num2, 6, 561, 0), DrawMain(num2, 24, 561, 0),
                                   DrawMain(num2, 42, 561, 7), DrawMain(num2, 6, 31, 0),
                                   DrawMain(num2, 24, 31, 4), DrawMain(num2, 42, 31, 2)}));
}

// The check for a drawable display is made inside DrawHudFrame itself, since no frame loop runs
// here.
TEST(HudTest, CornerPiecesNeedADrawableDisplay) {
  ShellFixture f;
  f.display.canDraw = false;
  DrawHudFrame(f.game, f.shell);
  EXPECT_TRUE(f.display.calls.empty());
}

TEST(HudTest, ClockShowsMinutesAndSecondsOfTheLastTick) {
  struct Case {
    int seconds;
    std::vector<int> minutes, secondsDigits;
  };
  for (const Case& c : std::vector<Case>{{59, {0, 0}, {5, 9}},
                                         {60, {0, 1}, {0, 0}},
                                         {605, {1, 0}, {0, 5}},
                                         {6000, {1, 0}, {0, 0}}}) {
    ShellFixture f;
    // The count starts one second short because the tick adds it and then works out the minutes
    // and seconds that are drawn. For 605 that gives 10 and 5; for 6000 it gives 100 minutes,
    // which the two-digit field cuts to 1, 0.
    f.game.elapsedSeconds = c.seconds - 1;
    OnClockTick(f.game);
    EXPECT_EQ(f.game.elapsedSeconds, c.seconds);
    DrawClock(f.game, f.shell);
    const int timer = f.Item("timer");
    // The separator, pattern 10, is drawn first, then the seconds, then the minutes. Other tests
    // that index into these calls rely on this order.
    EXPECT_EQ(f.display.calls,
              (std::vector<DrawCall>{DrawMain(timer, 757, 38, 10), DrawMain(timer, 768, 38, c.secondsDigits[0]),
                                     DrawMain(timer, 778, 38, c.secondsDigits[1]),
                                     DrawMain(timer, 737, 38, c.minutes[0]), DrawMain(timer, 747, 38, c.minutes[1])}))
        << c.seconds << " seconds";
  }
}

TEST(HudTest, TickWhileABallTravelsIsNotCounted) {
  ShellFixture f;
  f.game.elapsedSeconds = 61;
  f.game.clockMinutes = 1;
  f.game.clockSeconds = 1;
  f.game.play.ballMoving = true;
  // A tick during travel is dropped and not made up later: the next one goes from 61 to 62, shown
  // as 1 minute and 2 seconds.
  OnClockTick(f.game);
  EXPECT_EQ(f.game.elapsedSeconds, 61);
  f.game.play.ballMoving = false;
  OnClockTick(f.game);
  EXPECT_EQ(f.game.elapsedSeconds, 62);
  EXPECT_EQ(f.game.clockMinutes, 1);
  EXPECT_EQ(f.game.clockSeconds, 2);
}

TEST(HudTest, ClockStopsAtTheLargestCountASaveCanBring) {
  ShellFixture f;
  // The first tick reaches INT32_MAX and the second must leave it there, since adding one more
  // would be signed overflow, which is undefined. The digits end at 35791394 minutes and 7
  // seconds.
  f.game.elapsedSeconds = INT32_MAX - 1;
  OnClockTick(f.game);
  OnClockTick(f.game);
  EXPECT_EQ(f.game.elapsedSeconds, INT32_MAX);
  EXPECT_EQ(f.game.clockMinutes, INT32_MAX / 60);
  EXPECT_EQ(f.game.clockSeconds, INT32_MAX % 60);
}

TEST(HudTest, DisplayedDigitsFollowTheClockOnlyAtTicks) {
  ShellFixture f;
  f.game.clockMinutes = 3;
  f.game.clockSeconds = 4;
  f.game.elapsedSeconds = 0;  // reset, as when leaving a level
  // Drawing uses clockMinutes and clockSeconds, not elapsedSeconds, so 03 still shows after the
  // count is reset. Calls 3 and 4 are the minute digits, after the separator and the two seconds
  // digits.
  DrawClock(f.game, f.shell);
  EXPECT_EQ(f.display.calls[3], DrawMain(f.Item("timer"), 737, 38, 0));
  EXPECT_EQ(f.display.calls[4], DrawMain(f.Item("timer"), 747, 38, 3));
}

TEST(HudTest, WinPanelStopsTheClockOnEveryFrameAndFreezesTheTime) {
  ShellFixture f;
  f.game.levelNumber = 105;
  f.game.play.steps = 12;
  f.game.elapsedSeconds = 605;
  f.game.clockMinutes = 10;
  f.game.clockSeconds = 5;
  // The cursor and the clock start in the opposite state from the one expected, so the checks
  // prove that UpdatePlaying changed both.
  f.game.play.cursorKind = rules::Cursor::Go;
  f.timers.playClock = true;
  f.game.screenState = Screen::Playing;
  f.game.play.levelWon = true;
  UpdatePlaying(f.game, f.shell);
  EXPECT_FALSE(f.timers.playClock);
  EXPECT_EQ(f.game.play.cursorKind, rules::Cursor::Plain);
  // Drawing is a separate step from the update that stops the clock. The panel shows level 105,
  // then the time with seconds before minutes, then 12 steps padded to 0, 1, 2.
  DrawWinPanel(f.game, f.shell);
  const int num2 = f.Item("num2");
  EXPECT_EQ(f.display.calls,
            (std::vector<DrawCall>{
                DrawMain(f.Item("win"), 208, 167), DrawMain(num2, 490, 232, 1), DrawMain(num2, 507, 232, 0),
                DrawMain(num2, 524, 232, 5), DrawMain(f.Item("timer"), 495, 278, 10),
                DrawMain(num2, 507, 273, 0), DrawMain(num2, 524, 273, 5), DrawMain(num2, 456, 273, 1),
                DrawMain(num2, 473, 273, 0), DrawMain(num2, 490, 314, 0), DrawMain(num2, 507, 314, 1),
                DrawMain(num2, 524, 314, 2)}));
  f.timers.playClock = true;  // a start between frames is undone by the next frame
  UpdatePlaying(f.game, f.shell);
  EXPECT_FALSE(f.timers.playClock);
}

}  // namespace
}  // namespace orb::shell
