// packtable: prints the Markdown table of a level pack from its sources: number, name, size,
// balls, fewest shots, the states the solver explored and the difficulty measures and grade.
//   packtable SOURCE.txt...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "levels/levelsource.h"
#include "solver/grade.h"

// Each source becomes one table row, graded by the solver as it is reached. A source that cannot
// be read or parsed gets a message on the error stream and no row; one that is not solved still
// gets a row. Either makes the exit status 1, but the remaining sources are processed all the
// same.
int main(int argc, char** argv) {
  std::cout << "| Level | Name | Size | Balls | Fewest shots | States | First shots | Positions | Dead ends "
               "| Random wins | Grade |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|\n";
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = orb::levels::ParseLevelSource(text.str());
    if (!in || !parsed) {
      std::cerr << argv[i] << ": " << (in ? parsed.error : "cannot read") << "\n";
      status = 1;
      continue;
    }
    const orb::Board& board = parsed->board;
    int balls = 0;
    // Adds one for each cell holding a ball; targets are another kind and are not counted.
    for (const orb::tcell& cell : board.cells) balls += cell.KindIs(orb::kind::kBall);
    const orb::solve::Difficulty difficulty = orb::solve::Grade(board);
    const orb::solve::Solution& solution = difficulty.solution;
    const bool solved = solution.status == orb::solve::Status::Solved;
    if (!solved) status = 1;
    std::cout << "| " << std::filesystem::path(argv[i]).stem().string() << " | " << parsed->name
              << " | " << board.boardWidth << " x " << board.boardHeight << " | " << balls << " | "
              << (solved ? std::to_string(solution.shots.size()) : "not solvable") << " | "
              << solution.states << " | ";
    if (solved) {
      // Without an exact result the position count is shown as a lower bound ("over N") and the
      // dead-end share is marked as sampled.
      std::cout << difficulty.shortestFirstShots << " | " << (difficulty.exact ? "" : "over ") << difficulty.positions
                << " | " << orb::solve::PercentText(difficulty.deadEndShare) << (difficulty.exact ? "" : " (sampled)") << " | "
                << orb::solve::PercentText(difficulty.randomWinShare) << " | " << difficulty.grade << " |\n";
    } else {
      // Closes the five measure columns as empty cells, so that the row keeps all eleven columns.
      std::cout << "| | | | |\n";
    }
  }
  return status;
}
