// The editor's check against orbsolve: the same answer on every shipped level, as the editor
// opens it, and on the solver's hand-made boards; a running check can be cancelled.
#include "editor/solvecheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "board/levelfile.h"
#include "tests/solver/boards.h"

namespace orb::editor {
namespace {

// Spells a status the way the "status" field of orbsolve's report does, so the two compare as
// text. The switch has no default, which lets the compiler warn when a new status lacks its name
// here.
std::string StatusName(solve::Status status) {
  switch (status) {
    case solve::Status::Solved: return "solved";
    case solve::Status::Unsolvable: return "unsolvable";
    case solve::Status::Limit: return "limit";
    case solve::Status::Cancelled: return "cancelled";
  }
  return {};
}

// orbsolve's JSON report on every level of a folder.
nlohmann::json RunOrbsolve(const std::filesystem::path& levels) {
  const std::string command =
      (std::filesystem::path(ORB_DIST_DIR) / "orbsolve").string() + " --json --check " + levels.string();
  // The pipe carries the program's standard output, which is the report.
  std::FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  std::string output;
  // A line longer than the buffer arrives in several pieces; appending them restores it.
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pipe) pclose(pipe);
  // Empty output, as when the program could not be started, is no valid JSON, so the parse throws
  // and the test fails here.
  return nlohmann::json::parse(output);
}

TEST(EditorCheck, AgreesWithOrbsolveOnEveryShippedLevel) {
  const auto levels = std::filesystem::path(ORB_DIST_DIR) / "level";
  const nlohmann::json reports = RunOrbsolve(levels);
  // Without this count an empty report would pass, since the loop below would have nothing to
  // compare.
  ASSERT_EQ(reports.size(), 100u);
  for (const nlohmann::json& report : reports) {
    const std::string file = report["file"];
    Board board;
    ASSERT_EQ(ReadLevelFile(file, board, ViewForm::Editor).status, LevelReadStatus::Loaded) << file;
    SolveCheck check(board);
    const solve::Solution& solution = check.Wait();
    EXPECT_EQ(StatusName(solution.status), report["status"]) << file;
    // Equal state counts show that both went through the same amount of search, not merely that
    // they reached the same answer.
    EXPECT_EQ(solution.states, report["states"]) << file;
    // Each shot becomes a row, column, direction triple as in the report. With no shots this stays
    // an empty list, which turns into an empty JSON array and not null.
    std::vector<std::vector<int>> shots;
    for (const solve::Shot& shot : solution.shots) shots.push_back({shot.row, shot.col, shot.direction});
    EXPECT_EQ(nlohmann::json(shots), report["solution"]) << file;
  }
}

// Here the solver is called directly for the expected result. Both sides get the same state limit,
// so a board that runs into it must stop at the same count.
TEST(EditorCheck, AgreesWithTheSolverOnItsHandMadeBoards) {
  for (const solve::HandMadeBoard& c : solve::kHandMadeBoards) {
    const Board board = orb::testing::BoardOf(c.pieces, ViewForm::Editor);
    const solve::Solution expected = solve::Solve(board, c.maxStates);
    SolveCheck check(board, c.maxStates);
    const solve::Solution& solution = check.Wait();
    EXPECT_EQ(solution.status, expected.status) << c.what;
    EXPECT_EQ(solution.shots, expected.shots) << c.what;
    EXPECT_EQ(solution.states, expected.states) << c.what;
    // The check's own counter must end on the solution's total once Wait has returned.
    EXPECT_EQ(check.States(), expected.states) << c.what;
  }
}

// The number of shots decides between "shot" and "shots", and only the verdict at the limit quotes
// the states: the 17 of the unsolvable board does not appear.
TEST(EditorCheck, SaysWhatItFoundInWords) {
  solve::Solution solution;
  solution.status = solve::Status::Solved;
  solution.shots = {{1, 2, 33}};
  EXPECT_EQ(Verdict(solution), "can be won in 1 shot");
  solution.shots.push_back({3, 4, 34});
  EXPECT_EQ(Verdict(solution), "can be won in 2 shots");
  solution = {solve::Status::Unsolvable, {}, 17};
  EXPECT_EQ(Verdict(solution), "cannot be won");
  solution = {solve::Status::Limit, {}, 5000};
  EXPECT_EQ(Verdict(solution), "gave up after 5000 states");
}

// Shares are fractions shown as percentages with one decimal, so 0.25 reads 25.0 %. When the
// measures are not exact, the position count becomes a lower bound and the sample size is named.
TEST(EditorCheck, NamesTheMeasuresAndASample) {
  solve::Difficulty d;
  d.solution = {solve::Status::Solved, {{0, 0, 33}, {0, 1, 34}}, 9};
  d.grade = 3;
  d.shortestFirstShots = 2;
  d.positions = 40;
  d.deadEndShare = 0.25;
  d.randomWinShare = 0.5;
  EXPECT_EQ(MeasuresText(d),
            "Grade 3 of 10\n2 first shots begin a shortest win\n40 positions, 25.0 % of them dead ends\n"
            "Random play wins 50.0 % of games within 6 shots");
  d.exact = false;
  d.sampled = 300;
  EXPECT_NE(MeasuresText(d).find("more than 40 positions, 25.0 % of them dead ends (estimated from a sample of 300)"),
            std::string::npos);
  // The other measures are still filled in, yet a level that cannot be won gets no text at all.
  d.solution.status = solve::Status::Unsolvable;
  EXPECT_EQ(MeasuresText(d), "");
}

TEST(EditorCheck, ARunningCheckCanBeCancelled) {
  // Eight balls of eight colours roam an open board with no target: far too many states to finish.
  std::string pieces;
  // Balls B0 to B7 stand on the diagonal of the first eight rows; the last four rows are empty.
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 12; ++col) pieces += row == col && row < 8 ? "B" + std::to_string(row) + " " : ". ";
    pieces += "\n";
  }
  SolveCheck check(orb::testing::BoardOf(pieces, ViewForm::Editor), 0);
  // Cancelled before Wait, which would otherwise block on the endless search.
  check.Cancel();
  EXPECT_EQ(check.Wait().status, solve::Status::Cancelled);
  EXPECT_TRUE(check.Finished());
}

}  // namespace
}  // namespace orb::editor
