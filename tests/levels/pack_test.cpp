// The shipped level pack as the build leaves it in the run directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "board/levelfile.h"
#include "platform/assets/collections.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

const fs::path kLevelDir = fs::path(ORB_DIST_DIR) / "level";
const fs::path kPictureDir = fs::path(ORB_DIST_DIR) / "dxg";

std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kLevelDir)) {
    if (entry.path().extension() == ".lvz") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LevelPack, HoldsLevels001To100) {
  std::vector<std::string> expected;
  for (int n = 1; n <= 100; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.lvz", n);
    expected.push_back(name);
  }
  EXPECT_EQ(LevelNames(), expected);
}

// Every level is a square board of 7 to 15 cells a side with at least one ball, saved as the
// editor saves: computed diamonds, no marks, empty tags, only the four piece kinds.
TEST(LevelPack, LevelsAreWellFormedEditorFiles) {
  for (const std::string& name : LevelNames()) {
    SCOPED_TRACE(name);
    Board board;
    ASSERT_EQ(ReadLevelFile(kLevelDir / name, board, ViewForm::Editor).status, LevelReadStatus::Loaded);
    EXPECT_EQ(board.boardWidth, board.boardHeight);
    EXPECT_GE(board.boardWidth, 7);
    EXPECT_LE(board.boardWidth, 15);
    Board computed = board;
    ComputeCellShapes(computed);
    EXPECT_EQ(board.shapes, computed.shapes);
    int balls = 0;
    for (const tcell& cell : board.cells) {
      EXPECT_EQ(cell.mark, -1);
      EXPECT_EQ(cell.tagLength, 0);
      const bool piece = cell.KindIs(kind::kLand) || cell.KindIs(kind::kBall) ||
                         cell.KindIs(kind::kOther) || cell.KindIs(kind::kObjectBall);
      EXPECT_TRUE(piece || cell.kindLength == 0);
      EXPECT_EQ(piece, cell.image >= 0);
      balls += cell.KindIs(kind::kBall);
    }
    EXPECT_GE(balls, 1);
  }
}

// Every picture a level names exists in the image lists the build ships.
TEST(LevelPack, NamesOnlyPicturesThatExist) {
  const std::pair<std::string_view, const char*> kLists[] = {
      {kind::kLand, "land.dxg"}, {kind::kBall, "ball.dxg"}, {kind::kOther, "anm.dxg"},
      {kind::kObjectBall, "objectball.dxg"}};
  std::map<std::string_view, int> itemCount;
  for (auto [code, file] : kLists) {
    const auto list = assets::ReadImageList(kPictureDir / file);
    ASSERT_TRUE(list) << list.error;
    itemCount[code] = int(list.value->items.size());
  }
  const auto surfaces = assets::ReadImageList(kPictureDir / "surface.dxg");
  ASSERT_TRUE(surfaces) << surfaces.error;
  const int surfaceCount = int(surfaces.value->items.size());

  for (const std::string& name : LevelNames()) {
    SCOPED_TRACE(name);
    Board board;
    ASSERT_EQ(ReadLevelFile(kLevelDir / name, board, ViewForm::Editor).status, LevelReadStatus::Loaded);
    for (const tcell& cell : board.cells) {
      EXPECT_LT(cell.surface, surfaceCount);
      if (cell.kindLength == 0) continue;
      EXPECT_LT(cell.image, itemCount[cell.Kind()]) << "kind " << cell.Kind();
    }
  }
}

}  // namespace
}  // namespace orb
