// Grading the shipped level pack (it must be built), one level at a time on one core: the whole
// pack with the slowest level's time, and the slowest level side by side with solving it alone.
// Then the editor's pack view's work: the whole pack graded by its grader on every core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/levelfile.h"
#include "editor/packgrader.h"
#include "solver/grade.h"

namespace {

struct Level {
  std::string name;
  orb::Board board;
};

std::vector<Level> LoadPack() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORB_DIST_DIR) / "level")) {
    if (entry.path().extension() == ".lvz") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Level> levels;
  for (const auto& file : files) {
    Level level{file.stem().string(), {}};
    if (orb::ReadLevelFile(file, level.board, orb::ViewForm::Game).status == orb::LevelReadStatus::Loaded) {
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

const std::vector<Level>& Pack() {
  static const std::vector<Level> pack = LoadPack();
  return pack;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The level that took longest to grade in the last whole-pack run.
std::size_t slowest = 0;

void BM_GradeWholePack(benchmark::State& state) {
  if (Pack().empty()) {
    state.SkipWithError("no levels in " ORB_DIST_DIR "/level: build the pack first");
    return;
  }
  double slowestSeconds = 0;
  std::size_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (std::size_t i = 0; i < Pack().size(); ++i) {
      const auto begin = std::chrono::steady_clock::now();
      const orb::solve::Difficulty d = orb::solve::Grade(Pack()[i].board);
      const double seconds = Seconds(begin);
      if (d.grade == 0) state.SkipWithError(("not graded: " + Pack()[i].name).c_str());
      positions += d.positions;
      if (seconds > slowestSeconds) slowestSeconds = seconds, slowest = i;
    }
  }
  state.counters["levels"] = double(Pack().size());
  state.counters["positions"] = double(positions);
  state.counters["slowest_level"] = double(std::stoi(Pack()[slowest].name));
  state.counters["slowest_level_s"] = slowestSeconds;
}
BENCHMARK(BM_GradeWholePack)->Unit(benchmark::kSecond)->Iterations(1);

// Grading against solving alone, on the slowest level of the run above.
void BM_GradeSlowestLevel(benchmark::State& state) {
  if (Pack().empty()) return state.SkipWithError("no levels");
  for (auto _ : state) benchmark::DoNotOptimize(orb::solve::Grade(Pack()[slowest].board));
  state.SetLabel("level " + Pack()[slowest].name);
}
BENCHMARK(BM_GradeSlowestLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_SolveSlowestLevel(benchmark::State& state) {
  if (Pack().empty()) return state.SkipWithError("no levels");
  for (auto _ : state) benchmark::DoNotOptimize(orb::solve::Solve(Pack()[slowest].board));
  state.SetLabel("level " + Pack()[slowest].name);
}
BENCHMARK(BM_SolveSlowestLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

// What the pack view does with the shipped folder: every level read and graded on one thread per
// core; wall time.
void BM_PackViewFilled(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  for (const auto& level : Pack()) files.push_back(std::filesystem::path(ORB_DIST_DIR) / "level" / (level.name + ".lvz"));
  if (files.empty()) return state.SkipWithError("no levels");
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) {
    orb::editor::PackGrader grader(files, threads);
    grader.Wait();
  }
  state.counters["levels"] = double(files.size());
  state.counters["threads"] = threads;
}
BENCHMARK(BM_PackViewFilled)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
