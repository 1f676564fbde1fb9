// Solving the shipped level pack, as `orbsolve --check` does (the pack must be built).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "board/levelfile.h"
#include "solver/solver.h"

namespace {

std::vector<orb::Board> LoadPack() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORB_DIST_DIR) / "level")) {
    if (entry.path().extension() == ".lvz") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<orb::Board> boards;
  for (const auto& file : files) {
    orb::Board board;
    if (orb::ReadLevelFile(file, board, orb::ViewForm::Game).status == orb::LevelReadStatus::Loaded) {
      boards.push_back(std::move(board));
    }
  }
  return boards;
}

void BM_SolveWholePack(benchmark::State& state) {
  const std::vector<orb::Board> pack = LoadPack();
  std::size_t states = 0;
  for (auto _ : state) {
    states = 0;
    for (const orb::Board& board : pack) states += orb::solve::Solve(board).states;
    benchmark::DoNotOptimize(states);
  }
  state.counters["levels"] = double(pack.size());
  state.counters["states"] = double(states);
  state.counters["states_per_second"] =
      benchmark::Counter(double(states) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveWholePack)->Unit(benchmark::kMillisecond);

// The level that takes the solver longest.
void BM_SolveHardestLevel(benchmark::State& state) {
  const std::vector<orb::Board> pack = LoadPack();
  std::size_t hardest = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < pack.size(); ++i) {
    const std::size_t states = orb::solve::Solve(pack[i]).states;
    if (states > most) most = states, hardest = i;
  }
  for (auto _ : state) benchmark::DoNotOptimize(orb::solve::Solve(pack.at(hardest)));
  state.counters["level"] = double(hardest + 1);
  state.counters["states"] = double(most);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
