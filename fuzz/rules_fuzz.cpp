// Loads a fuzzed level and plays it as the game does: clicks on fuzzed cells select balls and
// fire marks, each shot runs frame by frame to its end, and some shots are taken back. After
// every action no ball is lost or made except by a capture, targets stay targets, a shot ends
// in bounded frames, and taking a shot back restores the board before it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "board/levelfile.h"
#include "rules/rules.h"

namespace {

using namespace orb;

struct CountingHost : rules::RulesHost {
  int captures = 0;
  void PlayCue(rules::Cue cue) override { captures += cue == rules::Cue::GoObject; }
  void StartPlayClock() override {}
};

struct Counts {
  int balls = 0;
  int targets = 0;
};

Counts Count(const Board& board) {
  Counts counts;
  for (const tcell& cell : board.cells) {
    counts.balls += cell.KindIs(kind::kBall);
    counts.targets += cell.KindIs(kind::kObjectBall);
  }
  return counts;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// More frames than the longest shot on a 99 x 99 board takes, rests included.
constexpr int kMaxShotFrames = 200000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string level = input.ConsumeRandomLengthString(200000);
  rules::PlayState play;
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(level.data()), level.size());
  if (ReadLevelBytes(bytes, play.board, ViewForm::Game).status != LevelReadStatus::Loaded) return 0;
  play.ballStepFrames = input.ConsumeIntegralInRange(1, 10);
  const int rows = play.board.boardWidth;
  const int cols = play.board.boardHeight;

  CountingHost host;
  for (int action = 0; action < 64 && input.remaining_bytes() > 0; ++action) {
    const Counts before = Count(play.board);
    const int capturesBefore = host.captures;
    const std::size_t shotsBefore = play.history.size();

    if (input.ConsumeIntegralInRange(0, 7) == 0) {
      if (rules::UndoShot(play)) {
        Check(play.history.size() == shotsBefore - 1);
        continue;
      }
    }
    // Rows and columns a little past the board too, as a pointer off its edge gives.
    play.pointedRow = input.ConsumeIntegralInRange(-1, rows);
    play.pointedCol = input.ConsumeIntegralInRange(-1, cols);
    rules::ClickBoard(play, host);
    for (int frame = 0; play.ballMoving; ++frame) {
      Check(frame < kMaxShotFrames);
      rules::StepShot(play, host);
    }

    const Counts after = Count(play.board);
    const int captures = host.captures - capturesBefore;
    Check(play.board.boardWidth == rows && play.board.boardHeight == cols);
    // A ball leaves the board only into a target, with the capture's cue.
    Check(after.balls <= before.balls && before.balls - after.balls <= captures);
    Check(after.targets == before.targets);
    if (play.history.size() > shotsBefore && !play.levelWon && input.ConsumeBool()) {
      // The shot just played is taken back to the board it started from (a won level keeps
      // its winning shot).
      const std::vector<std::uint8_t> started = EncodeLevel(play.history.back().board);
      Check(rules::UndoShot(play));
      Check(EncodeLevel(play.board) == started);
    }
  }
  return 0;
}
