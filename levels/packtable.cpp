// packtable: prints the Markdown table of a level pack from its sources: number, name, size,
// balls, fewest shots and the states the solver explored.
//   packtable SOURCE.txt...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "levels/levelsource.h"
#include "solver/solver.h"

int main(int argc, char** argv) {
  std::cout << "| Level | Name | Size | Balls | Fewest shots | States |\n"
               "|---|---|---|---|---|---|\n";
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = orb::levels::ParseLevelSource(text.str());
    if (!in || !parsed.level) {
      std::cerr << argv[i] << ": " << (in ? parsed.error : "cannot read") << "\n";
      status = 1;
      continue;
    }
    const orb::Board& board = parsed.level->board;
    int balls = 0;
    for (const orb::tcell& cell : board.cells) balls += cell.KindIs(orb::kind::kBall);
    const orb::solve::Solution solution = orb::solve::Solve(board);
    const bool solved = solution.status == orb::solve::Status::Solved;
    if (!solved) status = 1;
    std::cout << "| " << std::filesystem::path(argv[i]).stem().string() << " | " << parsed.level->name
              << " | " << board.boardWidth << " x " << board.boardHeight << " | " << balls << " | "
              << (solved ? std::to_string(solution.shots.size()) : "not solvable") << " | "
              << solution.states << " |\n";
  }
  return status;
}
