// The shot as a pure function, for the solver: it must agree with the game played frame by frame.
#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "tests/rules/play_fixture.h"

namespace orb::rules {
namespace {

using namespace testing;

constexpr Mark kDirections[] = {Mark::UpRight, Mark::DownLeft, Mark::DownRight, Mark::UpLeft};

TEST(ShotResult, ShotsThatAreNotOfferedGiveNothing) {
  const Board board = BoardOf(
      ".  .  .  .  B2\n"
      ".  .  L0 .  .\n"
      ".  O0 B0 T0 .\n"
      ".  .  T1 .  .\n"
      ".  .  .  .  .\n");
  struct Case {
    const char* what;
    int row, col;
    Mark direction;
  };
  const Case cases[] = {
      {"land", 2, 2, Mark::UpLeft},
      {"an other piece", 2, 2, Mark::UpRight},
      {"an object ball of another colour", 2, 2, Mark::DownRight},
      {"off the board", 0, 4, Mark::UpLeft},
      {"a cell without a ball", 4, 4, Mark::UpLeft},
      {"an object ball is no ball", 2, 3, Mark::UpLeft},
      {"no direction", 2, 2, Mark{31}},
      {"no direction", 2, 2, Mark{36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ShotResult(board, c.row, c.col, c.direction).has_value());
  }
}

TEST(ShotResult, GivesTheBoardAfterLandingWithTheCapture) {
  const Board board = BoardOf(
      ".  .  .  .  B2\n"
      ".  .  .  .  .\n"
      ".  .  B0 T0 .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  .\n");
  const std::optional<Board> after = ShotResult(board, 2, 2, Mark::DownLeft);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->Cell(2, 2).Kind(), kind::kVacated);
  EXPECT_EQ(after->Cell(2, 3).image, kCapturedObjectImage);
  EXPECT_FALSE(IsWon(*after));
  EXPECT_TRUE(board.Cell(2, 2).KindIs(kind::kBall));  // the given board is left as it was

  const std::optional<Board> last = ShotResult(*after, 0, 4, Mark::DownRight);
  ASSERT_TRUE(last.has_value());
  EXPECT_TRUE(last->Cell(4, 4).KindIs(kind::kBall));
  EXPECT_EQ(last->Cell(3, 4).mark, Code(Mark::UpLeft));
}

// The landing check of a selection takes the mark off the cell that stopped the last shot, so
// right after a ball has stopped in front of an object ball of another colour, a ball of that
// object ball's colour standing beside it may not drop straight in.
TEST(ShotResult, LastShotDecidesAboutTheCellThatStoppedIt) {
  PlayState game = StateWith(BoardOf(
      ".  .  .  B1 .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  T0 B0 .  .\n"
      ".  .  .  .  .  .  .\n"
      ".  .  .  .  .  .  .\n"));
  RecordingHost host;
  SelectAndFire(game, host, 0, 3, Mark::DownRight);  // stops at [3][3], in front of A
  RunToArrival(game, host);

  ClickCell(game, host, 4, 4);
  EXPECT_EQ(game.board.Cell(4, 3).mark, Code(Mark::None));
  PlayState scratch = game;
  EXPECT_FALSE(PlayShot(scratch, 4, 4, Mark::UpRight));
  EXPECT_TRUE(ShotResult(game.board, 4, 4, Mark::UpRight).has_value());  // as after a load

  // After another shot the way is open again.
  SelectAndFire(game, host, 3, 3, Mark::UpLeft);
  RunToArrival(game, host);
  scratch = game;
  ASSERT_TRUE(PlayShot(scratch, 4, 4, Mark::UpRight));
  EXPECT_EQ(scratch.board.Cell(4, 3).image, kCapturedObjectImage);
  EXPECT_EQ(scratch.shotDirection, Mark::UpRight);
}

// A last shot that does not belong to the board (as after a load without ForgetShot) can make
// the selection's landing check drop the selected ball itself; its marks then fire nothing.
TEST(ShotResult, SelectedBallDroppedByTheLandingCheckIsNotShot) {
  PlayState game = StateWith(BoardOf(
      ".  .  .  .  .\n"
      ".  B3 .  .  .\n"
      ".  T3 .  .  .\n"
      ".  .  .  .  .\n"
      ".  .  .  .  B0\n"));
  game.shotDirection = Mark::DownRight;
  game.stopRow = 1;
  game.stopCol = 1;
  PlayState scratch = game;
  EXPECT_FALSE(PlayShot(scratch, 1, 1, Mark::DownLeft));

  RecordingHost host;
  ClickCell(game, host, 1, 1);
  ASSERT_EQ(game.board.Cell(1, 1).Kind(), kind::kVacated);
  ASSERT_EQ(game.board.Cell(1, 2).mark, Code(Mark::DownLeft));
  ClickCell(game, host, 1, 2);
  EXPECT_FALSE(game.ballMoving);
  EXPECT_EQ(game.steps, 0);
  ExpectSameCells(scratch.board, game.board);
}

// Random boards: land and pieces, balls and object balls of four colours, some targets already
// filled; crowded boards, and small sparse ones that can be won.
Board RandomBoard(std::mt19937& random) {
  const bool sparse = random() % 2 == 0;
  const int size = std::uniform_int_distribution(4, sparse ? 7 : 20)(random);
  Board board = EmptyBoard(size, size);
  static const std::vector<std::string_view> kSparse = {
      ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "-", "L0", "T0", "T1", "T2", "T3", "T0", "T1",
      "L0", "B0"};
  static const std::vector<std::string_view> kCrowded = {
      ".",  ".",  ".",  ".",  ".",  ".",  "-",  "-",  "L0", "O0", "?",  "B0",  "B0",
      "B1", "B1", "B2", "B2", "B3", "B3", "T0", "T1", "T2", "T3", "T16", "B16"};
  const std::vector<std::string_view>& codes = sparse ? kSparse : kCrowded;
  std::uniform_int_distribution<std::size_t> pick(0, codes.size() - 1);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) Place(board, row, col, codes[pick(random)]);
  }
  return board;
}

