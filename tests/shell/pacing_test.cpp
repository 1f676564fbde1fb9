// Fixed-rate frames and the play clock, on injected time.
#include <gtest/gtest.h>

#include "game/shell/pacing.h"

namespace orb::shell {
namespace {

// Frames run over `seconds` when the loop wakes every `periodMicros`.
int FramesOver(int seconds, std::uint64_t periodMicros) {
  FramePacer pacer;
  int frames = 0;
  for (std::uint64_t now = 0; now <= static_cast<std::uint64_t>(seconds) * 1'000'000; now += periodMicros) {
    frames += pacer.FramesDue(now);
  }
  return frames;
}

TEST(FramePacerTest, SixtyFramesASecondWhateverTheLoopRate) {
  // Ten seconds hold 600 frames (the first call runs one at once) whether the loop wakes at a
  // 144 Hz vsync, at 60 Hz, on a slow machine at 30 Hz, or every millisecond.
  for (std::uint64_t period : {1'000'000u / 144, 1'000'000u / 60, 1'000'000u / 30, 1'000u}) {
    EXPECT_NEAR(FramesOver(10, period), 600, 1) << period;
  }
}

TEST(FramePacerTest, AStallNeverMakesTheGameRace) {
  FramePacer pacer;
  pacer.FramesDue(0);
  EXPECT_EQ(pacer.FramesDue(5'000'000), 3);  // five seconds away: only a few frames
  EXPECT_EQ(pacer.FramesDue(5'010'000), 0);
  EXPECT_EQ(pacer.FramesDue(5'016'667), 1);
  pacer.Restart(9'000'000);
  EXPECT_EQ(pacer.FramesDue(9'010'000), 0);
}

TEST(FramePacerTest, TellsHowLongToSleep) {
  FramePacer pacer;
  pacer.FramesDue(0);
  EXPECT_EQ(pacer.MicrosUntilNextFrame(0), 16'667u);
  EXPECT_EQ(pacer.MicrosUntilNextFrame(10'000), 6'667u);
  EXPECT_EQ(pacer.MicrosUntilNextFrame(20'000), 0u);
}

TEST(LoopTimersTest, StartedClockBeginsAFullNewSecond) {
  std::uint64_t now = 500;
  LoopTimers timers([&] { return now; });
  EXPECT_EQ(timers.MillisUntilNextTick(), -1);
  timers.SetPlayClock(true);
  now = 1499;
  EXPECT_EQ(timers.ClockTicksDue(), 0);
  EXPECT_EQ(timers.MillisUntilNextTick(), 1);
  now = 1500;
  EXPECT_EQ(timers.ClockTicksDue(), 1);
  now = 1900;
  timers.SetPlayClock(true);  // already running: the second under way goes on
  now = 2500;
  EXPECT_EQ(timers.ClockTicksDue(), 1);
  now = 6100;  // time away from the game counts
  EXPECT_EQ(timers.ClockTicksDue(), 3);
  timers.SetPlayClock(false);
  now = 9000;
  EXPECT_EQ(timers.ClockTicksDue(), 0);
  timers.SetPlayClock(true);
  now = 9999;
  EXPECT_EQ(timers.ClockTicksDue(), 0);
  now = 10000;
  EXPECT_EQ(timers.ClockTicksDue(), 1);
}

TEST(LoopTimersTest, FrameTimerIsASwitch) {
  LoopTimers timers([] { return std::uint64_t{0}; });
  EXPECT_FALSE(timers.FrameTimerEnabled());
  timers.SetFrameTimer(true);
  EXPECT_TRUE(timers.FrameTimerEnabled());
}

}  // namespace
}  // namespace orb::shell
