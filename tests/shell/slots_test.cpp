// Save files, the five slots, the load screen and the in-game save and load panel.
#include "game/shell/slots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/levelfile.h"
#include "board/savefile.h"
#include "game/shell/catalogue.h"
#include "game/shell/frame.h"
#include "game/shell/progress.h"
#include "game/shell/screens.h"
#include "game/shell/slots.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"
#include "tests/support/failing_disk.h"

namespace orb::shell {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The fields run left, right, top, bottom, and both ends belong to the button: tests click the
// left top corner of one and the right bottom corner of another. Load and Back lie in the same
// place on the load screen and on the in-game panel.
constexpr Area kLoadButton{214, 322, 454, 506};
constexpr Area kSaveButton{327, 435, 454, 506};
constexpr Area kBackButton{440, 585, 454, 506};
// The title is built from the level number and the fixture's clock, which stands still, so saves
// made at different points of a test get the same time.
constexpr const char* kTitle = "Level7 DateTime:12/17/2026 09:05:07";

// Boards are compared through the bytes a save file stores for them, 108 for each cell. A
// difference in something that is not stored goes unnoticed here.
std::vector<std::uint8_t> BoardRecords(const Board& board) {
  std::vector<std::uint8_t> bytes;
  AppendBoardRecords(bytes, board);
  return bytes;
}

// The sizes must be set before the reset, which lays the board out from them. Size 0 is allowed
// and gives a save that is nothing but its header.
Board EmptyBoard(int size) {
  Board board;
  board.boardWidth = board.boardHeight = size;
  ResetBoard(board, ViewForm::Game);
  return board;
}

// The size must be at least 2, as cell (1, 1) is used. The corner is moved after the reset, so the
// board differs from a freshly laid out one and a loader that recomputed the shapes would be
// caught.
Board SampleBoard(int size) {
  Board board = EmptyBoard(size);
  board.Cell(0, 1).SetKind(kind::kBall);
  board.Cell(0, 1).image = 3;
  board.Cell(size - 1, 0).SetKind(kind::kObjectBall);
  board.Cell(size - 1, 0).image = 3;
  board.Cell(1, 1).surface = 2;
  board.Shape(1, 1).top.x += 5;  // stored corners win over computed ones
  return board;
}

class SlotsTest : public ::testing::Test, public ShellFixture {
 protected:
  // File names count from 1 and game.slots.slot counts from 0, so SlotFile(2) belongs to slot
  // index 1.
  std::filesystem::path SlotFile(int slot) const {
    return directory.path() / "save" / (std::to_string(slot) + ".sav");
  }
  // A file that cannot be opened gives an empty string and no failure, so callers that need the
  // file have to check what they got.
  std::string ReadBytes(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // An existing file is replaced whole, so a shorter content leaves no tail of a longer one. The
  // folder has to exist already.
  void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The running game in the middle of level 7.
  void PlaySomeOfLevelSeven() {
    game.screenState = Screen::Playing;
    // The numbers fit together: level 7 is row 0, column 6, as columns count from 0, and 83
    // seconds is shown as 1:23.
    game.levelNumber = 7;
    game.elapsedSeconds = 83;
    game.play.steps = 4;
    game.catalogueRow = 0;
    game.catalogueCol = 6;
    game.play.board = SampleBoard(5);
  }
  // These handlers get no point and take the position from the pointer, so the pointer has to be
  // moved first.
  void Click(void (*handler)(Game&, Shell&), int x, int y) {
    PointAt(x, y);
    handler(game, shell);
  }
};

TEST(SaveFile, LayoutIsByteExact) {
  const Board board = SampleBoard(15);
  // After the title come level, seconds, steps, row and column. Negative steps are used to show
  // that the field keeps its sign.
  const SaveHeader header{"Level12 DateTime:01/02/2027 03:04:05", 12, 300, -2, 1, 1};
  const std::vector<std::uint8_t> bytes = EncodeSave(header, board);
  // One length byte and 100 title bytes make 101, seven numbers of 4 bytes bring the header to
  // 129, and 225 cells of 108 bytes add 24300.
  ASSERT_EQ(bytes.size(), 24429u);
  EXPECT_EQ(bytes[0], header.title.size());
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + 36), header.title);
  // The title is 36 characters long, so bytes 1 to 36 hold it and bytes 37 to 100 are padding that
  // must be zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 37, bytes.begin() + 101, [](auto b) { return b == 0; }));
  const std::vector<std::uint8_t> numbers(bytes.begin() + 101, bytes.begin() + 129);
  // Each number is stored lowest byte first: 300 is 44 + 1 * 256, hence 44, 1, 0, 0, and -2 is
  // 0xFE followed by three 0xFF. Width and height come last, just before the cells.
  EXPECT_THAT(numbers, ElementsAre(12, 0, 0, 0, 44, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                   1, 0, 0, 0, 15, 0, 0, 0, 15, 0, 0, 0));
  EXPECT_EQ(std::vector(bytes.begin() + 129, bytes.end()), BoardRecords(board));

