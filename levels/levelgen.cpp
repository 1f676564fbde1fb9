// levelgen: proposes level candidates and keeps the one the solver rates best.
//
//   levelgen --seed S --size N --balls K --colours C --shots MIN MAX [--tries T]
//            [--max-states M] [--density PERCENT]
//
// A candidate has a symmetric layout of land and obstacles, a patterned floor and K balls
// with a target of the same colour each, placed at random. The solver plays it; a candidate
// counts when its fewest shots lie in MIN..MAX, and among those the one with the most shots
// (then the most states explored) wins. Prints the level source, or exits 1 when no try fits.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "levels/levelsource.h"
#include "tools/orbsolve/solver.h"

namespace {

using orb::Board;
using orb::tcell;
using Random = std::mt19937;

constexpr int kLandItems = 4;
constexpr int kObstacleItems = 4;
constexpr int kSurfaceItems = 4;

struct Options {
  unsigned seed = 1;
  int size = 9;
  int balls = 2;
  int colours = 2;
  int minShots = 3;
  int maxShots = 8;
  int tries = 400;
  std::size_t maxStates = 300000;
  int densityPercent = 10;  // share of inner cells seeded with a block (mirrored after)
};

int Pick(Random& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
bool Chance(Random& random, double p) { return std::bernoulli_distribution(p)(random); }

// The cells that a layout symmetry maps (row, col) onto, itself included.
std::vector<std::pair<int, int>> Mirrors(int symmetry, int n, int row, int col) {
  const int r = n - 1 - row;
  const int c = n - 1 - col;
  switch (symmetry) {
    case 0: return {{row, col}, {r, c}};                            // half turn
    case 1: return {{row, col}, {col, row}};                        // main diagonal
    case 2: return {{row, col}, {row, c}, {r, col}, {r, c}};        // both axes
    default: return {{row, col}, {col, r}, {r, c}, {c, row}};       // quarter turns
  }
}

int SurfaceAt(int pattern, int n, int row, int col, const int items[3]) {
  const int dr = std::abs(2 * row - (n - 1));
  const int dc = std::abs(2 * col - (n - 1));
  switch (pattern) {
    case 0: return items[(std::max(dr, dc) / 2) % 2];                  // square rings
    case 1: return items[((dr + dc) / 4) % 3];                         // diamond rings
    case 2: return items[(row + col) % 2];                             // checker
    case 3: return items[(row / 2 + col / 2) % 2];                     // large checker
    default: return items[std::min(dr, dc) <= 1 ? 2 : (row + col) % 2];  // cross on a checker
  }
}

void Put(tcell& cell, std::string_view code, int image) {
  cell.SetKind(code);
  cell.image = image;
}

Board Layout(Random& random, int n, int densityPercent) {
  Board board;
  board.boardWidth = board.boardHeight = n;
  orb::ResetBoard(board, orb::ViewForm::Editor);

  const int wallItem = Pick(random, kLandItems);
  const int blockItem = Pick(random, kLandItems);
  int surfaces[3];
  for (int& item : surfaces) item = Pick(random, kSurfaceItems);
  if (surfaces[1] == surfaces[0]) surfaces[1] = (surfaces[0] + 1) % kSurfaceItems;
  const int pattern = Pick(random, 5);
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) board.Cell(row, col).surface = SurfaceAt(pattern, n, row, col, surfaces);
  }

  // A wall round the board, or an open edge with corner posts.
  const bool walled = Chance(random, 0.55);
  for (int i = 0; i < n; ++i) {
    for (auto [row, col] : {std::pair{0, i}, {n - 1, i}, {i, 0}, {i, n - 1}}) {
      const bool corner = (row == 0 || row == n - 1) && (col == 0 || col == n - 1);
      if (walled || corner) Put(board.Cell(row, col), orb::kind::kLand, wallItem);
    }
  }

  // Symmetric blocks of land and obstacles inside.
  const int symmetry = Pick(random, 4);
  const int inner = walled ? 1 : 0;
  const double density = densityPercent / 100.0 * std::uniform_real_distribution<double>(0.6, 1.4)(random);
  for (int row = inner; row < n - inner; ++row) {
    for (int col = inner; col < n - inner; ++col) {
      if (!Chance(random, density)) continue;
      const bool obstacle = Chance(random, 0.35);
      const int item = obstacle ? Pick(random, kObstacleItems) : blockItem;
      for (auto [r, c] : Mirrors(symmetry, n, row, col)) {
        if (board.Cell(r, c).IsBlocking()) continue;
        Put(board.Cell(r, c), obstacle ? orb::kind::kOther : orb::kind::kLand, item);
      }
    }
  }
  return board;
}

std::vector<std::pair<int, int>> CellsWhere(const Board& board, bool (*test)(const Board&, int, int)) {
  std::vector<std::pair<int, int>> found;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (test(board, row, col)) found.emplace_back(row, col);
    }
  }
  return found;
}

bool IsFloor(const Board& board, int row, int col) { return !board.Cell(row, col).IsBlocking(); }

