// Frame pacing and the two timers of the game, counted from an injected clock so that tests
// step time without waiting. Nothing here touches SDL.
#pragma once

#include <cstdint>
#include <functional>

#include "game/shell/platform.h"

namespace orb::shell {

// Whole frames at a fixed rate from elapsed time. A stall never makes the game race: at most
// `maxFramesPerStep` frames are due at once and the rest of the backlog is dropped.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60, int maxFramesPerStep = 3);
  // Frames due at `nowMicros`; the first call starts the count and runs one frame.
  int FramesDue(std::uint64_t nowMicros);
  // Forgets any backlog, e.g. when the window regains the focus.
  void Restart(std::uint64_t nowMicros);
  // Microseconds from `nowMicros` until the next frame is due (0 when one is due).
  std::uint64_t MicrosUntilNextFrame(std::uint64_t nowMicros) const;

 private:
  std::uint64_t framesPerSecond_;
  std::uint64_t maxBacklog_;  // in micros x frames per second
  bool started_ = false;
  std::uint64_t last_ = 0;
  std::uint64_t accumulated_ = 0;  // in micros x frames per second
};

// The frame timer's switch and the one-second play clock, on wall-clock milliseconds.
class LoopTimers : public shell::Timers {
 public:
  explicit LoopTimers(std::function<std::uint64_t()> nowMillis);
  void SetFrameTimer(bool enabled) override { frameTimer_ = enabled; }
  bool FrameTimerEnabled() const { return frameTimer_; }
  // Starting a stopped clock begins a full new second; starting a running one changes nothing.
  void SetPlayClock(bool enabled) override;
  bool PlayClockRunning() const override { return playClock_; }
  // The whole seconds that have passed since the last call while the clock ran.
  int ClockTicksDue();
  // Milliseconds until the next tick, or -1 while the clock is stopped.
  std::int64_t MillisUntilNextTick() const;

 private:
  std::function<std::uint64_t()> now_;
  bool frameTimer_ = false;
  bool playClock_ = false;
  std::uint64_t nextTick_ = 0;
};

}  // namespace orb::shell