  // The way back has to give the same values, and the same records for the board, moved corner
  // included.
  const ReadResult<SaveGame> decoded = DecodeSave(bytes);
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded->header.title, header.title);
  EXPECT_EQ(decoded->header.levelNumber, 12);
  EXPECT_EQ(decoded->header.elapsedSeconds, 300);
  EXPECT_EQ(decoded->header.steps, -2);
  EXPECT_EQ(BoardRecords(decoded->board), BoardRecords(board));
}

TEST(SaveFile, TitleIsCutAtAHundredCharacters) {
  const std::vector<std::uint8_t> bytes = EncodeSave({std::string(120, 'x'), 1, 0, 0, 0, 0}, EmptyBoard(0));
  // The length byte holds the cut length, not the 120 that was passed in. Otherwise a reader would
  // take the numbers after the title for part of it.
  EXPECT_EQ(bytes[0], 100);
  EXPECT_EQ(DecodeSaveTitle(bytes), std::string(100, 'x'));
}

TEST_F(SlotsTest, SaveAndLoadThroughThePanelRestoreTheLevel) {
  PlaySomeOfLevelSeven();
  const std::vector<std::uint8_t> savedBoard = BoardRecords(game.play.board);
  game.slotPanelOpen = true;
  // A click on a band just picks the slot. Nothing is written until the save button is clicked.
  Click(ClickSlotPanel, 400, 200);  // slot 2
  EXPECT_EQ(game.slots.slot, 1);
  Click(ClickSlotPanel, kSaveButton.left, kSaveButton.top);
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_TRUE(timers.playClock);
  // The header takes 129 bytes and the 5 by 5 board 25 records of 108.
  EXPECT_EQ(std::filesystem::file_size(SlotFile(2)), 129u + 108u * 25u);
  EXPECT_THAT(game.slots.slotTitles, ElementsAre("", "", "", "", ""));  // not refreshed yet

  // Titles come from the files on disk, so they have to be read again after a save before the new
  // one shows.
  ReadSlotTitles(game, shell);
  EXPECT_THAT(game.slots.slotTitles, ElementsAre("", kTitle, "", "", ""));

  // Play on, then load the slot back.
  game.levelNumber = 8;
  // Everything that the load should restore is first given another value. Without that, the checks
  // below would also pass if the load did nothing.
  game.elapsedSeconds = 5;
  game.play.steps = 0;
  game.catalogueCol = 7;
  game.play.board = SampleBoard(9);
  game.play.ballMoving = true;
  game.levelFile = "8.lvz";
  game.slotPanelOpen = true;
  // Saving has already touched the play clock. Clearing both lists leaves just what the load does.
  timers.frameTimerHistory.clear();
  timers.playClockHistory.clear();
  // The slot is still the one picked for the save, so no second click on a band is needed.
  Click(ClickSlotPanel, kLoadButton.right, kLoadButton.bottom);
  EXPECT_EQ(game.levelNumber, 7);
  EXPECT_EQ(game.elapsedSeconds, 83);
  EXPECT_EQ(game.clockMinutes, 1) << "the clock shows the saved time at once";
  EXPECT_EQ(game.clockSeconds, 23);
  EXPECT_EQ(game.play.steps, 4);
  EXPECT_EQ(game.catalogueRow, 0);
  EXPECT_EQ(game.catalogueCol, 6);
  EXPECT_EQ(game.play.board.boardWidth, 5);
  EXPECT_EQ(BoardRecords(game.play.board), savedBoard);
  EXPECT_FALSE(game.play.ballMoving);
  EXPECT_EQ(game.levelFile, "");  // the slot's position names no file of this catalogue
  // The frame timer is stopped while the game is replaced and started again afterwards. A lone
  // true would mean that a frame could run in the middle of the change.
  EXPECT_THAT(timers.frameTimerHistory, ElementsAre(false, true));
  EXPECT_THAT(timers.playClockHistory, ElementsAre(false, true));
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

// A ball under way stands on no cell: the slot keeps the position before its shot, whole.
TEST_F(SlotsTest, ASaveDuringAShotKeepsThePositionBeforeIt) {
  PlaySomeOfLevelSeven();
  ShellHost host(game, shell);
  // These clicks go to the rules by cell, so no screen position is involved.
  rules::testing::ClickCell(game.play, host, 0, 1);  // the ball, with its marks
  // Taken after the ball was picked and before its mark is clicked: this is the position that the
  // shot starts from, and the one the slot must hold.
  const std::vector<std::uint8_t> before = BoardRecords(game.play.board);
  rules::testing::ClickCell(game.play, host, 1, 1);  // its mark down-right
  // One step is enough to put the ball under way and leave the shot unfinished.
  rules::StepShot(game.play, host);
  ASSERT_TRUE(game.play.ballMoving);
  // The shot raised the count from 4 to 5 as it began. The save must hold 4, because its board is
  // from before the shot and count and board have to agree.
  ASSERT_EQ(game.play.steps, 5);
  game.slotPanelOpen = true;
  Click(ClickSlotPanel, 400, 200);  // slot 2
  Click(ClickSlotPanel, kSaveButton.left, kSaveButton.top);

  const std::string bytes = ReadBytes(SlotFile(2));
  const ReadResult<SaveGame> saved =
      DecodeSave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(saved) << saved.error;
  EXPECT_EQ(saved->header.steps, 4);
  EXPECT_EQ(BoardRecords(saved->board), before);
  EXPECT_TRUE(game.play.ballMoving) << "the shot goes on in the game";
}

TEST_F(SlotsTest, OnlySlotThreePresent) {
  PlaySomeOfLevelSeven();
  // Index 2 is the third slot, file 3.sav.
  game.slots.slot = 2;
  SaveSlot(game, shell);
  // Level and board are changed after the save, so a load that wrongly goes through, and the right
  // one at the end, can both be seen.
  game.levelNumber = 1;
  game.play.board = SampleBoard(4);

  ReadSlotTitles(game, shell);
  EXPECT_THAT(game.slots.slotTitles, ElementsAre("", "", kTitle, "", ""));
  DrawSlotPanel(game, shell, true);
  // Passing true picks the background without a save button, and false the one with it. The
  // highlight lies at y 228 for index 2. The titles are drawn for all five slots, empty ones
  // included, from top to bottom.
  EXPECT_THAT(display.calls,
              ElementsAre(Fill(0), DrawMain(Item("loadnosave"), 200, 75),
                          DrawMain(Item("hotloadsave"), 218, 228), Text(243, 115, "", 8, 287),
                          Text(243, 181, "", 8, 287), Text(243, 249, kTitle, 8, 287), Text(243, 317, "", 8, 287),
                          Text(243, 386, "", 8, 287)));

  // Empty slots must leave the game as it is. The empty timer list afterwards shows that the load
  // gives up before it stops the frames.
  for (int slot : {0, 1, 3, 4}) {
    game.slots.slot = slot;
    LoadSlot(game, shell);
    EXPECT_EQ(game.levelNumber, 1);
  }
  EXPECT_THAT(timers.frameTimerHistory, IsEmpty());
  game.slots.slot = 2;
  LoadSlot(game, shell);
  EXPECT_EQ(game.levelNumber, 7);
  EXPECT_EQ(game.play.board.boardWidth, 5);
}

// An empty, unreadable or refused slot says so and keeps the load screen (or the panel) open.
TEST_F(SlotsTest, ASlotThatCannotBeLoadedSaysSoAndKeepsTheScreen) {
  // A folder under the slot's name exists but cannot be read as a file, which is a different
  // failure from an empty slot and gets a different message.
  std::filesystem::create_directory(SlotFile(2));  // there, but no file to read
  // Long enough for a header, so a title can be read: the first byte, 'x', is 120 as a length and
  // is limited to 100, which gives the hundred x's expected below. The file as a whole is still
  // refused.
  std::ofstream(SlotFile(3), std::ios::binary) << std::string(150, 'x');  // not a saved game
  std::ofstream(SlotFile(4), std::ios::binary) << std::string(40, 'x');   // shorter than a title
  // Random bytes: a title of bytes that are no text.
  std::ofstream(SlotFile(5), std::ios::binary) << "\x30\xe9\x9f\x01Lev\xff\x0a" << std::string(300, '\xc3');
  ReadSlotTitles(game, shell);
  EXPECT_THAT(game.slots.slotTitles,
              ElementsAre("", "(unreadable)", std::string(100, 'x'), "(unreadable)", "(damaged)"));
  struct Case {
    int slot;
    std::string text;
  };
  for (const Case& c : {Case{0, "Slot 1 is empty."},
                        Case{1, "Slot 2 (save/2.sav) cannot be read: Is a directory"},
                        Case{2, "Slot 3 (save/3.sav) does not hold a saved game."}}) {
    // Both ways to load share the same rules, so each slot is tried from the load screen and from
    // the panel.
    for (bool panel : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.slot << (panel ? " panel" : " load screen"));
      // Messages are cleared for each run because exactly one is expected. The frame timer list is
      // not cleared and has to stay empty through all six runs.
      dialogs.messages.clear();
      game.slots.slot = c.slot;
      game.screenState = panel ? Screen::Playing : Screen::Load;
      game.slotPanelOpen = panel;
      timers.playClock = false;
      // Recorded before the click, as a refused slot must not touch the running board.
      const std::vector<std::uint8_t> board = BoardRecords(game.play.board);
      if (panel) {
        Click(ClickSlotPanel, kLoadButton.left, kLoadButton.top);
      } else {
        Click(ClickLoadScreen, kLoadButton.left, kLoadButton.top);
      }
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].first, MessageKind::Warning);
      EXPECT_EQ(dialogs.messages[0].second, c.text);
      EXPECT_EQ(game.screenState, panel ? Screen::Playing : Screen::Load);
      EXPECT_EQ(game.slotPanelOpen, panel);
      // The clock was stopped and must stay so, since the player is still in the panel or on the
      // load screen.
      EXPECT_FALSE(timers.playClock);
      EXPECT_EQ(BoardRecords(game.play.board), board);
      EXPECT_THAT(timers.frameTimerHistory, IsEmpty());
    }
  }
}

