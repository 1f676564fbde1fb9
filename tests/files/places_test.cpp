/*
 * Checks where data, settings and the player's files are looked for, depending on the program's
 * directory, whether it is writable, and the home variables. FindPlaces receives the environment
 * as a function, so a test can supply variables of its own without changing those of the process.
 * MakeFolder is tested on a real directory.
 */
#include "platform/files/places.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/scratch_directory.h"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

// The map is moved into the closure, so the returned function stays valid after the argument is
// gone. A missing name gives an empty string, just like a variable that is set but empty.
Environment Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  };
}

// Relative to the program's directory: from usr/games it leads to usr/share/marbloom2, which the
// cases below expect without the dots.
const fs::path kShare = fs::path("..") / "share" / "marbloom2";

TEST(FindPlaces, ARunDirectoryKeepsEverythingBesideTheProgram) {
  testing::ScratchDirectory dir;
  fs::create_directories(dir.path() / "DXG");  // found in any letter case
  const Places places = FindPlaces(dir.path(), true, kShare, Env({{"HOME", "/home/p"}}));
  EXPECT_FALSE(places.perUser);
  EXPECT_EQ(places.data, dir.path());
  EXPECT_EQ(places.SettingsFile("option.ini"), dir.path() / "option.ini");
  EXPECT_EQ(places.PlayerLevels(), dir.path() / "level");
  EXPECT_EQ(places.ShippedLevels(), places.PlayerLevels());
}

TEST(FindPlaces, AnInstalledProgramKeepsThePlayersFilesInTheHome) {
  testing::ScratchDirectory dir;
  const fs::path games = dir.path() / "usr" / "games";
  fs::create_directories(games);
  fs::create_directories(dir.path() / "run" / "dxg");
  struct Case {
    const char* what;
    fs::path program;
    bool writable;
    std::map<std::string, std::string> env;
    fs::path data, settings, player;
  };
  // Being writable is not enough to keep files beside the program: root may write to usr/games,
  // but no dxg folder is there. The run directory has one, so its data stays in place, while the
  // missing write access sends settings and player files to the home. A relative XDG value such as
  // rel/data is treated like an empty one.
  const Case cases[] = {
      {"installed, XDG set", games, false,
       {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}},
       dir.path() / "usr" / "share" / "marbloom2", "/cfg/marbloom2", "/dat/marbloom2"},
      {"installed and writable (root)", games, true, {{"HOME", "/root"}},
       dir.path() / "usr" / "share" / "marbloom2", "/root/.config/marbloom2",
       "/root/.local/share/marbloom2"},
      {"empty and relative XDG fall back", games, false,
       {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "rel/data"}},
       dir.path() / "usr" / "share" / "marbloom2", "/home/p/.config/marbloom2",
       "/home/p/.local/share/marbloom2"},
      {"run directory, read only", dir.path() / "run", false, {{"HOME", "/home/p"}},
       dir.path() / "run", "/home/p/.config/marbloom2", "/home/p/.local/share/marbloom2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Places places = FindPlaces(c.program, c.writable, kShare, Env(c.env));
    EXPECT_TRUE(places.perUser);
    EXPECT_EQ(places.data, c.data);
    EXPECT_EQ(places.settings, c.settings);
    EXPECT_EQ(places.player, c.player);
    EXPECT_EQ(places.PlayerLevels(), c.player / "level");
    EXPECT_EQ(places.ShippedLevels(), c.data / "level");
  }
}

TEST(MakeFolder, CreatesTheMissingFolderAndItsParents) {
  testing::ScratchDirectory dir;
  // The result tells whether the folder is there afterwards, not whether this call made it, so the
  // repeated call below succeeds too.
  EXPECT_TRUE(MakeFolder(dir.path() / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b"));
  EXPECT_TRUE(MakeFolder(dir.path() / "a" / "b"));  // already there
  std::ofstream(dir.path() / "plain") << "x";
  // A plain file stands where a parent folder is needed, so this has to fail.
  EXPECT_FALSE(MakeFolder(dir.path() / "plain" / "c"));
}

}  // namespace
}  // namespace orb::files
