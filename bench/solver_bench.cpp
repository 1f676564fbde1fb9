// Solving the shipped level pack, as `orbsolve --check` does (the pack must be built): time,
// states per second and heap bytes per state.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "board/levelfile.h"
#include "solver/solver.h"

// Heap bytes in use and their peak, counted by malloc's own sizes.
namespace {
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;
}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  heapInUse += malloc_usable_size(block);
  heapPeak = std::max(heapPeak, heapInUse);
  return block;
}
// GCC takes the replaced operator new's blocks for its own and warns at the free below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  heapInUse -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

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

const std::vector<orb::Board>& Pack() {
  static const std::vector<orb::Board> pack = LoadPack();
  return pack;
}

struct Outcome {
  std::size_t states;
  std::size_t shots;
  bool solved;
  std::size_t peakBytes;  // heap the search took at its peak
};

template <typename Solve>
Outcome Measure(Solve solve, const orb::Board& board) {
  const std::size_t before = heapInUse;
  heapPeak = heapInUse;
  const auto solution = solve(board);
  return {solution.states, solution.shots.size(), solution.shots.size() > 0, heapPeak - before};
}

// Counters of a solver over the whole pack: states, states per second, heap bytes per state.
template <typename Solve>
void SolveWholePack(benchmark::State& state, Solve solve) {
  std::size_t states = 0;
  std::size_t peakBytes = 0;
  for (const orb::Board& board : Pack()) {
    const Outcome outcome = Measure(solve, board);
    states += outcome.states;
    peakBytes += outcome.peakBytes;
  }
  for (auto _ : state) {
    for (const orb::Board& board : Pack()) benchmark::DoNotOptimize(solve(board));
  }
  state.counters["levels"] = double(Pack().size());
  state.counters["states"] = double(states);
  state.counters["states_per_second"] =
      benchmark::Counter(double(states) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes_per_state"] = double(peakBytes) / double(states);
}

// The level that takes the solver most states.
template <typename Solve>
void SolveHardestLevel(benchmark::State& state, Solve solve) {
  std::size_t hardest = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < Pack().size(); ++i) {
    const std::size_t states = solve(Pack()[i]).states;
    if (states > most) most = states, hardest = i;
  }
  const Outcome outcome = Measure(solve, Pack().at(hardest));
  for (auto _ : state) benchmark::DoNotOptimize(solve(Pack()[hardest]));
  state.counters["level"] = double(hardest + 1);
  state.counters["states"] = double(most);
  state.counters["bytes_per_state"] = double(outcome.peakBytes) / double(most);
}

const auto kToday = [](const orb::Board& board) { return orb::solve::Solve(board); };

BENCHMARK_CAPTURE(SolveWholePack, today, kToday)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveHardestLevel, today, kToday)->Unit(benchmark::kMillisecond);


}  // namespace