// Keys alone (a gamepad's d-pad, A and B reach the same keys): the in-game menu's Save opens the
// panel to save and its Load to load, Up and Down pick a slot round from either end, Escape
// closes the panel; the load screen loads, and an empty slot says so and stays.
TEST_F(SlotsTest, KeysSaveAndLoadThroughThePanelAndTheLoadScreen) {
  // Keys are sent one after another with no frame between them, so each has to take full effect at
  // once.
  const auto press = [this](std::initializer_list<int> keys) {
    for (int key : keys) OnKey(game, shell, key);
  };
  PlaySomeOfLevelSeven();
  const std::vector<std::uint8_t> savedBoard = BoardRecords(game.play.board);
  game.menuOpen = true;
  // Nothing is highlighted at first, so the first Down lands on the first entry and the third on
  // Save.
  press({kKeyDown, kKeyDown, kKeyDown, kKeyEnter});  // Resume, Restart, Save
  ASSERT_TRUE(game.slotPanelOpen);
  press({kKeyUp});
  EXPECT_EQ(game.slots.slot, 4) << "Up from slot 1 goes round to slot 5";
  // From index 4 the first Down goes round to 0 and the second reaches 1.
  press({kKeyDown, kKeyDown});
  EXPECT_EQ(game.slots.slot, 1);
  // Enter repeats the action the panel was opened for, here the save. File 1 must not exist, which
  // shows that passing over a slot writes nothing.
  press({kKeyEnter});
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_TRUE(timers.playClock);
  EXPECT_TRUE(std::filesystem::exists(SlotFile(2)));
  EXPECT_FALSE(std::filesystem::exists(SlotFile(1)));

  game.levelNumber = 8;
  game.play.board = SampleBoard(9);
  game.menuOpen = true;
  // The highlight has to be None for the count of keys to hold: the first Up then lands on the
  // last entry, Main Menu, and the second on Load.
  game.hotButton = HotButton::None;
  press({kKeyUp, kKeyUp, kKeyEnter});  // Main Menu, Load
  ASSERT_TRUE(game.slotPanelOpen);
  press({kKeyEscape});
  EXPECT_FALSE(game.slotPanelOpen) << "Escape closes the panel";
  EXPECT_EQ(game.screenState, Screen::Playing);
  EXPECT_TRUE(timers.playClock);
  game.menuOpen = true;
  game.hotButton = HotButton::None;
  // The third key opens the panel to load and the fourth loads. The picked slot is still index 1,
  // as opening the panel does not reset it.
  press({kKeyUp, kKeyUp, kKeyEnter, kKeyEnter});
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_EQ(game.levelNumber, 7) << "Enter on the panel opened to load loads the slot";
  EXPECT_EQ(BoardRecords(game.play.board), savedBoard);

  game.levelNumber = 8;
  game.screenState = Screen::Load;
  // Starting at index 1, Up gives 0 and the five Downs give 1, 2, 3, 4 and 0 again.
  press({kKeyUp, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown});
  EXPECT_EQ(game.slots.slot, 0) << "Down from slot 5 goes round to slot 1";
  press({kKeyEnter});
  EXPECT_EQ(game.screenState, Screen::Load) << "an empty slot loads nothing";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].second, "Slot 1 is empty.");
  // The one Down leads back to index 1, which holds the save, so this Enter leaves the load screen
  // for the game.
  press({kKeyDown, kKeyEnter});
  EXPECT_EQ(game.screenState, Screen::Playing);
  EXPECT_EQ(game.levelNumber, 7);
  EXPECT_TRUE(timers.playClock);
}

