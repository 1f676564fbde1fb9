// The solver's shots on compact states against the game's own PlayShot: on random boards, along
// random games, every state offers exactly the shots the game offers after the same last shot,
// and each leads to the board the game leaves.
#include "solver/moves.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

#include "rules/rules.h"
#include "tests/solver/boards.h"

namespace orb::solve {
namespace {

// Balls and targets as the rules see them; every other cell only has to hold no ball.
::testing::AssertionResult SameBoard(const Board& expected, const Board& actual) {
  for (std::size_t i = 0; i < expected.cells.size(); ++i) {
    const tcell& want = expected.cells[i];
    const tcell& got = actual.cells[i];
    const bool ball = want.KindIs(kind::kBall);
    if (ball != got.KindIs(kind::kBall) || want.KindIs(kind::kObjectBall) != got.KindIs(kind::kObjectBall) ||
        ((ball || want.KindIs(kind::kObjectBall)) && want.image != got.image)) {
      return ::testing::AssertionFailure() << "cell " << i << ": kind " << want.Kind() << " image "
                                         << want.image << " expected, kind " << got.Kind()
                                         << " image " << got.image << " found";
    }
  }
  return ::testing::AssertionSuccess();
}

// Boards of every piece, with balls of the filled target's picture now and then.
Board RandomBoard(std::mt19937& random) {
  Board board;
  board.boardWidth = board.boardHeight = std::uniform_int_distribution<int>(2, 7)(random);
  ResetBoard(board, ViewForm::Game);
  std::uniform_int_distribution<int> percent(0, 99);
  const bool filledColour = percent(random) < 15;
  const std::int32_t colours[] = {0, 1, 2, filledColour ? rules::kCapturedObjectImage : 0};
  std::uniform_int_distribution<int> anyColour(0, 3);
  for (tcell& cell : board.cells) {
    const int roll = percent(random);
    const auto place = [&cell](std::string_view code, std::int32_t image) {
      cell.SetKind(code);
      cell.image = image;
    };
    if (roll < 12) {
      place(kind::kLand, 0);
    } else if (roll < 16) {
      place(kind::kOther, 1);
    } else if (roll < 19) {
      place(kind::kVacated, -1);
    } else if (roll < 32) {
      place(kind::kBall, colours[anyColour(random)]);
    } else if (roll < 44) {
      place(kind::kObjectBall, roll < 42 ? colours[anyColour(random)] : rules::kCapturedObjectImage);
    }
  }
  return board;
}

using ShotKey = std::tuple<int, int, int>;

struct Offered {
  std::vector<std::uint8_t> key;
  std::size_t ballsLeft;
};

struct Coverage {
  int shots = 0;
  int refusedAfterLastShot = 0;  // markable, but the last shot's target took the mark away
  int captures = 0;
};

// Plays a random game on `start`, comparing at every state the shots of Moves with PlayShot.
void CompareAlongRandomGame(const Board& start, std::mt19937& random, Coverage& coverage) {
  Moves moves(start);
  std::vector<std::uint8_t> key(moves.StartKey(), moves.StartKey() + moves.KeySize());
  rules::PlayState game;
  game.board = start;
  rules::ForgetShot(game);
  for (int step = 0; step < 16; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(SameBoard(game.board, moves.ToBoard(key.data())));
    std::map<ShotKey, Offered> offered;
    moves.ForEachShot(key.data(), [&](std::size_t slot, int direction, const std::uint8_t* child,
                                      std::size_t ballsLeft) {
      const Shot shot = moves.ShotOf(key.data(), slot, direction);
      const bool fresh = offered.emplace(ShotKey{shot.row, shot.col, shot.direction},
                                         Offered{{child, child + moves.KeySize()}, ballsLeft}).second;
      EXPECT_TRUE(fresh) << "shot offered twice";
    });

    std::vector<std::pair<ShotKey, rules::PlayState>> played;
    std::size_t balls = 0;
    for (int row = 0; row < start.boardWidth; ++row) {
      for (int col = 0; col < start.boardHeight; ++col) {
        if (!game.board.Cell(row, col).KindIs(kind::kBall)) continue;
        ++balls;
        for (const rules::Mark direction : rules::kShotMarks) {
          rules::PlayState after = game;
          const ShotKey shot{row, col, rules::Code(direction)};
          const bool markable = rules::ShotResult(game.board, row, col, direction).has_value();
          const bool playable = rules::PlayShot(after, row, col, direction);
          coverage.refusedAfterLastShot += markable && !playable;
          const auto found = offered.find(shot);
          ASSERT_EQ(found != offered.end(), playable) << row << ", " << col << ", " << rules::Code(direction);
          if (!playable) continue;
          ++coverage.shots;
          EXPECT_TRUE(SameBoard(after.board, moves.ToBoard(found->second.key.data())))
              << row << ", " << col << ", " << rules::Code(direction);
          EXPECT_EQ(rules::IsWon(after.board), found->second.ballsLeft == 0);
          played.emplace_back(shot, std::move(after));
        }
      }
    }
    EXPECT_EQ(offered.size(), played.size());
    EXPECT_EQ(moves.BallsIn(key.data()), balls);
    if (played.empty() || ::testing::Test::HasFailure()) return;
    auto& [shot, after] = played[std::uniform_int_distribution<std::size_t>(0, played.size() - 1)(random)];
    const Offered& next = offered.at(shot);
    coverage.captures += next.ballsLeft < balls;
    if (next.ballsLeft == 0) return;
    key = next.key;
    game = std::move(after);
  }
}

TEST(SolverMoves, EveryStateOffersTheGamesShotsWithTheGamesBoards) {
  std::mt19937 random(20261217);
  Coverage coverage;
  for (int trial = 0; trial < 3000 && !::testing::Test::HasFailure(); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    CompareAlongRandomGame(RandomBoard(random), random, coverage);
  }
  // The comparison must have met the cases that matter.
  EXPECT_GT(coverage.shots, 10000);
  EXPECT_GT(coverage.captures, 500);
  EXPECT_GT(coverage.refusedAfterLastShot, 20);
}

// A large board takes two bytes a cell in the key.
TEST(SolverMoves, LargeBoardsToo) {
  std::mt19937 random(99);
  Coverage coverage;
  for (int trial = 0; trial < 20 && !::testing::Test::HasFailure(); ++trial) {
    Board board = RandomBoard(random);
    const Board small = board;
    board.boardWidth = board.boardHeight = 20;
    ResetBoard(board, ViewForm::Game);
    for (int row = 0; row < small.boardWidth; ++row) {
      for (int col = 0; col < small.boardHeight; ++col) board.Cell(row + 11, col + 11) = small.Cell(row, col);
    }
    CompareAlongRandomGame(board, random, coverage);
  }
  EXPECT_GT(coverage.shots, 50);
}

}  // namespace
}  // namespace orb::solve