// Wall cells (not corners) that face the floor: a target there looks set into the wall.
bool IsWallNiche(const Board& board, int row, int col) {
  const int n = board.boardWidth;
  const bool edge = row == 0 || col == 0 || row == n - 1 || col == n - 1;
  const bool corner = (row == 0 || row == n - 1) && (col == 0 || col == n - 1);
  if (!edge || corner || !board.Cell(row, col).KindIs(orb::kind::kLand)) return false;
  const int r = row == 0 ? 1 : row == n - 1 ? n - 2 : row;
  const int c = col == 0 ? 1 : col == n - 1 ? n - 2 : col;
  return IsFloor(board, r, c);
}

bool PlacePieces(Random& random, Board& board, const Options& options) {
  auto floor = CellsWhere(board, IsFloor);
  auto niches = CellsWhere(board, IsWallNiche);
  std::shuffle(floor.begin(), floor.end(), random);
  std::shuffle(niches.begin(), niches.end(), random);
  for (int ball = 0; ball < options.balls; ++ball) {
    const int colour = ball % options.colours;
    auto& targetCells = !niches.empty() && Chance(random, 0.3) ? niches : floor;
    if (floor.size() < 2 || targetCells.empty()) return false;
    const auto [tr, tc] = targetCells.back();
    targetCells.pop_back();
    Put(board.Cell(tr, tc), orb::kind::kObjectBall, colour);
    const auto [br, bc] = floor.back();
    floor.pop_back();
    Put(board.Cell(br, bc), orb::kind::kBall, colour);
  }
  return true;
}

std::string LevelName(Random& random) {
  static const char* kFirst[] = {"Quiet", "Amber", "Hidden", "Silver", "Crooked", "Misty", "Lantern",
                                 "Copper", "Velvet", "Sunken", "Winding", "Frosted", "Painted",
                                 "Hollow", "Bright", "Twin", "Stone", "Moss", "Cinder", "Marble"};
  static const char* kSecond[] = {"Garden", "Courtyard", "Steps", "Terrace", "Maze", "Pond", "Bridge",
                                  "Market", "Harbour", "Orchard", "Cloister", "Square", "Crossing",
                                  "Gallery", "Meadow", "Tower", "Arcade", "Well", "Quarry", "Grove"};
  return std::string(kFirst[Pick(random, std::size(kFirst))]) + " " + kSecond[Pick(random, std::size(kSecond))];
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](int offset = 1) { return i + offset < argc ? std::atoi(argv[i + offset]) : -1; };
    if (arg == "--seed") options.seed = unsigned(value()), ++i;
    else if (arg == "--size") options.size = value(), ++i;
    else if (arg == "--balls") options.balls = value(), ++i;
    else if (arg == "--colours") options.colours = value(), ++i;
    else if (arg == "--density") options.densityPercent = value(), ++i;
    else if (arg == "--tries") options.tries = value(), ++i;
    else if (arg == "--max-states") options.maxStates = std::size_t(value()), ++i;
    else if (arg == "--shots") options.minShots = value(), options.maxShots = value(2), i += 2;
    else return false;
  }
  return options.size >= 5 && options.size <= orb::kMaxBoardSize && options.balls >= 1 &&
         options.colours >= 1 && options.colours <= 16 && options.minShots >= 1 &&
         options.maxShots >= options.minShots && options.tries >= 1 && options.densityPercent >= 0 &&
         options.densityPercent <= 50;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: levelgen --seed S --size N --balls K --colours C --shots MIN MAX "
                 "[--tries T] [--max-states M] [--density PERCENT]\n";
    return 2;
  }
  Random random(options.seed);
  std::optional<orb::levels::LevelSource> best;
  orb::solve::Solution bestSolution;
  int tally[3] = {0, 0, 0};  // solved, unsolvable, over the state limit
  int longest = 0;
  for (int attempt = 0; attempt < options.tries; ++attempt) {
    Board board = Layout(random, options.size, options.densityPercent);
    if (!PlacePieces(random, board, options)) continue;
    const orb::solve::Solution solution = orb::solve::Solve(board, options.maxStates);
    ++tally[int(solution.status)];
    if (solution.status != orb::solve::Status::Solved) continue;
    const int shots = int(solution.shots.size());
    longest = std::max(longest, shots);
    if (shots < options.minShots || shots > options.maxShots) continue;
    const bool better = !best || shots > int(bestSolution.shots.size()) ||
                        (shots == int(bestSolution.shots.size()) && solution.states > bestSolution.states);
    if (better) {
      best = orb::levels::LevelSource{"", std::move(board)};
      bestSolution = solution;
    }
  }
  std::cerr << "levelgen: " << tally[0] << " solved (longest " << longest << " shots), " << tally[1]
            << " unsolvable, " << tally[2] << " over the state limit\n";
  if (!best) {
    std::cerr << "levelgen: no candidate fits\n";
    return 1;
  }
  best->name = LevelName(random);
  std::cout << "# levelgen --seed " << options.seed << " --size " << options.size << " --balls "
            << options.balls << " --colours " << options.colours << " --shots "
            << options.minShots << " " << options.maxShots << " --tries " << options.tries
            << " --max-states " << options.maxStates << " --density " << options.densityPercent
            << "\n# fewest shots " << bestSolution.shots.size() << ", " << bestSolution.states
            << " states\n"
            << orb::levels::FormatLevelSource(*best);
  return 0;
}
