/*
 * Worker threads share one fixed vector of entries: each claims the next index from an atomic
 * counter, reads and grades that level, then queues the index under the mutex for TakeFinished. An
 * entry is filled without a lock because a single worker owns it until that push. The vector must
 * be complete before the first thread starts, and must not be resized afterwards.
 */
#include "editor/packgrader.h"

#include <algorithm>
#include <utility>

#include "board/levelfile.h"
#include "editor/solvecheck.h"

namespace orb::editor {

PackGrader::PackGrader(std::vector<std::filesystem::path> files, unsigned threads) : threads_(std::max(threads, 1u)) {
  for (auto& file : files) entries_.push_back({std::move(file), 0, 0, 0, {}, {}});
  for (unsigned t = 0; t < threads_; ++t) workers_.emplace_back([this] { Work(); });
}

PackGrader::~PackGrader() {
  cancel_ = true;
  // Destroying the jthreads joins them; the flag, set first, keeps them from claiming further
  // levels.
  workers_.clear();
}

void PackGrader::Wait() { workers_.clear(); }

void PackGrader::Work() {
  solve::GradeOptions options;
  options.maxStates = kCheckStateLimit;
  options.maxBytes = solve::DefaultMaxBytes(threads_);
  options.cancel = &cancel_;
  for (std::size_t i; (i = next_++) < entries_.size() && !cancel_;) {
    PackEntry& entry = entries_[i];
    Board board;
    const LevelReadResult read = ReadLevelFile(entry.file, board, ViewForm::Editor);
    if (read.status != LevelReadStatus::Loaded) {
      entry.error = read.detail.empty() ? "cannot be read" : read.detail;
    } else {
      entry.rows = board.boardWidth;
      entry.cols = board.boardHeight;
      entry.balls = int(std::count_if(board.cells.begin(), board.cells.end(),
                                      [](const tcell& cell) { return cell.KindIs(kind::kBall); }));
      entry.difficulty = solve::Grade(board, options);
    }
    const std::lock_guard lock(mutex_);
    finished_.push_back(i);
    ++done_;
  }
}

std::vector<std::size_t> PackGrader::TakeFinished() {
  const std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

}  // namespace orb::editor
