/*
 * Counts balls and targets per image number in one pass over the board, then compares the two
 * counts for each image that has a ball. The results are plain sentences, which a second function
 * joins into one message.
 */
#include "editor/levelcheck.h"

#include <map>

#include "editor/document.h"

namespace orb::editor {
namespace {

constexpr int kFilledTarget = 16;

struct Colour {
  std::vector<std::string> ballCells;
  int targets = 0;
};

}  // namespace

std::vector<std::string> LevelFaults(const Board& board) {
  // The map keeps the faults in ascending order of image number.
  std::map<int, Colour> colours;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const tcell& cell = board.Cell(row, col);
      if (cell.KindIs(kind::kBall)) colours[cell.image].ballCells.push_back(CellName({row, col}));
      if (cell.KindIs(kind::kObjectBall)) ++colours[cell.image].targets;
    }
  }
  std::vector<std::string> faults;
  bool anyBall = false;
  for (const auto& [image, colour] : colours) {
    const int balls = static_cast<int>(colour.ballCells.size());
    // Targets without a ball are no fault here.
    if (balls == 0) continue;
    anyBall = true;
    // Three balls of image 2 need three targets, while three balls of image 16 need just one.
    const int needed = image == kFilledTarget ? 1 : balls;
    if (colour.targets >= needed) continue;
    std::string cells;
    for (const std::string& name : colour.ballCells) cells += (cells.empty() ? "" : "; ") + name;
    faults.push_back("Ball " + std::to_string(image) + " at " + cells + ": " +
                     std::to_string(colour.targets) + " target(s) of its colour for " +
                     std::to_string(balls) + " ball(s).");
  }
  if (!anyBall) faults.push_back("There is no ball on the board.");
  return faults;
}

std::string LevelFaultsMessage(const std::vector<std::string>& faults) {
  std::string text = "The level was saved, but it can never be won:";
  for (const std::string& fault : faults) text += "\n" + fault;
  return text;
}

}  // namespace orb::editor
