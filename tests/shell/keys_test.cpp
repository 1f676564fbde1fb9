// Keys beyond Escape: the menus by arrows and Enter, and undo, restart, hint and next level
// while playing. Every other screen ignores them.
#include <gtest/gtest.h>

#include <fstream>

#include "board/levelfile.h"
#include "game/shell/catalogue.h"
#include "game/shell/screens.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;
using rules::Mark;

// Drives the shell through OnKey and checks the resulting screen, highlight, step count, board and
// what the fakes recorded. Tests that need a board call PlayLevelOne, which writes the levels,
// fills the catalogue and loads 1.lvz, in that order. Shoot then plays shots straight through the
// rules, without keys, so that the keys pressed in the test are the only ones being tested. Sound
// effects are switched on in the saved options so that button presses show up in sound.events.
struct KeysTest : ::testing::Test, ShellFixture {
  KeysTest() { game.options.savedOptions.soundeffect = "1"; }
  void Press(int key, bool control = false) { OnKey(game, shell, key, control); }

  // Level files 1.lvz and 2.lvz: a ball at [1][0] that wins in two shots into the target at
  // [4][1]; level 2 has an extra land piece at [0][4] to tell it apart.
  void WriteLevels() {
    for (int n = 1; n <= 2; ++n) {
      Board board = orb::testing::BoardOf(
          ".  .  .  .  .\n"
          "B1 .  .  .  .\n"
          ".  .  .  .  .\n"
          ".  .  .  .  .\n"
          ".  T1 .  .  .\n");
      if (n == 2) orb::testing::Place(board, 0, 4, "L0");
      const std::vector<std::uint8_t> bytes = EncodeLevel(board);
      // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
      // file before the catalogue is filled. Binary mode keeps the encoded bytes unaltered.
      std::ofstream(directory.path() / "level" / (std::to_string(n) + ".lvz"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  void PlayLevelOne() {
    WriteLevels();
    FillLevelCatalogue(game, shell);
    game.levelFile = directory.path() / "level" / "1.lvz";
    LoadLevelFile(game, shell, directory.path() / "level" / "1.lvz");
    game.screenState = Screen::Playing;
  }
  void Shoot(int row, int col, Mark direction) {
    ShellHost host(game, shell);
    rules::testing::SelectAndFire(game.play, host, row, col, direction);
    // Runs until the ball has stopped, so the next Shoot must name the cell where it came to rest:
    // after [1][0] DownRight that is [4][0].
    rules::testing::RunToArrival(game.play, host);
  }
};

TEST_F(KeysTest, ArrowsMoveTheMainMenuHighlightRoundAndEnterPressesIt) {
  game.screenState = Screen::MainMenu;
  struct Case {
    HotButton from;
    int key;
    HotButton to;
  };
  // Down and Right step forward, Up and Left back, wrapping at both ends: Exit goes on to
  // LevelSelect and LevelSelect back to Exit. With no highlight, Down takes the first entry and Up
  // the last. R is no menu key and leaves Info highlighted.
  const Case cases[] = {
      {HotButton::None, kKeyDown, HotButton::LevelSelect}, {HotButton::None, kKeyUp, HotButton::Exit},
      {HotButton::LevelSelect, kKeyDown, HotButton::Load}, {HotButton::Exit, kKeyDown, HotButton::LevelSelect},
      {HotButton::LevelSelect, kKeyUp, HotButton::Exit},   {HotButton::Options, kKeyRight, HotButton::About},
      {HotButton::Options, kKeyLeft, HotButton::Load},     {HotButton::Info, 'R', HotButton::Info},
  };
  for (const Case& c : cases) {
    game.hotButton = c.from;
    game.play.cursorKind = rules::Cursor::Hand;
    Press(c.key);
    EXPECT_EQ(game.hotButton, c.to) << static_cast<int>(c.from) << " key " << c.key;
    EXPECT_EQ(game.screenState, Screen::MainMenu);
  }

  game.hotButton = HotButton::None;
  Press(kKeyEnter);
  EXPECT_EQ(game.screenState, Screen::MainMenu) << "nothing highlighted, nothing pressed";
  game.hotButton = HotButton::Info;
  Press(kKeyEnter);
  EXPECT_EQ(game.screenState, Screen::Info);
  EXPECT_EQ(game.hotButton, HotButton::None);
  // The list covers the whole test so far, so the arrows and the Enter without a highlight made no
  // sound; only opening Info did.
  EXPECT_EQ(sound.events, (std::vector<std::string>{"play downbtn"}));

  game.screenState = Screen::MainMenu;
  game.hotButton = HotButton::Exit;
  Press(kKeyEnter);
  EXPECT_TRUE(window.closed);
}

TEST_F(KeysTest, OtherScreensIgnoreThem) {
  for (Screen screen : {Screen::Intro, Screen::Info, Screen::About}) {
    for (int key : {kKeyEnter, kKeyDown, kKeyBackspace, int{'R'}, int{'H'}, int{'U'}}) {
      // Screen and highlight are set anew before each key, so a change caused by one key cannot
      // carry over to the next.
      game.screenState = screen;
      game.hotButton = HotButton::SelectBack;
      Press(key);
      EXPECT_EQ(game.screenState, screen);
      EXPECT_EQ(game.hotButton, HotButton::SelectBack);
    }
  }
  EXPECT_TRUE(sound.events.empty());
}

TEST_F(KeysTest, UndoKeysTakeBackShotsOnlyWithNoPanelUp) {
  PlayLevelOne();
  Shoot(1, 0, Mark::DownLeft);  // to [1][4]
  Shoot(1, 4, Mark::UpRight);   // back to [1][0]
  // The ball has now stood at [1][0], [1][4], [1][0] and [4][0]; the undo keys below must step
  // back through that list, checked by where the ball stands.
  Shoot(1, 0, Mark::DownRight);  // to [4][0]
  ASSERT_EQ(game.play.steps, 3);

  game.menuOpen = true;
  Press(kKeyBackspace);
  game.menuOpen = false;
  game.slotPanelOpen = true;
  Press(kKeyBackspace);
  game.slotPanelOpen = false;
  EXPECT_EQ(game.play.steps, 3) << "not under a panel";

  Press('Z');
  Press('U', true);
  EXPECT_EQ(game.play.steps, 3) << "Z needs Ctrl, U must go without";

  Press(kKeyBackspace);
  EXPECT_EQ(game.play.steps, 2);
  EXPECT_EQ(game.play.board.Cell(1, 0).Kind(), kind::kBall);
  Press('U');
  EXPECT_EQ(game.play.steps, 1);
  EXPECT_EQ(game.play.board.Cell(1, 4).Kind(), kind::kBall);
  Press('Z', true);
  EXPECT_EQ(game.play.steps, 0);
  EXPECT_EQ(game.play.board.Cell(1, 0).Kind(), kind::kBall);
  // With no shots left to take back, undo does nothing and the count does not go below zero.
  Press(kKeyBackspace);
  EXPECT_EQ(game.play.steps, 0);
}

TEST_F(KeysTest, EscapeClosesTheSaveAndLoadPanelAsItsBackButtonDoes) {
  PlayLevelOne();
  Press(kKeyEscape);
  ASSERT_TRUE(game.menuOpen);
  OnClick(game, shell, {400, 300});  // the menu's save entry opens the panel
  ASSERT_TRUE(game.slotPanelOpen);
  ASSERT_FALSE(timers.playClock);
  Press(kKeyEscape);
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_FALSE(game.menuOpen) << "the menu under the panel stays closed";
  EXPECT_TRUE(timers.playClock);
  EXPECT_EQ(game.screenState, Screen::Playing);
  // With the panel gone, Escape is back to opening the menu.
  Press(kKeyEscape);
  EXPECT_TRUE(game.menuOpen);
}

TEST_F(KeysTest, RRestartsTheLevelLikeTheMenuButNotUnderTheWinPanel) {
  PlayLevelOne();
  Shoot(1, 0, Mark::DownLeft);
  game.menuOpen = true;
  Press('R');
  EXPECT_EQ(game.play.steps, 0);
  EXPECT_EQ(game.play.board.Cell(1, 0).Kind(), kind::kBall);
  EXPECT_FALSE(game.menuOpen);

  Shoot(1, 0, Mark::DownRight);
  Shoot(4, 0, Mark::DownLeft);
  ASSERT_TRUE(game.play.levelWon);
  // The win in two shots stands: neither restart nor undo gets through while the win panel is up,
  // so steps stays at 2.
  Press('R');
  Press(kKeyBackspace);
  EXPECT_TRUE(game.play.levelWon);
  EXPECT_EQ(game.play.steps, 2);
}

TEST_F(KeysTest, EnterOnTheWinPanelGoesToTheNextLevel) {
  PlayLevelOne();
  Shoot(1, 0, Mark::DownRight);
  Press(kKeyEnter);
  EXPECT_EQ(game.levelNumber, 1) << "no win panel yet";
  Shoot(4, 0, Mark::DownLeft);
  ASSERT_TRUE(game.play.levelWon);
  Press(kKeyEnter);
  EXPECT_FALSE(game.play.levelWon);
  EXPECT_EQ(game.levelFile.filename(), "2.lvz");
  EXPECT_EQ(game.play.board.Cell(0, 4).Kind(), kind::kLand);
  EXPECT_EQ(game.play.steps, 0);
}

TEST_F(KeysTest, ArrowsAndEnterWorkTheInGameMenu) {
  PlayLevelOne();
  Press(kKeyEscape);
  ASSERT_TRUE(game.menuOpen);
  Press(kKeyEnter);
  EXPECT_TRUE(game.menuOpen) << "nothing highlighted";
  Press(kKeyDown);
  EXPECT_EQ(game.hotButton, HotButton::MenuResume);
  Press(kKeyDown);
  EXPECT_EQ(game.hotButton, HotButton::MenuRestart);
  // Three more steps from Restart, the second entry, reach the fifth and last; one more wraps to
  // Resume.
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyDown);
  EXPECT_EQ(game.hotButton, HotButton::MenuMainMenu);
  Press(kKeyDown);
  EXPECT_EQ(game.hotButton, HotButton::MenuResume);
  Press(kKeyEnter);
  EXPECT_FALSE(game.menuOpen);
  EXPECT_TRUE(timers.playClock);

  Press(kKeyEscape);
  Press(kKeyUp);
  EXPECT_EQ(game.hotButton, HotButton::MenuMainMenu);
  Press(kKeyEnter);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
}

TEST_F(KeysTest, HAsksForAHintWhilePlaying) {
  PlayLevelOne();
  game.menuOpen = true;
  Press('H');
  EXPECT_FALSE(game.hint.search.Busy()) << "not under the menu";
  game.menuOpen = false;
  Press('H');
  // The search may still be running or may already have led to a shown hint, so either state
  // passes.
  EXPECT_TRUE(game.hint.search.Busy() || game.hint.shown);
}

}  // namespace
}  // namespace orb::shell