TEST_F(SlotsTest, LoadScreenBackButtonAndBands) {
  // Effects are switched off so that the sounds counted below can only come from code that does
  // not ask the option.
  game.options.savedOptions.soundeffect = "0";
  struct Case {
    int x, y, slot;
  };
  // The cases run in order and each keeps the slot of the one before unless it hits a band. Bands
  // reach from x 218 to 581; the first takes y 94 to 154 and the second 161 to 221. So y 155 keeps
  // slot 0, and x 217 and 582 keep slot 4.
  for (const Case& c : {Case{218, 94, 0}, Case{581, 154, 0}, Case{300, 155, 0},
                        Case{300, 161, 1}, Case{300, 221, 1}, Case{300, 288, 2},
                        Case{300, 296, 3}, Case{300, 424, 4}, Case{217, 300, 4},
                        Case{582, 100, 4}}) {
    PickSlot(game, shell, c.x, c.y);
    EXPECT_EQ(game.slots.slot, c.slot) << c.x << "," << c.y;
  }
  // The band sound plays directly, whatever the sound-effects option says.
  EXPECT_EQ(std::ranges::count(sound.events, "play downbtn"), 7);

  game.screenState = Screen::Load;
  // Both flags are set so that the way back to the main menu is seen to clear them. Left set, they
  // would still be open in the next game.
  game.menuOpen = game.slotPanelOpen = true;
  Click(ClickLoadScreen, kBackButton.right, kBackButton.bottom);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_FALSE(game.menuOpen);
  EXPECT_FALSE(game.slotPanelOpen);
}

