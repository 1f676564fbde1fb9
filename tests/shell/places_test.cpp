// An installed game: the shipped data in one place, the options, progress, saves and the
// player's own levels in folders of the home directory that do not exist yet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/shell/catalogue.h"
#include "game/shell/layout.h"
#include "game/shell/options.h"
#include "game/shell/progress.h"
#include "game/shell/slots.h"
#include "tests/shell/fakes.h"

namespace orb::shell::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Builds a game whose data, settings and player folders are separate branches of the fixture's
// directory, with only the data's level folder made beforehand. One test fills both level folders
// with dummy files and checks the order of the catalogue. The other saves options, a win and a
// slot, then looks at which files appeared in which branch.
class InstalledGameTest : public ::testing::Test, public ShellFixture {
 protected:
  InstalledGameTest() {
    shell.places.data = directory.path() / "share";
    shell.places.settings = directory.path() / "home" / ".config" / "marbloom2";
    shell.places.player = directory.path() / "home" / ".local" / "share" / "marbloom2";
    shell.places.perUser = true;
    fs::create_directories(shell.places.data / "level");
  }
  // Any bytes do: the catalogue lists files by name.
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
};

TEST_F(InstalledGameTest, CatalogueListsTheShippedPackThenThePlayersLevels) {
  const fs::path shipped = shell.places.data / "level";
  const fs::path own = shell.places.player / "level";
  for (const char* name : {"10.lvz", "2.lvz", "1.lvz"}) Touch(shipped / name);
  // As plain text "10.lvz" sorts before "2.lvz" and "a10.lvz" before "A9.LVZ"; the order expected
  // below needs numbers compared by value and letter case ignored. The text file must be left out.
  for (const char* name : {"b.lvz", "a10.lvz", "A9.LVZ", "notes.txt"}) Touch(own / name);
  FillLevelCatalogue(game, shell);
  EXPECT_THAT(game.catalogue.levelCatalogue,
              ElementsAre(shipped / "1.lvz", shipped / "2.lvz", shipped / "10.lvz",
                          own / "A9.LVZ", own / "a10.lvz", own / "b.lvz"));
  EXPECT_EQ(game.levelFile, shipped / "1.lvz");
}

TEST_F(InstalledGameTest, WritesMakeTheirFoldersInTheHomeAndNothingBesideTheData) {
  ASSERT_TRUE(SaveOptions(game, shell));
  game.levelFile = shell.places.data / "level" / "001.lvz";
  game.play.steps = 4;
  RecordWin(game, shell);
  game.slots.slot = 1;
  SaveSlot(game, shell);

  EXPECT_THAT(dialogs.messages, ::testing::IsEmpty());
  EXPECT_TRUE(fs::is_regular_file(shell.places.settings / "option.ini"));
  EXPECT_TRUE(fs::is_regular_file(shell.places.settings / "progress.txt"));
  // Slots count from zero, so slot 1 is written as 2.sav.
  EXPECT_TRUE(fs::is_regular_file(shell.places.player / "save" / "2.sav"));
  std::vector<fs::path> dataFiles;
  for (const auto& entry : fs::recursive_directory_iterator(shell.places.data)) {
    dataFiles.push_back(entry.path());
  }
  // The walk is recursive, so a stray file at any depth would show. The level named above is never
  // created, which leaves just the folder the constructor made.
  EXPECT_THAT(dataFiles, ElementsAre(shell.places.data / "level"));
}

}  // namespace
}  // namespace orb::shell::testing
