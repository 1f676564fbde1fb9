// The shot as the solver asks for it: each benchmark iteration is one call.
#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>
#include <vector>

#include "rules/rules.h"

namespace {

using orb::rules::PlayState;

// A 15 x 15 level: walls of land, eight balls of four colours and their object balls.
orb::Board MakeLevel() {
  // Indexed as kRows[row][col]. A small letter is a ball, the same letter in capitals an object
  // ball of that colour, '#' is land and '.' leaves the cell as the reset made it, empty.
  static constexpr std::string_view kRows[] = {
      "###############", "#a....#......B#", "#.....#..c....#", "#..b..........#",
      "#.........##..#", "#....A.....d..#", "###..........##", "#.....#.......#",
      "#..c..#...a...#", "#.....#.......#", "#..........b..#", "#.C...##......#",
      "#........d..D.#", "#.....B.......#", "###############",
  };
  orb::Board board;
  board.boardWidth = board.boardHeight = 15;
  // Must come after the sizes and before any Cell call, because it allocates the cells.
  orb::ResetBoard(board, orb::ViewForm::Game);
  for (int row = 0; row < 15; ++row) {
    for (int col = 0; col < 15; ++col) {
      const char code = kRows[row][col];
      orb::tcell& cell = board.Cell(row, col);
      if (code == '#') cell.SetKind(orb::kind::kLand);
      if (code >= 'a' && code <= 'p') cell.SetKind(orb::kind::kBall);
      if (code >= 'A' && code <= 'P') cell.SetKind(orb::kind::kObjectBall);
      // Setting bit 0x20 turns a capital into its small letter, so 'B' and 'b' both give image 1
      // and a ball matches its object ball.
      if (code != '.') cell.image = (code | 0x20) - 'a';
    }
  }
  return board;
}

// One call's arguments: the ball's cell and the direction to shoot it.
struct Shot {
  int row, col;
  orb::rules::Mark direction;
};

// Every ball with every direction, split by whether the game offers the shot.
std::pair<std::vector<Shot>, std::vector<Shot>> AllShots(const orb::Board& board) {
  std::vector<Shot> offered, refused;
  // boardWidth counts rows and boardHeight columns, hence the pairing here.
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (!board.Cell(row, col).KindIs(orb::kind::kBall)) continue;
      for (const orb::rules::Mark direction : orb::rules::kShotMarks) {
        const Shot shot{row, col, direction};
        (orb::rules::ShotResult(board, row, col, direction) ? offered : refused).push_back(shot);
      }
    }
  }
  return {offered, refused};
}

// Both lists are made before timing starts. The loop then cycles through one of them, so the
// reported time is an average over that list's shots and not the cost of a single one.
void RunShotResult(benchmark::State& state, bool wantOffered) {
  const orb::Board board = MakeLevel();
  const auto [offered, refused] = AllShots(board);
  const std::vector<Shot>& shots = wantOffered ? offered : refused;
  std::size_t next = 0;
  for (auto _ : state) {
    // The remainder needs a list with at least one shot; an empty one would divide by zero.
    const Shot& shot = shots[next++ % shots.size()];
    benchmark::DoNotOptimize(orb::rules::ShotResult(board, shot.row, shot.col, shot.direction));
  }
  state.counters["shots"] = static_cast<double>(shots.size());
}

void BM_ShotResultOffered(benchmark::State& state) { RunShotResult(state, true); }
void BM_ShotResultRefused(benchmark::State& state) { RunShotResult(state, false); }

// The solver's allocation-free form: copy the node's cells into a scratch state, play the shot.
void BM_PlayShotOnScratch(benchmark::State& state) {
  const orb::Board board = MakeLevel();
  // Takes the offered shots alone, the first of the pair.
  const std::vector<Shot> shots = AllShots(board).first;
  PlayState scratch;
  // Copies the sizes and diamonds once; the loop then restores nothing but the cells.
  scratch.board = board;
  std::size_t next = 0;
  for (auto _ : state) {
    const Shot& shot = shots[next++ % shots.size()];
    // Assigning a vector of the same size reuses the storage scratch already has, so the copy
    // allocates nothing. Without it, each shot would start from the board the previous one left.
    scratch.board.cells = board.cells;
    orb::rules::ForgetShot(scratch);
    benchmark::DoNotOptimize(orb::rules::PlayShot(scratch, shot.row, shot.col, shot.direction));
  }
}

BENCHMARK(BM_ShotResultOffered);
BENCHMARK(BM_ShotResultRefused);
BENCHMARK(BM_PlayShotOnScratch);

}  // namespace
