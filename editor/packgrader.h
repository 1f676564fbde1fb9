// Grading every level of a folder in the background: a few worker threads take the levels in
// order, each read and graded on its own; the window collects what has finished.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "solver/grade.h"

namespace orb::editor {

struct PackEntry {
  std::filesystem::path file;
  int rows = 0;
  int cols = 0;
  int balls = 0;
  std::string error;  // why the file is not a usable level; empty when it is
  solve::Difficulty difficulty;
};

class PackGrader {
 public:
  PackGrader(std::vector<std::filesystem::path> files, unsigned threads);
  // Cancels what still runs and waits for the threads.
  ~PackGrader();
  PackGrader(const PackGrader&) = delete;
  PackGrader& operator=(const PackGrader&) = delete;

  std::size_t Count() const { return entries_.size(); }
  // The numbers of the entries finished since the last call.
  std::vector<std::size_t> TakeFinished();
  // An entry; only once TakeFinished has named it.
  const PackEntry& Entry(std::size_t index) const { return entries_[index]; }
  bool Done() const { return done_ == entries_.size(); }
  // Waits for every entry.
  void Wait();

 private:
  void Work();

  std::vector<PackEntry> entries_;
  unsigned threads_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::vector<std::size_t> finished_;
  std::vector<std::jthread> workers_;
};

}  // namespace orb::editor
