#include "editor/packgrader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "board/levelfile.h"
#include "editor/solvecheck.h"

namespace orb::editor {
namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  return text;
}

}  // namespace

std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (Lowered(it->path().extension().string()) == ".lvz" && it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return Lowered(a.filename().string()) < Lowered(b.filename().string());
  });
  return files;
}

PackGrader::PackGrader(std::vector<std::filesystem::path> files, unsigned threads) : threads_(std::max(threads, 1u)) {
  for (auto& file : files) entries_.push_back({std::move(file), 0, 0, 0, {}, {}});
  for (unsigned t = 0; t < threads_; ++t) workers_.emplace_back([this] { Work(); });
}

PackGrader::~PackGrader() {
  cancel_ = true;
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
