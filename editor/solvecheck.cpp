#include "editor/solvecheck.h"

namespace orb::editor {

SolveCheck::SolveCheck(const Board& board, std::size_t maxStates)
    : board_(board), worker_([this, maxStates] {
        solve::SolveOptions options;
        options.maxStates = maxStates;
        options.maxBytes = solve::DefaultMaxBytes();
        options.cancel = &cancel_;
        options.progress = [this](std::size_t states) { states_ = states; };
        result_ = solve::Solve(board_, options);
        states_ = result_.states;
        finished_ = true;
      }) {}

SolveCheck::~SolveCheck() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

const solve::Solution& SolveCheck::Wait() {
  if (worker_.joinable()) worker_.join();
  return result_;
}

std::string Verdict(const solve::Solution& solution) {
  switch (solution.status) {
    case solve::Status::Solved: {
      const std::size_t shots = solution.shots.size();
      return "can be won in " + std::to_string(shots) + (shots == 1 ? " shot" : " shots");
    }
    case solve::Status::Unsolvable: return "cannot be won";
    case solve::Status::Limit: return "gave up after " + std::to_string(solution.states) + " states";
    case solve::Status::Cancelled: return "check cancelled";
  }
  return {};
}

}  // namespace orb::editor
