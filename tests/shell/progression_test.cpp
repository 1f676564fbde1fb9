// Progression across runs: a level picked or a slot loaded in a new run, then won, then the
// next level, with the next file valid, refused or missing and autosave on or off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "board/levelfile.h"
#include "board/savefile.h"
#include "game/shell/catalogue.h"
#include "game/shell/screens.h"
#include "game/shell/slots.h"
#include "game/shell/startup.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;

constexpr ScreenPoint kStartButton{504, 530};
constexpr ScreenPoint kLoadButton{214, 454};
constexpr ScreenPoint kSlotTwo{400, 170};
constexpr ScreenPoint kNextLevelButton{425, 383};

// A 3 x 3 level whose cell (0, 0) carries `marker` as its image, so loads can be told apart.
Board MarkedLevel(int marker) {
  Board board;
  board.boardWidth = board.boardHeight = 3;
  ResetBoard(board, ViewForm::Game);
  board.Cell(0, 0).SetKind(kind::kLand);
  board.Cell(0, 0).image = marker;
  return board;
}

int Marker(const Board& board) { return board.boardWidth == 3 ? board.Cell(0, 0).image : -1; }

enum class Start { Picked, SlotInANewRun };
enum class NextFile { Valid, Refused, Missing };

struct ProgressionTest : ::testing::Test, ShellFixture {
  std::filesystem::path Level(int n) const {
    return directory.path() / "level" / (std::to_string(n) + ".lvz");
  }
  std::filesystem::path Slot(int n) const {
    return directory.path() / "save" / (std::to_string(n) + ".sav");
  }
  // A run of the game begins: fresh state, options and catalogue as at start-up.
  void NewRun() {
    game = Game();
    ResetBoard(game.play.board, ViewForm::Game);
    OnStart(game, shell);
    game.screenState = Screen::MainMenu;
  }
  ReadResult<SaveGame> ReadSlot(int n) const {
    std::ifstream in(Slot(n), std::ios::binary);
    if (!in) return ReadResult<SaveGame>::Failed("no slot file");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeSave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
};

TEST_F(ProgressionTest, NextLevelAfterAPickOrASlotLoadedInANewRun) {
  for (Start start : {Start::Picked, Start::SlotInANewRun}) {
    for (NextFile next : {NextFile::Valid, NextFile::Refused, NextFile::Missing}) {
      for (bool autosave : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "start " << static_cast<int>(start) << ", next file "
                                          << static_cast<int>(next) << ", autosave " << autosave);
        std::filesystem::remove_all(directory.path() / "save");
        std::filesystem::create_directory(directory.path() / "save");
        std::ofstream(directory.path() / "option.ini")
            << "[OPTION]\nautosave=" << (autosave ? 1 : 0) << "\n";
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(WriteLevelFile(Level(n), MarkedLevel(n)).ok);

        NewRun();
        game.screenState = Screen::LevelSelect;
        OnClick(game, shell, kStartButton);  // level 1, the first tile
        ASSERT_EQ(Marker(game.play.board), 1);
        if (start == Start::SlotInANewRun) {
          game.slots.slot = 1;
          SaveSlot(game, shell);
          NewRun();
          OnClick(game, shell, {300, 330});  // the main menu's load entry
          ASSERT_EQ(game.screenState, Screen::Load);
          OnClick(game, shell, kSlotTwo);
          OnClick(game, shell, kLoadButton);
          ASSERT_EQ(game.screenState, Screen::Playing);
          ASSERT_EQ(Marker(game.play.board), 1);
        }
        if (next == NextFile::Refused) {
          std::ofstream(Level(2), std::ios::binary) << std::string(80, 'x');
        }
        if (next == NextFile::Missing) std::filesystem::remove(Level(2));
        game.play.levelWon = true;  // the last ball dropped in
        dialogs.messages.clear();

        OnClick(game, shell, kNextLevelButton);
        const bool loads = next == NextFile::Valid;
        EXPECT_EQ(Marker(game.play.board), loads ? 2 : 1);
        EXPECT_EQ(game.levelNumber, loads ? 2 : 1);
        EXPECT_EQ(game.play.levelWon, !loads);  // the win panel stays when nothing loaded
        EXPECT_EQ(dialogs.messages.size(), loads ? 0u : 1u);
        const ReadResult<SaveGame> slotOne = ReadSlot(1);
        if (loads && autosave) {
          ASSERT_TRUE(slotOne) << slotOne.error;
          EXPECT_EQ(slotOne->header.levelNumber, 2);
          EXPECT_EQ(Marker(slotOne->board), 2);
          EXPECT_EQ(slotOne->header.steps, 0);
        } else {
          EXPECT_FALSE(std::filesystem::exists(Slot(1)));
        }
      }
    }
  }
}

TEST_F(ProgressionTest, RestartAfterASlotLoadReloadsTheSlotsLevel) {
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(WriteLevelFile(Level(n), MarkedLevel(n)).ok);
  NewRun();
  game.screenState = Screen::LevelSelect;
  OnClick(game, shell, {35 + 72 + 30, 28 + 30});  // level 2
  OnClick(game, shell, kStartButton);
  game.play.board.Cell(1, 1).image = 55;  // played on
  game.slots.slot = 1;
  SaveSlot(game, shell);

  // Same run: level 3 picked since, then the slot loaded.
  game.screenState = Screen::LevelSelect;
  OnClick(game, shell, {35 + 144 + 30, 28 + 30});
  OnClick(game, shell, kStartButton);
  ASSERT_EQ(Marker(game.play.board), 3);
  ReadSlotTitles(game, shell);
  game.slots.slot = 1;
  ASSERT_TRUE(LoadSlot(game, shell));
  EXPECT_EQ(game.play.board.Cell(1, 1).image, 55);
  const std::uint64_t parLevel = game.par.level;  // par is that of the level as it starts
  EXPECT_TRUE(RestartLevel(game, shell));
  EXPECT_EQ(Marker(game.play.board), 2);
  EXPECT_EQ(game.par.level, parLevel);
  EXPECT_NE(game.play.board.Cell(1, 1).image, 55);

  // A new run: the restart finds the same level.
  NewRun();
  game.slots.slot = 1;
  ASSERT_TRUE(LoadSlot(game, shell));
  EXPECT_TRUE(RestartLevel(game, shell));
  EXPECT_EQ(Marker(game.play.board), 2);
  EXPECT_EQ(game.levelNumber, 2);
  EXPECT_THAT(dialogs.messages, ::testing::IsEmpty());
}

}  // namespace
}  // namespace orb::shell
