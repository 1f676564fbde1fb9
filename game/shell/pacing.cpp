/*
 * Turns clock readings into whole frames due and whole seconds passed, carrying any remainder over
 * to the next call. Both counters work in integers, so no rounding error builds up. Asking how
 * long to wait changes neither counter; only taking the frames or ticks that are due moves them
 * on.
 */
#include "game/shell/pacing.h"

#include <algorithm>

namespace orb::shell {

namespace {
constexpr std::uint64_t kMicrosPerSecond = 1'000'000;
constexpr std::uint64_t kMillisPerTick = 1000;
}  // namespace

FramePacer::FramePacer(int framesPerSecond, int maxFramesPerStep)
    : framesPerSecond_(static_cast<std::uint64_t>(framesPerSecond)),
      maxBacklog_(static_cast<std::uint64_t>(maxFramesPerStep) * kMicrosPerSecond) {}

int FramePacer::FramesDue(std::uint64_t nowMicros) {
  if (!started_) {
    Restart(nowMicros);
    return 1;
  }
  const std::uint64_t elapsed = nowMicros > last_ ? nowMicros - last_ : 0;
  last_ = nowMicros;
  // Time is scaled by the rate, so a frame costs exactly 1,000,000 units: at 60 frames a second,
  // 16,667 microseconds give 1,000,020, one frame with 20 left over.
  accumulated_ = std::min(accumulated_ + elapsed * framesPerSecond_, maxBacklog_);
  const std::uint64_t frames = accumulated_ / kMicrosPerSecond;
  accumulated_ -= frames * kMicrosPerSecond;
  return static_cast<int>(frames);
}

void FramePacer::Restart(std::uint64_t nowMicros) {
  started_ = true;
  last_ = nowMicros;
  accumulated_ = 0;
}

std::uint64_t FramePacer::MicrosUntilNextFrame(std::uint64_t nowMicros) const {
  const std::uint64_t elapsed = nowMicros > last_ ? nowMicros - last_ : 0;
  const std::uint64_t pending = accumulated_ + elapsed * framesPerSecond_;
  if (pending >= kMicrosPerSecond) return 0;
  // Rounded up, so that a caller who waits this long finds the frame due and not just short of it.
  return (kMicrosPerSecond - pending + framesPerSecond_ - 1) / framesPerSecond_;
}

LoopTimers::LoopTimers(std::function<std::uint64_t()> nowMillis) : now_(std::move(nowMillis)) {}

void LoopTimers::SetPlayClock(bool enabled) {
  if (enabled && !playClock_) nextTick_ = now_() + kMillisPerTick;
  playClock_ = enabled;
}

int LoopTimers::ClockTicksDue() {
  if (!playClock_) return 0;
  const std::uint64_t now = now_();
  if (now < nextTick_) return 0;
  // With nextTick_ at 5000 and now at 7300 this gives 3 ticks and moves nextTick_ to 8000, keeping
  // the beat.
  const std::uint64_t ticks = (now - nextTick_) / kMillisPerTick + 1;
  nextTick_ += ticks * kMillisPerTick;
  return static_cast<int>(ticks);
}

std::int64_t LoopTimers::MillisUntilNextTick() const {
  if (!playClock_) return -1;
  const std::uint64_t now = now_();
  return now >= nextTick_ ? 0 : static_cast<std::int64_t>(nextTick_ - now);
}

}  // namespace orb::shell
