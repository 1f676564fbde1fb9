// The difficulty measures on small boards whose every position was worked out by hand.
#include "solver/grade.h"

#include <gtest/gtest.h>

#include "tests/support/boards.h"

namespace orb::solve {
namespace {

// Ball 1 must stop on the cell above its target, and only ball 0 can stop it there: shooting
// ball 0 first strands ball 1 on the top row. The 8 positions (top row, T: a filled target):
//   S  "B1 . B0 T0"  -> A (ball 1 right), B (ball 0 left), C (ball 0 into T0)
//   A  ". B1 B0 T0"  -> S, A1 (ball 1 into T1), A2 (ball 0 into T0)
//   A1 ". . B0 T0"   -> A1x, win         A1x "B0 . . T0"  -> win
//   A2 ". B1 . T"    -> C, A2x, win      C   "B1 . . T"   -> A2x      A2x ". . B1 T" -> C
//   B  "B1 B0 . T0"  -> C
// Dead ends: B, C, A2x. Fewest shots 3, only through A.
constexpr const char* kStrandedBall =
    "B1 . B0 T0\n"
    "L0 T1 L0 L0\n"
    "L0 L0 L0 L0\n"
    "L0 L0 L0 L0\n";

// The ball in the middle reaches the target in the corner in two shots by either neighbour of
// the target; no position is lost. The 8 positions: the middle, the four edges' middles, the
// two corners beside the target and the far corner.
constexpr const char* kTwoWays =
    "T0 . .\n"
    ". B0 .\n"
    ". . .\n";

TEST(Grade, CountsDeadEndsAndTheOneShortestFirstShot) {
  const Difficulty d = Grade(testing::BoardOf(kStrandedBall, ViewForm::Editor));
  ASSERT_EQ(d.solution.status, Status::Solved);
  EXPECT_EQ(d.solution.shots.size(), 3u);
  EXPECT_EQ(d.shortestFirstShots, 1);
  EXPECT_TRUE(d.exact);
  EXPECT_EQ(d.positions, 8u);
  EXPECT_DOUBLE_EQ(d.deadEndShare, 3.0 / 8.0);
  // Chance of winning within k shots: S(k) = A(k-1)/3, A(k) = (S(k-1) + 1 + 1/3)/3 once A1 and
  // A2 are one shot from their best; S(9) = 6557/39366.
  EXPECT_NEAR(d.randomWinShare, 6557.0 / 39366.0, 1e-12);
  EXPECT_EQ(d.grade, GradeOf(3, 1, 3.0 / 8.0, 6557.0 / 39366.0));
}

TEST(Grade, CountsTwoShortestFirstShotsAndNoDeadEnd) {
  const Difficulty d = Grade(testing::BoardOf(kTwoWays, ViewForm::Editor));
  ASSERT_EQ(d.solution.status, Status::Solved);
  EXPECT_EQ(d.solution.shots.size(), 2u);
  EXPECT_EQ(d.shortestFirstShots, 2);
  EXPECT_EQ(d.positions, 8u);
  EXPECT_EQ(d.deadEndShare, 0.0);
  // By the board's symmetry: middle c, target's neighbours e, far edges f, corners beside the
  // target g, far corner h; c = (e + f) / 2, e = (f + g + 1) / 3, f = (e + g + h) / 3,
  // g = (h + 1) / 2, h = g, each from the values one shot fewer: c(6) = 1495/1944.
  EXPECT_NEAR(d.randomWinShare, 1495.0 / 1944.0, 1e-12);
}

TEST(Grade, BeyondTheBoundSamplesAndSaysSo) {
  GradeOptions options;
  options.maxPositions = 3;
  const Difficulty stranded = Grade(testing::BoardOf(kStrandedBall, ViewForm::Editor), options);
  ASSERT_EQ(stranded.solution.status, Status::Solved);
  EXPECT_FALSE(stranded.exact);
  EXPECT_EQ(stranded.positions, 3u);
  EXPECT_EQ(stranded.sampled, options.samples);
  EXPECT_EQ(stranded.shortestFirstShots, 1);
  // Random play reaches the dead ends B, C and A2x; the exact share of them is 3/8, the
  // sample weighs positions by how often random play meets them.
  EXPECT_GT(stranded.deadEndShare, 0.2);
  EXPECT_LT(stranded.deadEndShare, 0.9);
  EXPECT_NEAR(stranded.randomWinShare, 6557.0 / 39366.0, 0.03);

  const Difficulty twoWays = Grade(testing::BoardOf(kTwoWays, ViewForm::Editor), options);
  EXPECT_FALSE(twoWays.exact);
  EXPECT_EQ(twoWays.shortestFirstShots, 2);
  EXPECT_EQ(twoWays.deadEndShare, 0.0);
  EXPECT_NEAR(twoWays.randomWinShare, 1495.0 / 1944.0, 0.03);
}

TEST(Grade, GradesNothingThatIsNotSolved) {
  const Difficulty unsolvable = Grade(testing::BoardOf("B0 . T1\n. . .\n. . .\n", ViewForm::Editor));
  EXPECT_EQ(unsolvable.solution.status, Status::Unsolvable);
  EXPECT_EQ(unsolvable.grade, 0);

  std::atomic<bool> cancel{true};
  GradeOptions options;
  options.cancel = &cancel;
  const Difficulty cancelled = Grade(testing::BoardOf(kTwoWays, ViewForm::Editor), options);
  EXPECT_EQ(cancelled.solution.status, Status::Cancelled);
  EXPECT_EQ(cancelled.grade, 0);
}

TEST(Grade, RuleAddsShotsRandomPlayAndDeadEndsLessChoice) {
  struct Case {
    std::size_t shots;
    int firstShots;
    double deadEnds;
    double randomWins;
    int grade;
  };
  // 1 + 4 * shots / 20 + min(4, -log10(random wins)) + 2 * dead ends - min(1, (first shots - 1) / 2)
  const Case cases[] = {
      {1, 1, 0.0, 1.0, 1},     // 1.2
      {1, 4, 0.0, 1.0, 1},     // 0.2, raised to 1
      {10, 1, 0.0, 0.1, 4},    // 1 + 2 + 1
      {10, 3, 0.5, 0.01, 5},   // 1 + 2 + 2 + 1 - 1
      {20, 1, 0.5, 0.001, 9},  // 1 + 4 + 3 + 1
      {40, 1, 1.0, 0.0, 10},   // 1 + 4 + 4 + 2, lowered to 10
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GradeOf(c.shots, c.firstShots, c.deadEnds, c.randomWins), c.grade)
        << c.shots << " shots, " << c.firstShots << " first shots, " << c.deadEnds << " dead, " << c.randomWins;
  }
}

TEST(Grade, WritesSharesInPerCent) {
  EXPECT_EQ(PercentText(0.125), "12.5 %");
  EXPECT_EQ(PercentText(0.01), "1.0 %");
  EXPECT_EQ(PercentText(0.00031), "0.031 %");
  EXPECT_EQ(PercentText(0.0), "0.0 %");
}

}  // namespace
}  // namespace orb::solve