TEST_F(SlotsTest, InGamePanelStopsTheClockAndBackRestartsIt) {
  timers.playClock = true;
  // A cursor left over from the board must not stay while the panel covers it.
  game.play.cursorKind = rules::Cursor::Hand;
  game.slots.slot = 3;
  game.slotPanelOpen = game.menuOpen = true;
  UpdatePlaying(game, shell);
  DrawSlotPanel(game, shell, false);
  EXPECT_FALSE(timers.playClock);
  EXPECT_EQ(game.play.cursorKind, rules::Cursor::Plain);
  EXPECT_EQ(display.calls[0], DrawMain(Item("loadsave"), 200, 75));
  // The highlight for index 3 is at y 296, 68 below the one for index 2.
  EXPECT_EQ(display.calls[1], DrawMain(Item("hotloadsave"), 218, 296));

  Click(ClickSlotPanel, kBackButton.left, kBackButton.top);
  EXPECT_TRUE(timers.playClock);
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_FALSE(game.menuOpen);
  // Back must not save, even though a slot is picked.
  EXPECT_FALSE(std::filesystem::exists(SlotFile(4)));
}

TEST_F(SlotsTest, AutosaveAfterNextLevelWritesSlotOne) {
  // Both levels use the same board, so it is the title and the catalogue position in the save that
  // tell which level was reached.
  Board level = SampleBoard(6);
  ASSERT_TRUE(WriteLevelFile(directory.path() / "level" / "1.lvz", level).ok);
  ASSERT_TRUE(WriteLevelFile(directory.path() / "level" / "2.lvz", level).ok);
  FillLevelCatalogue(game, shell);

  game.options.options.autosave = "0";
  // With autosave off, going to the next level must leave the slot alone. This call also moves on
  // to the second level.
  NextLevel(game, shell);
  EXPECT_FALSE(std::filesystem::exists(SlotFile(1)));

  game.options.options.autosave = "1";  // the edited copy counts, saved or not
  // Another slot is picked to show that the autosave goes to the first slot regardless and leaves
  // that one picked.
  game.slots.slot = 3;
  game.elapsedSeconds = 0;
  game.play.steps = 0;
  // After the last of the two levels comes the first again, hence Level1 with row 0 and column 0
  // in the save.
  NextLevel(game, shell);  // back to level 1
  EXPECT_EQ(game.slots.slot, 0);
  const std::string bytes = ReadBytes(SlotFile(1));
  const ReadResult<SaveGame> save =
      DecodeSave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(save->header.title, "Level1 DateTime:12/17/2026 09:05:07");
  EXPECT_EQ(save->header.catalogueRow, 0);
  EXPECT_EQ(save->header.catalogueCol, 0);
  EXPECT_EQ(BoardRecords(save->board), BoardRecords(level));
}

