// Start-up: the asset files and names the game relies on, and the form's creation.
#include <gtest/gtest.h>

#include "game/shell/startup.h"
#include "platform/files/files.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

// Checks start-up against real files and against fakes. Test assets built in memory are encoded
// into a temporary program directory, read back by LoadAssets and compared by list sizes and one
// resolved index. Other tests run OnStart or OnDisplayClosing on a ShellFixture and inspect the
// state and timer flags left behind, or damage the assets and search the message that
// ResolveAssetNames returns, where empty text means that nothing is missing.
constexpr const char* kListFiles[] = {"dxg/main.dxg", "dxg/land.dxg", "dxg/ball.dxg", "dxg/anm.dxg",
                                      "dxg/objectball.dxg", "dxg/surface.dxg"};

// Writes the test assets as the seven collection files of a program directory.
void WriteAssetFiles(const Assets& assets, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory / "dxg");
  std::filesystem::create_directories(directory / "dxw");
  for (int list = 0; list < kListCount; ++list) {
    // File n receives lists[n], so kListFiles must keep the order of the lists. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    ASSERT_TRUE(files::WriteFileAtomically(directory / kListFiles[list], assets::EncodeImageList(assets.lists[list])));
  }
  ASSERT_TRUE(files::WriteFileAtomically(directory / "dxw/main.dxw", assets::EncodeWaveList(assets.waves)));
}

TEST(StartupTest, FormCreateShowsTheIntroOverAnEmpty15By15Board) {
  ShellFixture f;
  // Width, cursor and screen begin with values other than the expected ones, so the checks pass
  // only if OnStart sets them.
  f.game.play.board.boardWidth = 3;
  f.game.play.cursorKind = rules::Cursor::Go;
  f.game.screenState = Screen::MainMenu;
  OnStart(f.game, f.shell);
  EXPECT_TRUE(f.timers.frameTimer);
  EXPECT_EQ(f.game.play.board.boardWidth, 15);
  EXPECT_EQ(f.game.play.board.cells.size(), 225u);
  EXPECT_EQ(f.game.play.board.scrollX, 290);
  EXPECT_EQ(f.game.play.board.scrollY, 15);
  EXPECT_EQ(f.game.play.cursorKind, rules::Cursor::Plain);
  EXPECT_EQ(f.game.screenState, Screen::Intro);
  EXPECT_EQ(f.game.options.savedOptions, f.game.options.options);
}

TEST(StartupTest, FinalizeStopsBothTimers) {
  ShellFixture f;
  f.timers.frameTimer = f.timers.playClock = true;
  OnDisplayClosing(f.game, f.shell);
  EXPECT_FALSE(f.timers.frameTimer);
  EXPECT_FALSE(f.timers.playClock);
}

TEST(StartupTest, NamesResolveOnceToTheirIndices) {
  const Assets assets = MakeTestAssets();
  const auto& main = assets.List(ListId::Main);
  EXPECT_EQ(assets.main.exit, 36);
  EXPECT_EQ(main.items[static_cast<std::size_t>(assets.main.cursorgo)].name, "cursorgo");
  EXPECT_EQ(main.items[static_cast<std::size_t>(assets.main.hotsel)].name, "hotsel");
}

TEST(StartupTest, EveryMissingItemAndWaveIsNamedInOneMessage) {
  Assets assets = MakeTestAssets();
  EXPECT_EQ(ResolveAssetNames(assets), "");
  auto& main = assets.lists[0].items;
  // Both renames use resolved indices, so they must come before the resize below, which can leave
  // those indices past the end.
  main[static_cast<std::size_t>(assets.main.hotbtn2)].name = "hotbtn3";
  main[static_cast<std::size_t>(assets.main.cursor)].name = "CURSOR";  // letter case does not matter
  assets.waves.items.pop_back();                                        // "win"
  main.resize(33);                                                      // drops 33..35 and every name
  const std::string message = ResolveAssetNames(assets);
  EXPECT_NE(message.find("dxg/main.dxg lacks the items with index 33, 34, 35\n"), std::string::npos) << message;
  EXPECT_NE(message.find("\"hotbtn2\""), std::string::npos);
  EXPECT_NE(message.find("\"sellev\""), std::string::npos);
  EXPECT_NE(message.find("dxw/main.dxw lacks the waves named \"win\""), std::string::npos) << message;
  // The quotes matter: the path dxg/main.dxg is in the message, but a quoted "main" must not be.
  EXPECT_EQ(message.find("\"main\""), std::string::npos);

  Assets renamed = MakeTestAssets();
  // The damaged list above gives a message anyway; here the capitals are the only change, so empty
  // text proves that they resolve.
  renamed.lists[0].items[static_cast<std::size_t>(renamed.main.cursor)].name = "CURSOR";
  EXPECT_EQ(ResolveAssetNames(renamed), "");
}

TEST(StartupTest, LoadsTheSevenFilesFromTheProgramDirectory) {
  TempProgramDirectory directory;
  const Assets written = MakeTestAssets();
  WriteAssetFiles(written, directory.path());
  const ReadResult<Assets> loaded = LoadAssets(directory.path());
  // Stops the test on failure, before loaded-> reaches for assets that were not read.
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.error, "");
  for (int list = 0; list < kListCount; ++list) {
    EXPECT_EQ(loaded->lists[list].items.size(), written.lists[list].items.size()) << list;
  }
  EXPECT_EQ(loaded->main.hotsel, written.main.hotsel);
}

TEST(StartupTest, MissingOrUnreadableFilesAreNamed) {
  TempProgramDirectory directory;
  WriteAssetFiles(MakeTestAssets(), directory.path());
  std::filesystem::remove(directory.path() / "dxg/anm.dxg");
  // One file is gone and another has unusable content; both must be named, so loading may not stop
  // at the first failure.
  ASSERT_TRUE(files::WriteFileAtomically(directory.path() / "dxw/main.dxw", std::string_view("not a wave list")));
  const ReadResult<Assets> loaded = LoadAssets(directory.path());
  EXPECT_FALSE(loaded);
  const std::string message = loaded.error;
  EXPECT_NE(message.find("dxg/anm.dxg"), std::string::npos) << message;
  EXPECT_NE(message.find("dxw/main.dxw"), std::string::npos) << message;
  // npos means not found: an intact file must stay out of the message.
  EXPECT_EQ(message.find("dxg/main.dxg"), std::string::npos) << message;
}

}  // namespace
}  // namespace orb::shell
