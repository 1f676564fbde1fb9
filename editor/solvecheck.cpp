/*
 * Grades a copy of a board on a worker thread and puts the outcome into words. The window's side
 * polls the atomic state count and finished flag while the worker fills result_, which may be read
 * only after the flag is set or Wait has returned. Verdict and MeasuresText then format that
 * result.
 */
#include "editor/solvecheck.h"

#include <system_error>

namespace orb::editor {

SolveCheck::SolveCheck(const Board& board, std::size_t maxStates) : board_(board) {
  // Captures this, so the object must stay in place until the worker ends; the deleted copy
  // operations and the joining destructor see to that.
  auto check = [this, maxStates] {
    solve::GradeOptions options;
    options.maxStates = maxStates;
    options.maxBytes = solve::DefaultMaxBytes();
    options.cancel = &cancel_;
    // Called during the search on the worker's thread, hence the atomic counter.
    options.progress = [this](std::size_t states) { states_ = states; };
    result_ = solve::Grade(board_, options);
    states_ = result_.solution.states;
    // Must stay the last write: whoever sees finished_ true may read result_ without a lock.
    finished_ = true;
  };
  try {
    // Started in the constructor's body, when every member the worker uses has been built.
    worker_ = std::thread(check);
  } catch (const std::system_error&) {
    check();  // the system makes no thread (a memory limit): checked here, the window waits
  }
}

SolveCheck::~SolveCheck() {
  // Cancelling first keeps the join from waiting for a full search.
  Cancel();
  if (worker_.joinable()) worker_.join();
}

const solve::Solution& SolveCheck::Wait() {
  // After the first join, or when the check ran without a thread, the worker is not joinable and
  // the result is returned at once.
  if (worker_.joinable()) worker_.join();
  return result_.solution;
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

std::string MeasuresText(const solve::Difficulty& d) {
  if (d.solution.status != solve::Status::Solved) return {};
  // The shot allowance for random play grows with the length of the shortest win.
  const std::size_t randomShots = solve::kRandomShotsPerFewest * d.solution.shots.size();
  std::string text = "Grade " + std::to_string(d.grade) + " of 10\n";
  text += std::to_string(d.shortestFirstShots) + (d.shortestFirstShots == 1 ? " first shot begins" : " first shots begin") +
          " a shortest win\n";
  // Without an exact count the number of positions is a lower bound, and the line below names the
  // sample behind the share of dead ends.
  text += (d.exact ? "" : "more than ") + std::to_string(d.positions) + " positions, " +
          solve::PercentText(d.deadEndShare) + " of them dead ends";
  if (!d.exact) text += " (estimated from a sample of " + std::to_string(d.sampled) + ")";
  text += "\nRandom play wins " + solve::PercentText(d.randomWinShare) + " of games within " +
          std::to_string(randomShots) + " shots";
  return text;
}

}  // namespace orb::editor