std::vector<std::pair<int, int>> BallCells(const Board& board) {
  std::vector<std::pair<int, int>> balls;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (board.Cell(row, col).KindIs(kind::kBall)) balls.emplace_back(row, col);
    }
  }
  return balls;
}

// Each board is played for several shots by pointer and clicks, frame by frame; every shot tried
// is first asked of the pure functions: ShotResult for the first shot (no shot before it),
// PlayShot on a copy of the game's state for the later ones.
TEST(ShotResult, AgreesWithTheGamePlayedFrameByFrame) {
  std::mt19937 random(20261217);
  int shotsCompared = 0;
  int shotsRefused = 0;
  int captures = 0;
  int wins = 0;
  for (int boardNumber = 0; boardNumber < 400; ++boardNumber) {
    PlayState game = StateWith(RandomBoard(random));
    game.ballStepFrames = std::array{5, 10, 15}[random() % 3];
    RecordingHost host;
    for (int attempt = 0; attempt < 20 && !game.levelWon; ++attempt) {
      const std::vector<std::pair<int, int>> balls = BallCells(game.board);
      if (balls.empty()) break;
      const auto [row, col] = balls[random() % balls.size()];
      const Mark direction = kDirections[random() % 4];
      SCOPED_TRACE("board " + std::to_string(boardNumber) + ", ball [" + std::to_string(row) +
                   "][" + std::to_string(col) + "], direction " + std::to_string(Code(direction)));

      std::optional<Board> expected;
      bool expectedWon = false;
      if (attempt == 0) {
        expected = ShotResult(game.board, row, col, direction);
      } else {
        PlayState scratch = game;
        if (PlayShot(scratch, row, col, direction)) expected = scratch.board;
      }
      if (expected) expectedWon = IsWon(*expected);

      ClickCell(game, host, row, col);
      const int markRow = row + (direction == Mark::DownRight) - (direction == Mark::UpLeft);
      const int markCol = col + (direction == Mark::DownLeft) - (direction == Mark::UpRight);
      const bool offered =
          game.board.Contains(markRow, markCol) && game.board.Cell(markRow, markCol).mark == Code(direction);
      ASSERT_EQ(offered, expected.has_value());
      if (!offered) {
        ++shotsRefused;
        continue;
      }
      host.events.clear();
      ClickCell(game, host, markRow, markCol);
      ASSERT_TRUE(game.ballMoving);
      RunToArrival(game, host);
      ASSERT_NO_FATAL_FAILURE(ExpectSameCells(game.board, *expected));
      ASSERT_EQ(game.levelWon, expectedWon);
      ++shotsCompared;
      captures += std::count(host.events.begin(), host.events.end(), "goobject");
      wins += game.levelWon;
    }
  }
  // The boards must give the comparison something to bite on.
  EXPECT_GT(shotsCompared, 1000);
  EXPECT_GT(shotsRefused, 1000);
  EXPECT_GT(captures, 150);
  EXPECT_GT(wins, 30);
}

}  // namespace
}  // namespace orb::rules
