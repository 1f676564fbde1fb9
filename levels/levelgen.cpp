// levelgen: proposes level candidates and keeps the one the solver rates best.
//
//   levelgen --seed S --size N --balls K --colours C --shots MIN MAX [--tries T]
//            [--max-states M] [--density PERCENT]
//   levelgen --restyle SOURCE --seed S   prints SOURCE with new pictures and colours
//   levelgen --open-front SOURCE         prints SOURCE without the walls nearest the viewer
//
// A candidate has a symmetric layout of land and obstacles, a patterned floor and K balls
// with a target of the same colour each, placed at random. The solver plays it; a candidate
// counts when its fewest shots lie in MIN..MAX, and among those the one with the most shots
// (then the most states explored) wins. Prints the level source, or exits 1 when no try fits.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "levels/levelsource.h"
#include "solver/solver.h"

namespace {

using orb::Board;
using orb::tcell;
using Random = std::mt19937;

// A look for a level: which land, obstacles and floors of the shipped pictures go together.
// Land: 0 grass, 1 stone, 2 sandstone, 3 brick wall, 4 ice, 5 crate. Obstacles: 0 crystal,
// 1 lantern, 2 mushrooms, 3 pinwheel, 4 fir tree. Floors: 0 grass, 1 cobbles, 2 sand, 3 planks,
// 4 glazed tiles, 5 moonstone.
struct Theme {
  int wall;          // land round the board
  int block;         // land inside
  int obstacles[2];
  int floors[3];
};
constexpr Theme kThemes[] = {
    {0, 1, {4, 2}, {0, 2, 3}},  // meadow
    {3, 5, {1, 3}, {1, 3, 2}},  // town
    {2, 1, {0, 3}, {2, 3, 1}},  // desert
    {4, 1, {4, 0}, {5, 4, 0}},  // winter
    {3, 2, {1, 0}, {4, 5, 1}},  // palace
    {1, 0, {2, 4}, {0, 1, 3}},  // ruins
};
constexpr int kBallColours = 16;
constexpr int kPatterns = 5;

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
  std::string restyle;      // a source to give new pictures instead of proposing a level
  std::string openFront;    // a source to open at the front instead of proposing a level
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

int FloorAt(int pattern, int n, int row, int col, const int items[3]) {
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

// Where land and obstacles stand: a wall round the board or an open edge with corner posts,
// and blocks inside mirrored by a symmetry. Pictures are chosen later by Restyle.
Board Layout(Random& random, int n, int densityPercent) {
  Board board;
  board.boardWidth = board.boardHeight = n;
  orb::ResetBoard(board, orb::ViewForm::Editor);

  const bool walled = Chance(random, 0.55);
  for (int i = 0; i < n; ++i) {
    for (auto [row, col] : {std::pair{0, i}, {n - 1, i}, {i, 0}, {i, n - 1}}) {
      const bool corner = (row == 0 || row == n - 1) && (col == 0 || col == n - 1);
      if (walled || corner) Put(board.Cell(row, col), orb::kind::kLand, 0);
    }
  }
  const int symmetry = Pick(random, 4);
  const int inner = walled ? 1 : 0;
  const double density = densityPercent / 100.0 * std::uniform_real_distribution<double>(0.6, 1.4)(random);
  for (int row = inner; row < n - inner; ++row) {
    for (int col = inner; col < n - inner; ++col) {
      if (!Chance(random, density)) continue;
      const std::string_view code = Chance(random, 0.35) ? orb::kind::kOther : orb::kind::kLand;
      for (auto [r, c] : Mirrors(symmetry, n, row, col)) {
        if (!board.Cell(r, c).IsBlocking()) Put(board.Cell(r, c), code, 0);
      }
    }
  }
  return board;
}

// Gives a level the pictures of a theme and a floor pattern, and its balls and targets new
// colours (the same for a ball and its targets). Only pictures change: the puzzle stays the same.
void Restyle(Random& random, Board& board) {
  const Theme& theme = kThemes[Pick(random, int(std::size(kThemes)))];
  const int pattern = Pick(random, kPatterns);
  std::vector<int> colours(kBallColours);
  for (int i = 0; i < kBallColours; ++i) colours[std::size_t(i)] = i;
  std::shuffle(colours.begin(), colours.end(), random);
  const int n = board.boardWidth;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      tcell& cell = board.Cell(row, col);
      const bool edge = row == 0 || col == 0 || row == n - 1 || col == n - 1;
      const int ring = std::min(std::min(row, n - 1 - row), std::min(col, n - 1 - col));
      cell.surface = FloorAt(pattern, n, row, col, theme.floors);
      if (cell.KindIs(orb::kind::kLand)) cell.image = edge ? theme.wall : theme.block;
      if (cell.KindIs(orb::kind::kOther)) cell.image = theme.obstacles[ring % 2];
      const bool coloured = cell.KindIs(orb::kind::kBall) || cell.KindIs(orb::kind::kObjectBall);
      if (coloured && cell.image >= 0 && cell.image < kBallColours) cell.image = colours[std::size_t(cell.image)];
    }
  }
}

// Land fills the last row and column, the walls nearest the viewer: they hide the pieces standing
// just behind them. The board's edge stops a ball on the last cell exactly as such a wall does,
// so the board without them is the same puzzle, open at the front. Boards are kept at 7 x 7 or
// more.
constexpr int kMinOpenedSize = 7;
bool OpenFront(Board& board) {
  const int n = board.boardWidth;
  if (n - 1 < kMinOpenedSize) return false;
  for (int i = 0; i < n; ++i) {
    if (!board.Cell(n - 1, i).KindIs(orb::kind::kLand) || !board.Cell(i, n - 1).KindIs(orb::kind::kLand)) return false;
  }
  Board opened;
  opened.boardWidth = opened.boardHeight = n - 1;
  orb::ResetBoard(opened, orb::ViewForm::Editor);
  for (int row = 0; row < n - 1; ++row) {
    for (int col = 0; col < n - 1; ++col) opened.Cell(row, col) = board.Cell(row, col);
  }
  board = std::move(opened);
  return true;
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
    else if (arg == "--restyle" && i + 1 < argc) options.restyle = argv[++i];
    else if (arg == "--open-front" && i + 1 < argc) options.openFront = argv[++i];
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

// Prints a source reworked by --restyle or --open-front, keeping its leading comment lines.
int ReworkSource(const Options& options) {
  const std::string& file = options.restyle.empty() ? options.openFront : options.restyle;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = orb::levels::ParseLevelSource(text.str());
  if (!in || !parsed) {
    std::cerr << file << ": " << (in ? parsed.error : "cannot read") << "\n";
    return 1;
  }
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line) && line.starts_with("#");) std::cout << line << "\n";
  if (!options.restyle.empty()) {
    Random random(options.seed);
    Restyle(random, parsed->board);
    std::cout << "# restyled: levelgen --restyle --seed " << options.seed << "\n";
  } else if (OpenFront(parsed->board)) {
    std::cout << "# opened at the front: levelgen --open-front\n";
  }
  std::cout << orb::levels::FormatLevelSource(*parsed);
  return 0;
}

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: levelgen --seed S --size N --balls K --colours C --shots MIN MAX "
                 "[--tries T] [--max-states M] [--density PERCENT]\n"
                 "       levelgen --restyle SOURCE --seed S\n"
                 "       levelgen --open-front SOURCE\n";
    return 2;
  }
  if (!options.restyle.empty() || !options.openFront.empty()) return ReworkSource(options);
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
  Restyle(random, best->board);
  OpenFront(best->board);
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
