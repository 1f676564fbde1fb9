// The level generator: layouts, pieces, themes and names, and the search for the best candidate.
#include "levels/generator/generator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace orb::levels {
namespace {

// A look for a level: which land, obstacles and floors of the shipped pictures go together.
// Land: 0 grass, 1 stone, 2 sandstone, 3 brick wall, 4 ice, 5 crate. Obstacles: 0 crystal,
// 1 lantern, 2 mushrooms, 3 pinwheel, 4 fir tree. Floors: 0 grass, 1 cobbles, 2 sand, 3 planks,
// 4 glazed tiles, 5 moonstone.
struct Theme {
  // Restyle gives this picture to land in the outermost rows and columns, even on a board without
  // a full wall, where only corner posts or scattered blocks stand there.
  int wall;          // land round the board
  int block;         // land inside
  // Alternates by distance from the edge: the first on rings 0, 2, 4, the second on rings 1, 3, 5.
  int obstacles[2];
  // Order matters: three of FloorAt's patterns use only the first two, while the diamond rings and
  // the cross also use the third.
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
// Matches the upper limit of GenerateOptions::colours; Restyle shuffles exactly this many.
constexpr int kBallColours = 16;
// The number of cases in FloorAt, its default included. A new pattern needs both a case there and
// a higher count here.
constexpr int kPatterns = 5;
// The smallest size OpenFront may leave: an 8 x 8 board can become 7 x 7, but a 7 x 7 board stays
// as it is.
constexpr int kMinOpenedSize = 7;

// The distribution includes both bounds, hence count - 1. The count must be at least 1.
int Pick(Random& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
bool Chance(Random& random, double p) { return std::bernoulli_distribution(p)(random); }

// The cells that a layout symmetry maps (row, col) onto, itself included.
std::vector<std::pair<int, int>> Mirrors(int symmetry, int n, int row, int col) {
  // With n = 9, the cell (1, 2) has r = 7 and c = 6, so quarter turns give (1, 2), (2, 7), (7, 6)
  // and (6, 1). Cells on an axis or at the centre come out more than once, which callers must
  // tolerate.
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
  // Twice the distance from the middle, which keeps it whole for even sizes: with n = 9 row 4
  // gives 0, with n = 8 rows 3 and 4 both give 1.
  const int dr = std::abs(2 * row - (n - 1));
  const int dc = std::abs(2 * col - (n - 1));
  switch (pattern) {
    case 0: return items[(std::max(dr, dc) / 2) % 2];                  // square rings
    case 1: return items[((dr + dc) / 4) % 3];                         // diamond rings
    case 2: return items[(row + col) % 2];                             // checker
    case 3: return items[(row / 2 + col / 2) % 2];                     // large checker
    // The limit of 1 makes the cross one cell wide on odd boards and two cells wide on even ones.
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
    // Walks all four edges at once. Corners are visited twice, which does no harm as the same
    // piece is put there again.
    for (auto [row, col] : {std::pair{0, i}, {n - 1, i}, {i, 0}, {i, n - 1}}) {
      const bool corner = (row == 0 || row == n - 1) && (col == 0 || col == n - 1);
      if (walled || corner) Put(board.Cell(row, col), orb::kind::kLand, 0);
    }
  }
  const int symmetry = Pick(random, 4);
  // On a walled board the seeds stay off the border, and so do their mirror images, so the wall
  // remains whole.
  const int inner = walled ? 1 : 0;
  // The chance that one cell becomes a seed: 10 percent varies between 0.06 and 0.14 from layout
  // to layout. Each seed is then mirrored, so the share of blocked cells usually ends up higher.
  const double density = densityPercent / 100.0 * std::uniform_real_distribution<double>(0.6, 1.4)(random);
  for (int row = inner; row < n - inner; ++row) {
    for (int col = inner; col < n - inner; ++col) {
      if (!Chance(random, density)) continue;
      // Drawn once per seed, so that all its mirror cells get the same kind.
      const std::string_view code = Chance(random, 0.35) ? orb::kind::kOther : orb::kind::kLand;
      for (auto [r, c] : Mirrors(symmetry, n, row, col)) {
        // The first piece on a cell stays. This keeps the corner posts and makes repeated mirror
        // cells harmless.
        if (!board.Cell(r, c).IsBlocking()) Put(board.Cell(r, c), code, 0);
      }
    }
  }
  return board;
}

// The row by row order is part of the result: the shuffles start from it, so another order would
// give other levels for the same seed.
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
  // Steps one cell inwards from the edge: with n = 9, the wall cell (0, 4) looks at (1, 4).
  // Corners, which would step diagonally, were ruled out above.
  const int r = row == 0 ? 1 : row == n - 1 ? n - 2 : row;
  const int c = col == 0 ? 1 : col == n - 1 ? n - 2 : col;
  return IsFloor(board, r, c);
}

// Both lists are taken before any piece stands, and each used cell is popped, so no two pieces
// share a cell. On false the board may hold some of the pieces; Generate drops it.
bool PlacePieces(Random& random, Board& board, const GenerateOptions& options) {
  auto floor = CellsWhere(board, IsFloor);
  auto niches = CellsWhere(board, IsWallNiche);
  std::shuffle(floor.begin(), floor.end(), random);
  std::shuffle(niches.begin(), niches.end(), random);
  for (int ball = 0; ball < options.balls; ++ball) {
    const int colour = ball % options.colours;
    // A reference, so that the pop below shortens the chosen list itself. Balls stand only on
    // floor; a target goes into a wall niche about three times in ten while niches remain.
    auto& targetCells = !niches.empty() && Chance(random, 0.3) ? niches : floor;
    // The floor may have to supply both the target and the ball, so two cells must be left.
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

// Twenty first and twenty second words give 400 names, so different levels can share one.
std::string LevelName(Random& random) {
  static const char* kFirst[] = {"Quiet", "Amber", "Hidden", "Silver", "Crooked", "Misty", "Lantern",
                                 "Copper", "Velvet", "Sunken", "Winding", "Frosted", "Painted",
                                 "Hollow", "Bright", "Twin", "Stone", "Moss", "Cinder", "Marble"};
  static const char* kSecond[] = {"Garden", "Courtyard", "Steps", "Terrace", "Maze", "Pond", "Bridge",
                                  "Market", "Harbour", "Orchard", "Cloister", "Square", "Crossing",
                                  "Gallery", "Meadow", "Tower", "Arcade", "Well", "Quarry", "Grove"};
  return std::string(kFirst[Pick(random, std::size(kFirst))]) + " " + kSecond[Pick(random, std::size(kSecond))];
}

}  // namespace

Generated Generate(const GenerateOptions& options, const Judge& judge) {
  // Every random choice, from layout to name, draws from this one generator in turn. Adding,
  // removing or moving a draw changes the levels that existing seeds give.
  Random random(options.seed);
  Generated generated;
  solve::SolveOptions solveOptions;
  solveOptions.maxStates = options.maxStates;
  // The solver gets the same flag, so a cancel can also end a long search, not just the loop
  // between tries.
  solveOptions.cancel = options.cancel;
  for (int attempt = 0; attempt < options.tries; ++attempt) {
    if (options.cancel && *options.cancel) break;
    Board board = Layout(random, options.size, options.densityPercent);
    const bool placed = PlacePieces(random, board, options);
    solve::Solution solution;
    if (placed) solution = solve::Solve(board, solveOptions);
    // Called before the failures are sorted out, so tries whose pieces found no room are counted
    // as well.
    if (options.progress) options.progress(attempt + 1);
    if (!placed) continue;
    if (solution.status == solve::Status::Cancelled) break;
    if (solution.status == solve::Status::Unsolvable) ++generated.unsolvable;
    if (solution.status == solve::Status::Limit) ++generated.overLimit;
    if (solution.status != solve::Status::Solved) continue;
    ++generated.solved;
    // Taken before the judge is asked, so it also covers candidates that are skipped.
    generated.longest = std::max(generated.longest, int(solution.shots.size()));
    const Verdict verdict = judge(board, solution);
    if (verdict == Verdict::Skip) continue;
    // Any verdict but Skip replaces the earlier choice, so the judge itself has to remember how
    // good its best one was.
    generated.level = std::move(board);
    generated.solution = std::move(solution);
    if (verdict == Verdict::BestAndEnough) break;
  }
  // The flag is read again here: a cancel that arrives after the last try still discards the
  // level. The counts are kept.
  generated.cancelled = options.cancel && *options.cancel;
  if (!generated.level || generated.cancelled) {
    generated.level.reset();
    return generated;
  }
  Restyle(random, *generated.level);
  // Comes after Restyle, which tells walls from inner blocks by the edge of the full board. Opened
  // first, the new last row and column would get the wall picture. If OpenFront refuses, the level
  // keeps its walls.
  if (options.openFront) OpenFront(*generated.level);
  generated.name = LevelName(random);
  return generated;
}

GradedLevel GenerateForGrade(const GenerateOptions& options, int wanted, const solve::GradeOptions& grading) {
  GradedLevel graded;
  // Negative until a first candidate is graded, which is then taken whatever its distance.
  int nearest = -1;  // distance of the best so far
  const auto judge = [&](const Board& candidate, const solve::Solution&) {
    solve::Difficulty difficulty = solve::Grade(candidate, grading);
    if (difficulty.grade == 0) return Verdict::Skip;  // cancelled, or beyond the search's bound
    graded.gradesTried.push_back(difficulty.grade);
    const int distance = std::abs(difficulty.grade - wanted);
    // Ties keep the earlier candidate. For wanted 5 and grades 3, 7, 6, 5 the distances are 2, 2,
    // 1, 0: the first is taken, the second skipped, the third taken, and the fourth ends the
    // search.
    if (nearest >= 0 && distance >= nearest) return Verdict::Skip;
    nearest = distance;
    // Stored just before a verdict that makes Generate keep this candidate, so difficulty and
    // level belong together. After a cancel the level is empty although a difficulty may remain,
    // so test the level first.
    graded.difficulty = std::move(difficulty);
    return distance == 0 ? Verdict::BestAndEnough : Verdict::Best;
  };
  graded.generated = Generate(options, judge);
  return graded;
}

void Restyle(Random& random, Board& board) {
  const Theme& theme = kThemes[Pick(random, int(std::size(kThemes)))];
  const int pattern = Pick(random, kPatterns);
  // A shuffled list of all colours, so two different colours never become the same one and each
  // ball still matches its own targets only.
  std::vector<int> colours(kBallColours);
  for (int i = 0; i < kBallColours; ++i) colours[std::size_t(i)] = i;
  std::shuffle(colours.begin(), colours.end(), random);
  const int n = board.boardWidth;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      tcell& cell = board.Cell(row, col);
      const bool edge = row == 0 || col == 0 || row == n - 1 || col == n - 1;
      // The distance to the nearest edge: with n = 9, the cell (2, 5) has ring 2 and takes the
      // first obstacle.
      const int ring = std::min(std::min(row, n - 1 - row), std::min(col, n - 1 - col));
      cell.surface = FloorAt(pattern, n, row, col, theme.floors);
      if (cell.KindIs(orb::kind::kLand)) cell.image = edge ? theme.wall : theme.block;
      if (cell.KindIs(orb::kind::kOther)) cell.image = theme.obstacles[ring % 2];
      const bool coloured = cell.KindIs(orb::kind::kBall) || cell.KindIs(orb::kind::kObjectBall);
      // The old colour is the index into the shuffled list; a picture number outside it is left
      // alone.
      if (coloured && cell.image >= 0 && cell.image < kBallColours) cell.image = colours[std::size_t(cell.image)];
    }
  }
}

bool OpenFront(Board& board) {
  const int n = board.boardWidth;
  if (n - 1 < kMinOpenedSize) return false;
  // Everything is checked before anything changes, so a refusal leaves the board untouched. A
  // target set into one of these walls is enough to refuse.
  for (int i = 0; i < n; ++i) {
    if (!board.Cell(n - 1, i).KindIs(orb::kind::kLand) || !board.Cell(i, n - 1).KindIs(orb::kind::kLand)) return false;
  }
  Board opened;
  opened.boardWidth = opened.boardHeight = n - 1;
  orb::ResetBoard(opened, orb::ViewForm::Editor);
  // The remaining cells keep their row and column, so positions on the old board still hold on the
  // smaller one.
  for (int row = 0; row < n - 1; ++row) {
    for (int col = 0; col < n - 1; ++col) opened.Cell(row, col) = board.Cell(row, col);
  }
  board = std::move(opened);
  return true;
}

}  // namespace orb::levels
