// The level generator: the same seed gives the same level, the level has the size and colours
// asked for and can be won, and a wanted grade picks the nearest of the candidates graded.
#include "levels/generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>

#include "levels/levelsource.h"

namespace orb::levels {
namespace {

// Runs Generate and GenerateForGrade on searches small enough for a unit test and checks the
// levels they return. Tests start from SmallOptions and change the fields they are about;
// MostShots picks among the candidates, or QuickGrading bounds the grading when a grade is wanted.
// Results are judged as level text, by counting cells, or by solving or grading the finished board
// again. Comparing two runs relies on the seed fixing the outcome, so each run gets a fresh judge.
GenerateOptions SmallOptions(unsigned seed) {
  GenerateOptions options;
  options.seed = seed;
  options.size = 9;
  options.balls = 3;
  options.colours = 2;
  options.tries = 30;
  options.maxStates = 50000;
  options.openFront = false;
  return options;
}

// Takes the candidate with the most shots.
Judge MostShots() {
  // The closure keeps its record between calls, so a judge is made anew for each search and starts
  // from 0. The strict comparison keeps the earliest of equals: candidates of 3, 5 and 5 shots get
  // Best, Best and Skip.
  return [most = std::size_t(0)](const Board&, const solve::Solution& solution) mutable {
    if (solution.shots.size() <= most) return Verdict::Skip;
    most = solution.shots.size();
    return Verdict::Best;
  };
}

solve::GradeOptions QuickGrading() {
  solve::GradeOptions grading;
  grading.maxStates = 50000;
  grading.maxPositions = 100000;
  grading.samples = 50;
  grading.sampleMaxStates = 5000;
  grading.randomGames = 300;
  return grading;
}

std::string Text(const Generated& generated) {
  return generated.level ? FormatLevelSource({generated.name, *generated.level}) : "";
}

TEST(Generator, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother) {
  const Generated first = Generate(SmallOptions(7), MostShots());
  ASSERT_TRUE(first.level);
  EXPECT_EQ(Text(Generate(SmallOptions(7), MostShots())), Text(first));
  EXPECT_NE(Text(Generate(SmallOptions(8), MostShots())), Text(first));
}

TEST(Generator, TheLevelHasTheAskedSizeAndColoursAndCanBeWon) {
  // The first entry names std::tuple so that the list's type can be deduced; the others convert to
  // it. In the second case three balls share two colours, so ballCount reaches 3 while the colour
  // sets hold 2.
  for (const auto& [size, balls, colours] : {std::tuple{6, 1, 1}, {9, 3, 2}, {11, 4, 4}}) {
    GenerateOptions options = SmallOptions(3);
    options.size = size, options.balls = balls, options.colours = colours;
    const Generated generated = Generate(options, MostShots());
    ASSERT_TRUE(generated.level) << size;
    const Board& level = *generated.level;
    EXPECT_EQ(level.boardWidth, size);
    EXPECT_EQ(level.boardHeight, size);
    int ballCount = 0, targetCount = 0;
    std::set<int> ballColours, targetColours;
    for (int row = 0; row < size; ++row) {
      for (int col = 0; col < size; ++col) {
        const tcell& cell = level.Cell(row, col);
        if (cell.KindIs(kind::kBall)) ++ballCount, ballColours.insert(cell.image);
        if (cell.KindIs(kind::kObjectBall)) ++targetCount, targetColours.insert(cell.image);
      }
    }
    EXPECT_EQ(ballCount, balls);
    EXPECT_EQ(targetCount, balls);
    EXPECT_EQ(int(ballColours.size()), colours);
    EXPECT_EQ(targetColours, ballColours);
    // Styling changed only pictures and colours: the level is won in the shots the search found.
    const solve::Solution played = solve::Solve(level, 0);
    ASSERT_EQ(played.status, solve::Status::Solved);
    EXPECT_EQ(played.shots.size(), generated.solution.shots.size());
    EXPECT_FALSE(generated.name.empty());
  }
}

TEST(Generator, AnOpenFrontDropsTheWallsNearestTheViewer) {
  GenerateOptions options = SmallOptions(7);
  const Generated closed = Generate(options, MostShots());
  options.openFront = true;
  const Generated opened = Generate(options, MostShots());
  ASSERT_TRUE(closed.level && opened.level);
  Board expected = *closed.level;
  // OpenFront has to run on the copy before the texts are compared below. Its result must agree
  // with the opened level's width: 8 is one less than the 9 that SmallOptions asks for.
  EXPECT_EQ(OpenFront(expected), opened.level->boardWidth == 8);
  EXPECT_EQ(FormatLevelSource({"", expected}), FormatLevelSource({"", *opened.level}));
}

TEST(Generator, AWantedGradePicksTheNearestGradeTried) {
  int lowest = 11, highest = 0;
  for (int wanted : {1, 5, 9}) {
    GenerateOptions options = SmallOptions(1);
    options.balls = 2;
    const GradedLevel graded = GenerateForGrade(options, wanted, QuickGrading());
    ASSERT_TRUE(graded.generated.level) << wanted;
    ASSERT_FALSE(graded.gradesTried.empty());
    const auto distance = [wanted](int grade) { return std::abs(grade - wanted); };
    // Distances are compared, not grades, because two grades can be equally near. For a wanted 5,
    // tried grades 3, 6 and 8 lie 2, 1 and 3 away, so nearest is 1, and a 4 would match it too.
    // The dereference needs the non-empty list asserted above.
    const int nearest = distance(*std::min_element(graded.gradesTried.begin(), graded.gradesTried.end(),
                                                   [&](int a, int b) { return distance(a) < distance(b); }));
    EXPECT_EQ(distance(graded.difficulty.grade), nearest) << wanted;
    // It stops at the first candidate of exactly the wanted grade.
    if (nearest == 0) {
      EXPECT_EQ(graded.gradesTried.back(), wanted);
    }
    // The offered level, styled, has the grade it was chosen for.
    EXPECT_EQ(solve::Grade(*graded.generated.level, QuickGrading()).grade, graded.difficulty.grade) << wanted;
    lowest = std::min(lowest, graded.difficulty.grade);
    highest = std::max(highest, graded.difficulty.grade);
  }
  EXPECT_LE(lowest, 2);
  EXPECT_GE(highest, 7);
}

TEST(Generator, ACancelledSearchOffersNothingAndProgressCountsTries) {
  std::atomic<bool> cancel{false};
  GenerateOptions options = SmallOptions(7);
  options.cancel = &cancel;
  int reported = 0;
  // Tries must be reported from 1 upwards without a gap. The flag is set during the fifth report,
  // and a sixth would leave reported at 6.
  options.progress = [&](int tried) {
    EXPECT_EQ(tried, reported + 1);
    reported = tried;
    if (tried == 5) cancel = true;
  };
  const Generated generated = Generate(options, MostShots());
  EXPECT_TRUE(generated.cancelled);
  EXPECT_FALSE(generated.level);
  EXPECT_EQ(reported, 5);

  // The options still point at this flag, so it has to be cleared before they are used again.
  cancel = false;
  reported = 0;
  options.progress = [&](int tried) { reported = tried; };
  EXPECT_TRUE(Generate(options, MostShots()).level);
  EXPECT_EQ(reported, options.tries);
}

}  // namespace
}  // namespace orb::levels
