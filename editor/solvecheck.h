// Checking a level: the solver and the difficulty grade on a copy of the board, on a worker
// thread, so the window stays responsive and the check can be cancelled.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "board/board.h"
#include "solver/grade.h"

namespace orb::editor {

// The states a check explores before it gives up: far more than the hardest shipped level needs.
inline constexpr std::size_t kCheckStateLimit = 5'000'000;

class SolveCheck {
 public:
  // Starts solving a copy of `board`; `maxStates` 0 searches until the memory bound.
  explicit SolveCheck(const Board& board, std::size_t maxStates = kCheckStateLimit);
  // Cancels a check still running and waits for its thread.
  ~SolveCheck();
  SolveCheck(const SolveCheck&) = delete;
  SolveCheck& operator=(const SolveCheck&) = delete;

  // Asks the search to stop; it ends soon with Status::Cancelled.
  void Cancel() { cancel_ = true; }
  bool Finished() const { return finished_; }
  // The states reached so far, as last reported by the search.
  std::size_t States() const { return states_; }
  // Waits for the search to end and gives its outcome.
  const solve::Solution& Wait();
  // The outcome; only once Finished().
  const solve::Solution& Result() const { return result_.solution; }
  // The difficulty measures with the outcome; only once Finished().
  const solve::Difficulty& Difficulty() const { return result_; }
  // The board being checked.
  const Board& Checked() const { return board_; }

 private:
  const Board board_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::size_t> states_{0};
  solve::Difficulty result_;
  std::thread worker_;
};

// The check's answer in words: "can be won in N shots", "cannot be won", "gave up after N states".
std::string Verdict(const solve::Solution& solution);

// The difficulty measures of a level that can be won in words, one line each; empty otherwise.
std::string MeasuresText(const solve::Difficulty& difficulty);

}  // namespace orb::editor
