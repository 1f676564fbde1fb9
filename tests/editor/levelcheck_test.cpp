// The save-time check: a table of small boards, and no false alarm on the shipped levels.
#include "editor/levelcheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board/levelfile.h"

namespace orb::editor {
namespace {

// The order is kind, colour, row, column: {ball, 3, 2, 4} is ball 3 at row 2, column 4. Rows and
// columns count from 0, and the messages show the same numbers.
struct Piece {
  std::string_view kind;
  int image, row, col;
};

// The size is set before ResetBoard, so the reset works on 7 x 7 cells, and the pieces come after
// it, so it cannot take them away.
Board MakeBoard(std::initializer_list<Piece> pieces) {
  Board board;
  board.boardWidth = board.boardHeight = 7;
  ResetBoard(board, ViewForm::Editor);
  for (const Piece& p : pieces) {
    board.Cell(p.row, p.col).SetKind(p.kind);
    board.Cell(p.row, p.col).image = p.image;
  }
  return board;
}

TEST(LevelCheck, NamesTheColoursAndCellsThatKeepALevelFromBeingWon) {
  const std::string_view ball = kind::kBall, target = kind::kObjectBall, land = kind::kLand;
  // A colour is at fault when it has fewer targets than balls: two balls 1 with one target fail,
  // one ball 0 with a spare target 5 passes. Colour 16 differs, as one target is enough for its
  // two balls, but none is still a fault.
  struct Case {
    const char* what;
    Board board;
    std::vector<std::string> faults;
  } cases[] = {
      {"empty board", MakeBoard({}), {"There is no ball on the board."}},
      {"no ball, only land and targets", MakeBoard({{land, 0, 1, 1}, {target, 2, 3, 3}}),
       {"There is no ball on the board."}},
      {"ball without target", MakeBoard({{ball, 3, 2, 4}, {land, 0, 2, 5}}),
       {"Ball 3 at row 2, column 4: 0 target(s) of its colour for 1 ball(s)."}},
      {"target of another colour", MakeBoard({{ball, 3, 0, 0}, {target, 4, 0, 2}}),
       {"Ball 3 at row 0, column 0: 0 target(s) of its colour for 1 ball(s)."}},
      {"two balls, one target; another colour fine",
       MakeBoard({{ball, 1, 0, 0}, {ball, 1, 6, 6}, {target, 1, 3, 3}, {ball, 2, 1, 0}, {target, 2, 1, 6}}),
       {"Ball 1 at row 0, column 0; row 6, column 6: 1 target(s) of its colour for 2 ball(s)."}},
      {"target without ball", MakeBoard({{ball, 0, 0, 0}, {target, 0, 0, 3}, {target, 5, 4, 4}}), {}},
      {"fine", MakeBoard({{ball, 0, 0, 0}, {ball, 0, 1, 0}, {target, 0, 0, 3}, {target, 0, 5, 5}}), {}},
      {"ball 16 needs one filled target", MakeBoard({{ball, 16, 0, 0}, {ball, 16, 1, 1}, {target, 16, 3, 3}}), {}},
      {"ball 16 without", MakeBoard({{ball, 16, 2, 2}}),
       {"Ball 16 at row 2, column 2: 0 target(s) of its colour for 1 ball(s)."}},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelFaults(c.board), c.faults) << c.what;
  EXPECT_EQ(LevelFaultsMessage({"a.", "b."}), "The level was saved, but it can never be won:\na.\nb.");
}

// Every shipped level can be won, so the check must find nothing in any of them.
TEST(LevelCheck, FindsNothingInTheShippedLevels) {
  // Counted so that an empty or wrong folder cannot pass as a folder without faults.
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORB_DIST_DIR) / "level")) {
    // Other files in the folder are skipped. The comparison is exact, so an extension in capitals
    // is passed over too.
    if (entry.path().extension() != ".lvz") continue;
    Board board;
    ASSERT_EQ(ReadLevelFile(entry.path(), board, ViewForm::Editor).status, LevelReadStatus::Loaded);
    EXPECT_EQ(LevelFaults(board), std::vector<std::string>{}) << entry.path();
    ++levels;
  }
  EXPECT_GE(levels, 100);
}

}  // namespace
}  // namespace orb::editor
