// The solver on small hand-made boards, and its solutions replayed through the game's own
// selection, shot and frame-by-frame travel on random boards.
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rules/rules.h"
#include "tests/solver/boards.h"
#include "tests/support/boards.h"

namespace orb::solve {
namespace {

class SolverCases : public ::testing::TestWithParam<HandMadeBoard> {};

TEST_P(SolverCases, FindsTheFewestShotsOrProvesThereAreNone) {
  const HandMadeBoard& c = GetParam();
  const Solution solution = Solve(testing::BoardOf(c.pieces, ViewForm::Editor), c.maxStates);
  EXPECT_EQ(solution.status, c.status);
  EXPECT_EQ(solution.shots.size(), c.shots);
  EXPECT_GE(solution.states, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    HandMadeBoards, SolverCases, ::testing::ValuesIn(kHandMadeBoards),
    [](const ::testing::TestParamInfo<HandMadeBoard>& param) { return "Case" + std::to_string(param.index); });

TEST(Solver, StopsAtTheStateLimit) {
  const Board board = testing::BoardOf("B0 . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . T1\n", ViewForm::Editor);
  const Solution bounded = Solve(board, 3);
  EXPECT_EQ(bounded.status, Status::Limit);
  EXPECT_EQ(bounded.states, 3u);
  EXPECT_TRUE(bounded.shots.empty());
  EXPECT_EQ(Solve(board).status, Status::Unsolvable);
}

class SilentHost final : public rules::RulesHost {
 public:
  void PlayCue(rules::Cue) override {}
  void StartPlayClock() override {}
};

// Points at the centre of a cell, as the pointer would.
void PointAt(rules::PlayState& play, int row, int col) {
  const tpoint middle = orb::testing::CellMiddle(play.board, row, col);
  rules::HoverBoard(play, middle.x, middle.y);
}

// Plays a solution the way a player does: point at the ball, click, point at the mark, click,
// and let the frames run until the ball arrives. Returns false when a step is not possible.
bool Replay(rules::PlayState& play, const std::vector<Shot>& shots, bool& wonEarly) {
  SilentHost host;
  static constexpr int kRowStep[] = {0, 0, 1, -1};
  static constexpr int kColStep[] = {-1, 1, 0, 0};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const Shot& shot = shots[i];
    wonEarly = wonEarly || play.levelWon;
    PointAt(play, shot.row, shot.col);
    if (play.cursorKind != rules::Cursor::Hand) return false;
    rules::ClickBoard(play, host);
    const int markRow = shot.row + kRowStep[shot.direction - rules::Code(rules::Mark::UpRight)];
    const int markCol = shot.col + kColStep[shot.direction - rules::Code(rules::Mark::UpRight)];
    if (!play.board.Contains(markRow, markCol) || play.board.Cell(markRow, markCol).mark != shot.direction) return false;
    PointAt(play, markRow, markCol);
    if (play.cursorKind != rules::Cursor::Go) return false;
    rules::ClickBoard(play, host);
    for (int frame = 0; play.ballMoving && frame < 100000; ++frame) rules::StepShot(play, host);
    if (play.ballMoving) return false;
  }
  return true;
}

Board RandomBoard(std::mt19937& random) {
  Board board;
  board.boardWidth = board.boardHeight = std::uniform_int_distribution<int>(4, 8)(random);
  ResetBoard(board, ViewForm::Game);
  std::uniform_int_distribution<int> percent(0, 99);
  const int balls = std::uniform_int_distribution<int>(1, 3)(random);
  const int colours = std::uniform_int_distribution<int>(1, 2)(random);
  for (tcell& cell : board.cells) {
    const int roll = percent(random);
    if (roll < 12) {
      cell.SetKind(kind::kLand);
      cell.image = 0;
    } else if (roll < 16) {
      cell.SetKind(kind::kOther);
      cell.image = 1;
    } else if (roll < 18) {
      cell.SetKind(kind::kVacated);  // "-1" is as empty as ""
    }
  }
  std::uniform_int_distribution<std::size_t> anyCell(0, board.cells.size() - 1);
  for (int ball = 0; ball < balls; ++ball) {
    for (auto [code, count] : {std::pair{kind::kBall, 1}, std::pair{kind::kObjectBall, 1 + (percent(random) < 20)}}) {
      for (int k = 0; k < count; ++k) {
        tcell& cell = board.cells[anyCell(random)];
        cell.SetKind(code);
        cell.image = ball % colours;
      }
    }
  }
  return board;
}

// Solves a board and plays the solution in the game; false when the board has no solution.
bool SolveAndReplay(const Board& board, int trial) {
  const Solution solution = Solve(board, 20000);
  if (solution.status != Status::Solved) return false;
  rules::PlayState play;
  play.board = board;
  play.ballStepFrames = trial % 3 == 0 ? 5 : 10;
  bool wonEarly = false;
  EXPECT_TRUE(Replay(play, solution.shots, wonEarly)) << "trial " << trial;
  EXPECT_FALSE(wonEarly) << "trial " << trial;
  EXPECT_TRUE(play.levelWon) << "trial " << trial;
  EXPECT_EQ(play.steps, int(solution.shots.size())) << "trial " << trial;
  return true;
}

TEST(SolverProperty, EverySolutionWinsTheGameInExactlyThatManyShots) {
  std::mt19937 random(20261217);
  int solved = 0;
  for (int trial = 0; trial < 400; ++trial) solved += SolveAndReplay(RandomBoard(random), trial);
  EXPECT_GE(solved, 60);  // the trial boards must exercise real solutions
}

// The ball of colour 1 comes down and stops in front of the colour-0 target, beside which a
// colour-0 ball stands. Right after that shot the game does not let that ball into the target;
// solving the board alone plays it there at once and gives an answer the game refuses.
constexpr const char* kTargetBlockedByTheLastShot =
    "L0 L0 B1 L0 L0 L0\n"
    "L0 L0 . . . T0\n"
    "L0 L0 T0 T1 . L0\n"
    "B0 . B0 . . L0\n"
    "L0 L0 L0 L0 L0 L0\n"
    "L0 L0 L0 L0 L0 L0\n";

TEST(Solver, ATargetRightAfterAShotStoppedInFrontOfItWaitsAShot) {
  const Solution solution = Solve(testing::BoardOf(kTargetBlockedByTheLastShot, ViewForm::Editor));
  EXPECT_EQ(solution.status, Status::Solved);
  EXPECT_EQ(solution.shots.size(), 7u);
  EXPECT_TRUE(SolveAndReplay(testing::BoardOf(kTargetBlockedByTheLastShot, ViewForm::Editor), 1));
}

// Variants of that board, each with two cells turned from land to floor or back.
TEST(SolverProperty, SolutionsNearATargetBlockedByTheLastShotArePlayable) {
  const Board base = testing::BoardOf(kTargetBlockedByTheLastShot, ViewForm::Editor);
  std::mt19937 random(1217);
  std::uniform_int_distribution<std::size_t> anyCell(0, base.cells.size() - 1);
  int solved = 0;
  for (int trial = 0; trial < 120; ++trial) {
    Board board = base;
    for (int change = 0; change < 2; ++change) {
      tcell& cell = board.cells[anyCell(random)];
      if (cell.KindIs(kind::kLand)) {
        cell.SetKind(kind::kVacated);
        cell.image = -1;
      } else if (!cell.KindIs(kind::kBall) && !cell.KindIs(kind::kObjectBall)) {
        cell.SetKind(kind::kLand);
        cell.image = 0;
      }
    }
    solved += SolveAndReplay(board, trial);
  }
  EXPECT_GE(solved, 40);
}

}  // namespace
}  // namespace orb::solve
