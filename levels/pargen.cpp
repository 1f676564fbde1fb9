// pargen: writes the par table of the level pack, the fewest shots of every level as the
// solver finds them, for the game to show beside the player's steps.
//   pargen OUT.txt FILE.lvz...
#include <filesystem>
#include <iostream>
#include <string>

#include "board/levelfile.h"
#include "par/par.h"
#include "platform/files/files.h"
#include "solver/solver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: pargen OUT.txt FILE.lvz...\n";
    return 2;
  }
  std::string table = "# Fewest shots of each level: fingerprint, shots, file (written by pargen)\n";
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    orb::Board board;
    if (orb::ReadLevelFile(path, board, orb::ViewForm::Game).status != orb::LevelReadStatus::Loaded) {
      std::cerr << path.string() << ": cannot read the level\n";
      status = 1;
      continue;
    }
    const orb::solve::Solution solution = orb::solve::Solve(board);
    if (solution.status != orb::solve::Status::Solved) {
      std::cerr << path.string() << ": not solved\n";
      status = 1;
      continue;
    }
    table += orb::par::FormatParLine(orb::par::LevelFingerprint(board),
                                     static_cast<int>(solution.shots.size()),
                                     path.filename().string());
  }
  if (const auto written = orb::files::WriteFileAtomically(argv[1], table); !written) {
    std::cerr << argv[1] << ": " << written.error << "\n";
    return 1;
  }
  return status;
}