// A file whose sizes are no square of 0 to 99, or whose length does not match them, loads
// nothing, and the frame loop runs on.
TEST_F(SlotsTest, BrokenSlotFileIsRefused) {
  const SaveHeader header{"Level3 DateTime:x", 3, 10, 2, 0, 2};
  std::vector<std::vector<std::uint8_t>> broken;
  // Starts from a valid save of an empty board, overwrites its sizes and appends the wished number
  // of zeroed cell records. The sizes and the length can thus be wrong independently of each
  // other.
  auto withSizes = [&](std::int32_t width, std::int32_t height, std::size_t records) {
    std::vector<std::uint8_t> bytes = EncodeSave(header, EmptyBoard(0));
    for (int i = 0; i < 4; ++i) {
      // Width is the sixth number after the 101 title bytes, so it starts at 101 + 5 * 4 = 121,
      // and height follows at 125. The casts to unsigned make -1 come out as four 0xFF bytes.
      bytes[121 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
      bytes[125 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    bytes.resize(bytes.size() + 108 * records);
    return bytes;
  };
  // The length matches 15 * 14 records, so the unequal sizes alone must cause the refusal. The
  // next case likewise has the right length and fails on the limit alone.
  broken.push_back(withSizes(15, 14, 15 * 14));      // sizes differ
  broken.push_back(withSizes(100, 100, 100 * 100));  // too large
  broken.push_back(withSizes(-1, -1, 0));            // negative
  broken.push_back(withSizes(2, 2, 3));              // one cell short
  // Sizes and records are right here, so the one extra byte is the whole error.
  std::vector<std::uint8_t> longer = withSizes(2, 2, 4);
  longer.push_back(0);
  broken.push_back(longer);                          // a byte too many
  std::vector<std::uint8_t> cut = withSizes(0, 0, 0);
  // The cut falls one byte before the width field. The title is complete, which is why it can
  // still be listed below.
  cut.resize(120);
  broken.push_back(cut);                             // the header cut short

  PlaySomeOfLevelSeven();
  const std::vector<std::uint8_t> board = BoardRecords(game.play.board);
  for (std::size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(i);
    WriteBytes(SlotFile(5), broken[i]);
    ReadSlotTitles(game, shell);
    // The title is read without looking at the board, so even a slot that will be refused shows
    // its name.
    EXPECT_EQ(game.slots.slotTitles[4], "Level3 DateTime:x");
    game.slots.slot = 4;
    // Set anew in each round, because a refusal that left the frames stopped would freeze the
    // game.
    timers.frameTimer = true;
    LoadSlot(game, shell);
    EXPECT_EQ(game.levelNumber, 7);
    EXPECT_EQ(game.elapsedSeconds, 83);
    EXPECT_EQ(BoardRecords(game.play.board), board);
    EXPECT_TRUE(timers.frameTimer);
  }
}

TEST_F(SlotsTest, FailedSaveKeepsTheOldSlotAndSaysSo) {
  PlaySomeOfLevelSeven();
  // The first save must succeed, as it provides the content that the failed one has to leave
  // alone. No slot was picked, so it goes to the first.
  SaveSlot(game, shell);
  const std::string before = ReadBytes(SlotFile(1));
  game.levelNumber = 9;
  {
    // A save of the 5 by 5 board needs 2829 bytes, so writing fails partway and not at the
    // opening. The block ends the limit before the file is compared.
    orb::testing::FileSizeLimit limit(1000);
    SaveSlot(game, shell);
  }
  // The old content has to be there whole: a save that wrote straight into the slot's file would
  // have destroyed it by now.
  EXPECT_EQ(ReadBytes(SlotFile(1)), before);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, MessageKind::Error);
  EXPECT_THAT(dialogs.messages[0].second, StartsWith("Unable to save the game: "));

  // The second kind of failure: with no folder the save has to report an error again.
  std::filesystem::remove_all(directory.path() / "save");  // the game creates no directory
  SaveSlot(game, shell);
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "save"));
}

