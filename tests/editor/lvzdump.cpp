// Test helper: prints a level file's size and every cell that holds a piece or a surface, one
// line each: "row col kind image surface". Exits with 1 when the file cannot be read.
#include <cstdio>

#include "board/levelfile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lvzdump FILE.lvz\n");
    return 2;
  }
  orb::Board board;
  const orb::LevelReadResult read = orb::ReadLevelFile(argv[1], board, orb::ViewForm::Editor);
  if (read.status != orb::LevelReadStatus::Loaded) {
    std::fprintf(stderr, "lvzdump: %s: %s\n", argv[1], read.detail.c_str());
    return 1;
  }
  std::printf("size %d %d\n", board.boardWidth, board.boardHeight);
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const orb::tcell& cell = board.Cell(row, col);
      if (cell.kindLength == 0 && cell.surface == -1) continue;
      const std::string kind(cell.Kind());
      std::printf("%d %d %s %d %d\n", row, col, kind.empty() ? "-" : kind.c_str(), cell.image,
                  cell.surface);
    }
  }
  return 0;
}
