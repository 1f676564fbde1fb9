// The level left unfinished, kept in its own file and put back in the next run; and the
// closing panel after the last level.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "board/levelfile.h"
#include "game/shell/catalogue.h"
#include "game/shell/ending.h"
#include "game/shell/frame.h"
#include "game/shell/progress.h"
#include "game/shell/resume.h"
#include "game/shell/screens.h"
#include "game/shell/startup.h"
#include "par/par.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;
using rules::Mark;

// Three levels alike: a ball at [1][0] that wins in two shots into the target at [4][1].
constexpr const char* kLevel =
    ".  .  .  .  .\n"
    "B1 .  .  .  .\n"
    ".  .  .  .  .\n"
    ".  .  .  .  .\n"
    ".  T1 .  .  .\n";

// The temporary directory outlives each StartRun, so a test plays in one run, starts another and
// sees only what the files carried over. Each test starts with the three level files written and
// one run begun.
struct ResumeTest : ::testing::Test, ShellFixture {
  ResumeTest() {
    for (int n = 1; n <= 3; ++n) {
      const std::vector<std::uint8_t> bytes = EncodeLevel(orb::testing::BoardOf(kLevel));
      std::ofstream(LevelPath(n), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The level files have to be on disk first: the start fills the catalogue that StartPicked
    // indexes.
    StartRun();
  }
  std::filesystem::path LevelPath(int n) const { return directory.path() / "level" / (std::to_string(n) + ".lvz"); }
  // A new run of the program on the same files.
  void StartRun() {
    // A fresh Game drops everything held in memory, so any state found afterwards came from disk.
    // The fakes are not reset, which is why tests clear display.calls and dialogs.messages
    // themselves.
    game = Game{};
    OnStart(game, shell);
    game.screenState = Screen::LevelSelect;
  }
  // Sets the selection by hand, then starts it with Enter. n counts from 1 and the catalogue from
  // 0, so level 3 is column 2 of row 0. A failed ASSERT here leaves only this helper; the calling
  // test goes on.
  void StartPicked(int n) {
    game.catalogueRow = 0;
    game.catalogueCol = n - 1;
    game.levelFile = game.catalogue.levelCatalogue[static_cast<std::size_t>(n - 1)];
    game.levelNumber = n;
    game.screenState = Screen::LevelSelect;
    OnKey(game, shell, kKeyEnter);
    ASSERT_EQ(game.screenState, Screen::Playing);
  }
  // Fires and runs frames until the ball rests. The bound of 2000 frames keeps a ball that never
  // stops from hanging the test, so callers check the outcome themselves.
  void Shoot(int row, int col, Mark direction) {
    ShellHost host(game, shell);
    rules::testing::SelectAndFire(game.play, host, row, col, direction);
    for (int frame = 0; frame < 2000 && game.play.ballMoving; ++frame) OnFrame(game, shell);
  }
  // Ten columns to a row, counted from 0: level 2 gives 0 * 10 + 1 = 1.
  int PickedIndex() const { return game.catalogueRow * 10 + game.catalogueCol; }
  bool ResumeFileThere() const { return std::filesystem::exists(ResumeFilePath(shell)); }
};

TEST_F(ResumeTest, ALevelLeftUnfinishedComesBackInTheNextRunUntilItIsWon) {
  StartPicked(2);
  Shoot(1, 0, Mark::DownRight);
  // Set by hand to a value a fresh level would not have, so finding 75 later proves that the time
  // was restored.
  game.elapsedSeconds = 75;
  const Board left = game.play.board;
  ReturnToMainMenu(game, shell);  // the in-game menu's main menu
  ASSERT_TRUE(ResumeFileThere());
  for (const auto& entry : std::filesystem::directory_iterator(ResumeFilePath(shell).parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "written atomically";
  }

  StartRun();
  // With nothing solved, the pick would otherwise be index 0, so 1 can only come from the level
  // kept.
  EXPECT_EQ(PickedIndex(), 1) << "the level in progress is picked";
  EXPECT_TRUE(InProgress(game, LevelPath(2)));
  // Shoot's frames left draw calls behind; without this the count would cover more than one frame.
  display.calls.clear();
  OnFrame(game, shell);
  EXPECT_EQ(std::ranges::count_if(display.calls, [&](const DrawCall& call) { return call.item == Item("inprogress"); }), 1)
      << "its tile is marked";

  // No StartPicked here: Enter has to act on the selection the start itself made.
  OnKey(game, shell, kKeyEnter);
  ASSERT_EQ(game.screenState, Screen::Playing);
  rules::testing::ExpectSameCells(game.play.board, left);
  EXPECT_EQ(game.play.steps, 1);
  EXPECT_EQ(game.elapsedSeconds, 75);
  EXPECT_EQ(game.levelNumber, 2);
  EXPECT_TRUE(timers.playClock);

  // The first shot, fired in the earlier run, left the ball at [4][0]; this one wins only if that
  // position came back.
  Shoot(4, 0, Mark::DownLeft);
  ASSERT_TRUE(game.play.levelWon);
  EXPECT_FALSE(ResumeFileThere()) << "a won level is no longer in progress";
  StartRun();
  EXPECT_FALSE(InProgress(game, LevelPath(2)));
  EXPECT_EQ(PickedIndex(), 0) << "the first level not solved";
}

TEST_F(ResumeTest, ClosingTheWindowKeepsTheLevelAShotUnderWayAsBeforeIt) {
  StartPicked(3);
  Shoot(1, 0, Mark::DownRight);
  const Board afterOne = game.play.board;
  ShellHost host(game, shell);
  // Fired without Shoot, which would run frames until the ball stopped; here it has to be still
  // moving when the window closes.
  rules::testing::SelectAndFire(game.play, host, 4, 0, Mark::DownLeft);
  ASSERT_TRUE(game.play.ballMoving);
  OnDisplayClosing(game, shell);

  StartRun();
  EXPECT_EQ(PickedIndex(), 2);
  OnKey(game, shell, kKeyEnter);
  // One shot had finished and the second was in flight, so the kept position counts 1 step, with
  // the ball back at [4][0].
  EXPECT_EQ(game.play.steps, 1);
  EXPECT_EQ(game.play.board.Cell(4, 0).Kind(), kind::kBall) << "no ball lost";
  // R starts it afresh; leaving it at its start keeps nothing.
  OnKey(game, shell, 'R');
  EXPECT_EQ(game.play.steps, 0);
  EXPECT_EQ(game.play.board.Cell(1, 0).Kind(), kind::kBall);
  OnDisplayClosing(game, shell);
  EXPECT_FALSE(ResumeFileThere());
}

TEST_F(ResumeTest, AnUnusableFileStartsTheGameAsUsualAndSaysNothing) {
  // With level 1 solved, the usual pick is index 1, distinct from both the kept level 3 (index 2)
  // and a zeroed selection.
  std::ofstream(ProgressFilePath(shell)) << "2 10 1.lvz\n";  // level 1 is solved
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const std::vector<Case> cases = {
      {"missing", [&] { std::filesystem::remove(ResumeFilePath(shell)); }},
      {"random bytes", [&] { std::ofstream(ResumeFilePath(shell)) << "\x01\x02 not a board at all"; }},
      {"cut short",
       [&] {
         const auto size = std::filesystem::file_size(ResumeFilePath(shell));
         std::filesystem::resize_file(ResumeFilePath(shell), size - 7);
       }},
      {"a level that is gone", [&] { std::filesystem::remove(LevelPath(3)); }},
  };
  // Each round writes a sound resume file first and then spoils it, so the cases do not depend on
  // each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun();
    StartPicked(3);
    Shoot(1, 0, Mark::DownRight);
    ReturnToMainMenu(game, shell);
    ASSERT_TRUE(ResumeFileThere());
    c.spoil();
    // Only messages from the start that meets the spoiled file should count.
    dialogs.messages.clear();
    StartRun();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(game.resume.levelFile.empty());
    EXPECT_EQ(PickedIndex(), 1) << "the first level not solved";
    EXPECT_NE(FindProgress(game, LevelPath(1)), nullptr) << "progress is not touched";
    // Level 2 is used because the last case leaves no level 3 to start.
    StartPicked(2);
    EXPECT_EQ(game.play.steps, 0) << "the level starts afresh";
    // Puts back the level a case removed, so that a round after it could still start level 3.
    if (!std::filesystem::exists(LevelPath(3))) {
      const std::vector<std::uint8_t> bytes = EncodeLevel(orb::testing::BoardOf(kLevel));
      std::ofstream(LevelPath(3), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

TEST_F(ResumeTest, WinningTheLastLevelEndsOnTheClosingPanel) {
  // Levels 1 and 3 solved before; level 2 never.
  game.progress["1.lvz"] = {4, 30};
  Board level = orb::testing::BoardOf(kLevel);
  ReadLevelFile(LevelPath(1), level, ViewForm::Game);
  // The par is keyed by the board's fingerprint, so this one entry serves all three levels.
  game.par.known[par::LevelFingerprint(level)] = 2;
  StartPicked(3);
  Shoot(1, 0, Mark::DownRight);
  Shoot(4, 0, Mark::DownLeft);
  ASSERT_TRUE(game.play.levelWon);
  ASSERT_TRUE(IsLastLevel(game));
  OnKey(game, shell, kKeyEnter);
  ASSERT_EQ(game.screenState, Screen::Ending);
  // Every level has the same board, so the same par: 2 for each of the two solved.
  EXPECT_EQ(game.ending, (EndingFigures{2, 3, 4 + 2, 2 + 2}));
  display.calls.clear();
  OnFrame(game, shell);
  EXPECT_EQ(display.calls[1], DrawMain(Item("ending"), 208, 167));

  // Each key leaves the panel, so the screen is set back before the next one.
  for (int key : {kKeyEnter, kKeyEscape}) {
    game.screenState = Screen::Ending;
    OnKey(game, shell, key);
    EXPECT_EQ(game.screenState, Screen::LevelSelect);
  }
  game.screenState = Screen::Ending;
  PointAt(400, 400);
  OnClick(game, shell, {400, 400});
  EXPECT_EQ(game.screenState, Screen::LevelSelect);

  // Any other level's win panel goes on to the next level as before.
  StartPicked(1);
  Shoot(1, 0, Mark::DownRight);
  Shoot(4, 0, Mark::DownLeft);
  OnKey(game, shell, kKeyEnter);
  EXPECT_EQ(game.screenState, Screen::Playing);
  EXPECT_EQ(game.levelNumber, 2);
}

}  // namespace
}  // namespace orb::shell