// A slot keeps the level file it was played on. Each case saves on the fifth of levels
// 001..006 (told apart by their sizes, 5 to 10), changes the pack, starts afresh and loads:
// what restart loads, the number shown, the message, what a win records, and the save folder.
TEST(SlotLevelRecord, RestartParAndProgressFollowTheLevelFilePlayed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // Runs between the save and the load, on the folder that both games share.
    std::function<void(const fs::path& dir)> change;
    std::string expected;
  };
  // The name is captured as a pointer, which is fine for the literals used here but not for a
  // string that is gone before the case runs.
  const auto remove = [](const char* name) {
    return [name](const fs::path& dir) { fs::remove(dir / name); };
  };
  // With 001.lvz removed, 005.lvz becomes the fourth file: the number shown drops to 4, while
  // restart still gives size 9 and the win still counts for 005.lvz. With 005.lvz itself removed,
  // restart is refused and no win is recorded, rather than both going to a neighbour.
  const std::vector<Case> cases = {
      {"pack unchanged", [](const fs::path&) {},
       "restart: size 9 | level 5 | no message | win: 005.lvz | save/: 1.sav 1.sav.level"},
      {"001.lvz removed", remove("level/001.lvz"),
       "restart: size 9 | level 4 | no message | win: 005.lvz | save/: 1.sav 1.sav.level"},
      {"005.lvz removed", remove("level/005.lvz"),
       "restart: refused | level 0 | gone | win: nothing | save/: 1.sav 1.sav.level"},
      {"no record (an older game's slot), 001.lvz removed",
       [](const fs::path& dir) {
         // Without the record just the position is left. The fifth file is now 006.lvz, so restart
         // gives size 10.
         fs::remove(dir / "save/1.sav.level");
         fs::remove(dir / "level/001.lvz");
       },
       "restart: size 10 | level 5 | no message | win: 006.lvz | save/: 1.sav"},
      {"the slot rewritten on level 6 by a game that keeps no record",
       [](const fs::path& dir) {
         // The record beside the slot still names 005.lvz, but the new save is for level 6. Size
         // 10 in the result shows that a record which does not belong to the save is not followed.
         const std::vector<std::uint8_t> bytes =
             EncodeSave({"Level6", 6, 0, 0, 0, 5}, EmptyBoard(10));
         std::ofstream(dir / "save/1.sav", std::ios::binary)
             .write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
       },
       "restart: size 10 | level 6 | no message | win: 006.lvz | save/: 1.sav 1.sav.level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One game saves and another loads, so the second knows nothing but what the folder holds.
    ShellFixture saving;
    const fs::path dir = saving.directory.path();
    for (int n = 1; n <= 6; ++n) {
      ASSERT_TRUE(
          WriteLevelFile(dir / "level" / ("00" + std::to_string(n) + ".lvz"), EmptyBoard(4 + n)));
    }
    FillLevelCatalogue(saving.game, saving.shell);
    PlaceLevelFile(saving.game, dir / "level" / "005.lvz");
    saving.game.play.board = EmptyBoard(9);
    saving.game.slots.slot = 0;
    SaveSlot(saving.game, saving.shell);
    ASSERT_TRUE(saving.dialogs.messages.empty());
    c.change(dir);

    ShellFixture run;
    // The second game works in the folder of the first, so the first has to stay in scope until
    // the end of the round.
    run.shell.places = files::Places::Beside(dir);
    FillLevelCatalogue(run.game, run.shell);
    run.game.slots.slot = 0;
    // Loading succeeds in every case, even when the level file is gone, since the save holds the
    // board itself.
    ASSERT_TRUE(LoadSlot(run.game, run.shell));
    // Read before the restart, so that it is the number set by loading.
    const int number = run.game.levelNumber;
    const bool gone = !run.dialogs.messages.empty() &&
                      run.dialogs.messages[0].second.find("gone") != std::string::npos;
    std::string out = std::string("restart: ") +
                      (RestartLevel(run.game, run.shell)
                           ? "size " + std::to_string(run.game.play.board.boardWidth)
                           : "refused") +
                      " | level " + std::to_string(number) + " | " +
                      (gone                           ? "gone"
                       : run.dialogs.messages.empty() ? "no message"
                                                      : run.dialogs.messages[0].second);
    run.game.play.steps = 3;
    // The win is recorded under the file the game believes it is playing, and the names in the
    // progress list make that visible.
    RecordWin(run.game, run.shell);
    out += " | win:";
    for (const auto& [name, record] : run.game.progress) out += " " + name;
    if (run.game.progress.empty()) out += " nothing";
    out += " | save/:";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "save"))
      names.push_back(entry.path().filename().string());
    // The order in which a folder is listed is not defined, so the names are sorted before they
    // are compared.
    std::ranges::sort(names);
    for (const std::string& name : names) out += " " + name;
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace orb::shell
