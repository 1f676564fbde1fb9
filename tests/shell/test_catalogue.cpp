// The level catalogue, the select screen, loading levels and the progression between them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "board/levelfile.h"
#include "game/shell/catalogue.h"
#include "tests/shell/fakes.h"

namespace orb::shell::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the level-select screen from directory listing to loaded board. Tests write small level
// files, let FillLevelCatalogue sort their names into a grid of ten by ten, then click, draw or
// step on and compare the draw calls, sounds, dialogs and timer states that the fakes recorded.
// The chosen file, level number, row and column are shared state in game, so filling must come
// before picking a tile. Each level made by WriteLevels carries its own number as a marker, which
// shows which file reached the board.
constexpr Area kStartButton{504, 692, 530, 572};

// ShellFixture brings game, shell, directory and the fakes in as plain members, and googletest
// builds a new object for each test, so no state passes from one test to the next.
class CatalogueTest : public ::testing::Test, public ShellFixture {
 protected:
  // A variable, so that a test can rename the directory and have the write helpers follow it.
  std::string levelDirName = "level";
  std::filesystem::path LevelDir() const { return directory.path() / levelDirName; }
  // Replaces the whole game, catalogue included. Call it before setting any state for a case, and
  // fill the catalogue again afterwards if the case needs one.
  void FreshGame() {
    game = Game();
    ResetBoard(game.play.board, ViewForm::Game);
  }

  // A 3 x 3 level whose cell (0, 0) carries `marker` as its image, so loads can be told apart.
  void WriteLevel(const std::string& name, int marker) {
    Board board;
    board.boardWidth = board.boardHeight = 3;
    ResetBoard(board, ViewForm::Game);
    board.Cell(0, 0).SetKind(kind::kLand);
    board.Cell(0, 0).image = marker;
    const std::vector<std::uint8_t> bytes = EncodeLevel(board);
    // Binary mode keeps the bytes from newline translation. The temporary stream closes at the end
    // of the statement, so the file is complete before a test loads it.
    std::ofstream(LevelDir() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Levels "1.lvz" to "<count>.lvz", level n marked n.
  void WriteLevels(int count) {
    for (int n = 1; n <= count; ++n) WriteLevel(std::to_string(n) + ".lvz", n);
  }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Width 3 is the sign of a level from WriteLevel; any other board gives -1, which no marker
  // equals because WriteLevels counts from 1.
  int LoadedMarker() const {
    const Board& board = game.play.board;
    return board.boardWidth == 3 ? board.Cell(0, 0).image : -1;
  }
  // ClickLevelSelect takes no position, so the pointer has to be moved first.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    ClickLevelSelect(game, shell);
  }
  // Keeps the order of the calls, so ElementsAre also checks which highlight is drawn first.
  std::vector<DrawCall> HotselDraws() const {
    std::vector<DrawCall> draws;
    for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
      if (call.item == Item("hotsel")) draws.push_back(call);
    }
    return draws;
  }
};

TEST(NaturalOrder, SortsNumbersByValueIgnoringCase) {
  std::vector<std::string> names = {"level10.lvz", "B.lvz", "level2.lvz", "a.lvz",
                                    "10.lvz",      "2.LVZ", "level02.lvz", "1.lvz"};
  // Digit runs compare by value, so level2 precedes level10. level02 and level2 have equal values,
  // and the one with the leading zero comes first. Ignoring case puts a before B, although B has
  // the smaller character code.
  std::ranges::sort(names, NaturalLess);
  EXPECT_THAT(names, ElementsAre("1.lvz", "2.LVZ", "10.lvz", "a.lvz", "B.lvz", "level02.lvz",
                                 "level2.lvz", "level10.lvz"));
}

TEST_F(CatalogueTest, TwelveFilesFillTwoRowsOfTheFirstPage) {
  WriteLevels(12);
  // Neither this file nor the .bak may take a tile, while the name renamed to .LVZ below must
  // still count, which leaves exactly twelve.
  WriteFile(LevelDir() / "notes.txt", "x");
  WriteFile(LevelDir() / "3.lvz.bak", "x");
  std::filesystem::rename(LevelDir() / "10.lvz", LevelDir() / "10.LVZ");
  FillLevelCatalogue(game, shell);

  const auto& levels = game.catalogue.levelCatalogue;
  EXPECT_EQ(levels[0][0].fileName, "1.lvz");
  EXPECT_EQ(levels[0][9].fileName, "10.LVZ");
  EXPECT_EQ(levels[1][0].fileName, "11.lvz");
  EXPECT_EQ(levels[1][1].fileName, "12.lvz");
  EXPECT_EQ(levels[1][2].fileName, "");
  EXPECT_EQ(game.levelFile, "1.lvz");
  // Rows 5 to 9 lie where rows 0 to 4 do; tiles are 73 pixels wide and share their borders.
  EXPECT_EQ(levels[6][9].left, 35 + 72 * 9);
  // Row 6 is the second row of page two: 6 - 5 = 1, so top is 28 + 72 = 100 and bottom 172. Both
  // edges belong to the tile, hence 73 pixels.
  EXPECT_EQ(levels[6][9].top, 28 + 72);
  EXPECT_EQ(levels[6][9].right, 35 + 72 * 10);
  EXPECT_EQ(levels[6][9].bottom, 28 + 72 * 2);

  const int num2 = Item("num2");
  DrawLevelSelect(game, shell);
  std::vector<DrawCall> expected = {DrawMain(Item("sellev"), 0, 0), DrawMain(num2, 413, 456, 1)};
  // A number below 10 is one draw, 16 pixels in from the tile's left edge; y 48 is the top, 28,
  // plus 20. The last argument picks the digit.
  for (int n = 1; n <= 9; ++n) expected.push_back(DrawMain(num2, 35 + 72 * (n - 1) + 16, 48, n));
  // Two digits need two draws. Level 12 has left 35 + 72 = 107 and top 28 + 72 = 100, so 1 is
  // drawn at (123, 120) and 2 at (140, 120).
  for (int n : {10, 11, 12}) {
    const int left = 35 + 72 * ((n - 1) % 10);
    const int top = 28 + 72 * ((n - 1) / 10);
    expected.push_back(DrawMain(num2, left + 16, top + 20, n / 10));
    expected.push_back(DrawMain(num2, left + 33, top + 20, n % 10));
  }
  EXPECT_EQ(display.DrawsOf(ListId::Main), expected);

  ShowSecondPage(game);
  // Recorded calls pile up, so those of page one must go before page two is compared.
  display.calls.clear();
  DrawLevelSelect(game, shell);
  EXPECT_THAT(display.DrawsOf(ListId::Main),
              ElementsAre(DrawMain(Item("sellev"), 0, 0), DrawMain(num2, 413, 456, 2)));
}

TEST_F(CatalogueTest, OnlyTheFirstHundredFilesAreCatalogued) {
  WriteLevels(105);
  FillLevelCatalogue(game, shell);
  // Level n sits at index n - 1: 99 gives 98, which is row 9, column 8. Files 101 to 105 find no
  // place.
  EXPECT_EQ(game.catalogue.levelCatalogue[9][8].fileName, "99.lvz");
  EXPECT_EQ(game.catalogue.levelCatalogue[9][9].fileName, "100.lvz");

  ShowSecondPage(game);
  DrawLevelSelect(game, shell);
  // The hundredth tile shows the first two digits of 100.
  const std::vector<DrawCall> draws = display.DrawsOf(ListId::Main);
  // Fewer than two draws would put end() - 2 before the start of the vector, so the test must stop
  // here.
  ASSERT_GE(draws.size(), 2u);
  EXPECT_THAT(std::vector(draws.end() - 2, draws.end()),
              ElementsAre(DrawMain(Item("num2"), 35 + 648 + 16, 28 + 288 + 20, 1),
                          DrawMain(Item("num2"), 35 + 648 + 33, 28 + 288 + 20, 0)));
}

TEST_F(CatalogueTest, RefillKeepsEntriesBeyondTheLastNameAndTheChosenLevel) {
  WriteLevels(3);
  FillLevelCatalogue(game, shell);
  std::filesystem::remove(LevelDir() / "3.lvz");
  // Differs from the first name, so a refill that chose the first file again would show up as
  // "1.lvz".
  game.levelFile = "2.lvz";
  FillLevelCatalogue(game, shell);
  EXPECT_EQ(game.catalogue.levelCatalogue[0][2].fileName, "3.lvz");
  EXPECT_EQ(game.levelFile, "2.lvz");
}

TEST_F(CatalogueTest, EmptyLevelDirectoryShowsNothingAndStartOnlySounds) {
  // Switches off the start cue, leaving a single sound to expect below.
  game.options.savedOptions.soundeffect = "0";
  FillLevelCatalogue(game, shell);
  game.screenState = Screen::LevelSelect;
  DrawLevelSelect(game, shell);
  DrawLevelHighlights(game, shell, 62, 62);
  EXPECT_THAT(display.DrawsOf(ListId::Main),
              ElementsAre(DrawMain(Item("sellev"), 0, 0), DrawMain(Item("num2"), 413, 456, 1)));
  // The point lies inside the first tile (35 to 107 across, 28 to 100 down), but without a file
  // name the tile takes no click.
  ClickAt(62, 62);
  ClickAt(kStartButton.left, kStartButton.top);
  EXPECT_EQ(game.screenState, Screen::LevelSelect);
  EXPECT_THAT(sound.events, ElementsAre("play downbtn"));  // the start button's own sound
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, FirstVisitHighlightsTheFirstTileAndStartsLevelOne) {
  WriteLevels(12);
  FillLevelCatalogue(game, shell);
  // The pointer at (0, 0) is on no tile, so the one highlight drawn belongs to the picked place,
  // initially row 0, column 0.
  DrawLevelHighlights(game, shell, 0, 0);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35, 28)));

  game.options.savedOptions.soundeffect = "1";
  game.clockMinutes = 3;  // the last level's time
  game.clockSeconds = 4;
  // The far corner still counts as inside; other tests click the left corners, so the button's
  // edges are inclusive.
  ClickAt(kStartButton.right, kStartButton.bottom);
  EXPECT_EQ(game.screenState, Screen::Playing);
  EXPECT_TRUE(game.clockShown);
  EXPECT_EQ(game.clockMinutes, 0);  // 00:00 until the first shot
  EXPECT_EQ(game.clockSeconds, 0);
  EXPECT_FALSE(timers.playClock);
  EXPECT_EQ(LoadedMarker(), 1);
  // With sound effects on, the cue and the button's own sound both ask for "downbtn".
  EXPECT_THAT(sound.events, ElementsAre("play downbtn", "play downbtn"));
}

TEST_F(CatalogueTest, PickedHighlightFollowsTheScreenPlaceAcrossPages) {
  WriteLevels(70);
  FillLevelCatalogue(game, shell);
  const int x = 35 + 72 * 2 + 10;  // row 1, column 2: level 13
  const int y = 28 + 72 + 10;
  ClickAt(x, y);
  EXPECT_EQ(game.levelNumber, 13);
  EXPECT_EQ(game.levelFile, "13.lvz");
  EXPECT_EQ(game.catalogueRow, 1);
  EXPECT_EQ(game.catalogueCol, 2);

  ClickAt(450, 450);  // page two
  EXPECT_EQ(game.catalogue.cataloguePage, 2);
  // Level 63 is at row 6, column 2, and 6 - 5 = 1 gives the screen place of level 13: x 35 + 144 =
  // 179, y 100.
  DrawLevelHighlights(game, shell, 0, 0);
  // Level 63 sits where level 13 was picked, and shows the picked highlight.
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35 + 144, 100)));
  EXPECT_EQ(game.levelFile, "13.lvz");

  // The pointer on the same tile draws the highlight a second time.
  display.calls.clear();
  DrawLevelHighlights(game, shell, x, y);
  EXPECT_EQ(HotselDraws().size(), 2u);
}

TEST_F(CatalogueTest, SharedBorderHighlightsBothTilesAndPicksLowerColumnHigherRow) {
  WriteLevels(20);
  FillLevelCatalogue(game, shell);
  const int border = 35 + 72;  // the vertical line shared by columns 0 and 1
  // x = 107 is the right edge of column 0 and the left edge of column 1. Column 0 is also the
  // picked tile, so three highlights are drawn in all.
  DrawLevelHighlights(game, shell, border, 40);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35, 28),  // picked
                                         DrawMain(Item("hotsel"), 35, 28),  // pointer
                                         DrawMain(Item("hotsel"), 107, 28)));
  ClickAt(border, 40);
  EXPECT_EQ(game.levelNumber, 1);

  // y = 100 ends row 0 and starts row 1. The higher row wins, giving 1 * 10 + 0 + 1 = 11, whereas
  // on a vertical border the lower column wins.
  ClickAt(60, 28 + 72);  // the horizontal line shared by rows 0 and 1
  EXPECT_EQ(game.levelNumber, 11);
  EXPECT_EQ(game.catalogueRow, 1);
}

TEST_F(CatalogueTest, HoverSetsTheSelectScreenHotButtons) {
  struct Case {
    int x, y, hot;
  };
  // Pairs of opposite corners show that the edges belong to each button. x = 101 is one pixel left
  // of the back button, and (400, 470) falls between the two page buttons.
  for (const Case& c : {Case{102, 529, 7}, Case{291, 570, 7}, Case{101, 529, 0},
                        Case{504, 530, 8}, Case{692, 572, 8}, Case{307, 449, 9},
                        Case{348, 490, 9}, Case{447, 449, 10}, Case{489, 490, 10},
                        Case{400, 470, 0}}) {
    // Set again for each case, so that Plain afterwards proves the hover call reset it.
    game.play.cursorKind = rules::Cursor::Hand;
    PointAt(c.x, c.y);
    HoverLevelSelect(game);
    EXPECT_EQ(Number(game.hotButton), c.hot) << c.x << "," << c.y;
    EXPECT_EQ(game.play.cursorKind, rules::Cursor::Plain);
  }
}

TEST_F(CatalogueTest, BackButtonLeavesForTheMainMenu) {
  game.screenState = Screen::LevelSelect;
  game.hotButton = HotButton::SelectBack;
  ClickAt(200, 550);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_EQ(game.hotButton, HotButton::None);
}

// A level that cannot be opened or is refused shows its box with no frame running, leaves the
// board as it was, and the start button still opens the playing screen.
TEST_F(CatalogueTest, MissingAndInvalidLevelFilesShowTheirMessage) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    MessageKind kind;
    const char* text;
  };
  for (const Case& c : {Case{"missing.lvz", nullptr, MessageKind::Error, "打开文件失败。"},
                        Case{"bad.lvz", "Tavrend marbloom2 and more bytes than a header needs "
                                        "to be long enough",
                             MessageKind::Warning, "无效的关卡文件。"}}) {
    SCOPED_TRACE(c.name);
    if (c.bytes != nullptr) WriteFile(LevelDir() / c.name, c.bytes);
    FreshGame();
    // A mark on the old board: if a refused load had changed or replaced the cells, 77 would be
    // gone.
    game.play.board.Cell(4, 4).image = 77;
    game.screenState = Screen::LevelSelect;
    game.levelFile = c.name;
    dialogs.messages.clear();
    timers.frameTimer = true;
    // Starts true, so the check also fails if the callback never runs. The lambda holds a
    // reference to this local, so it may run only within this round; the next round replaces it.
    bool frameTimerWhileShown = true;
    dialogs.whileShown = [&] { frameTimerWhileShown = timers.frameTimer; };

    ClickAt(kStartButton.left, kStartButton.bottom);
    // Guards the messages[0] accesses below and rules out a second box.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].first, c.kind);
    EXPECT_EQ(dialogs.messages[0].second, c.text);
    EXPECT_FALSE(frameTimerWhileShown);
    EXPECT_TRUE(timers.frameTimer);
    EXPECT_EQ(game.play.board.Cell(4, 4).image, 77);
    EXPECT_EQ(game.screenState, Screen::Playing);
  }
}

TEST_F(CatalogueTest, LoadingALevelEndsAShotUnderWay) {
  WriteLevels(1);
  game.play.ballMoving = true;
  game.play.travelFrames = 20;
  LoadLevelFile(game, shell, LevelDir() / "1.lvz");
  EXPECT_FALSE(game.play.ballMoving);
  EXPECT_EQ(LoadedMarker(), 1);
  // The frame timer is stopped once and restarted once, so no frame runs while the board is being
  // replaced.
  EXPECT_THAT(timers.frameTimerHistory, ElementsAre(false, true));
}

TEST_F(CatalogueTest, NextLevelFollowsTheCatalogueAndWrapsToLevelOne) {
  struct Case {
    int levels;    // files in the level directory
    int row, col;  // the current position
    int next;      // the level number expected next
  };
  // From (4, 9), level 50, the next is 51 on the second page; from (1, 0), the last of 11, it is
  // 1. Positions off the grid also lead to level 1. With INT32_MAX a plain row * 10 + col would
  // overflow int, so the range must be checked before such arithmetic.
  for (const Case& c : {Case{11, 0, 8, 10}, Case{11, 0, 9, 11}, Case{11, 1, 0, 1},
                        Case{100, 9, 9, 1}, Case{100, 4, 9, 51}, Case{3, -7, 40, 1},
                        Case{3, INT32_MAX, INT32_MAX, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.levels << " levels from " << c.row << "," << c.col);
    // Emptied for each case, or the files of the case with 100 levels would still be there for the
    // cases with 3.
    std::filesystem::remove_all(LevelDir());
    std::filesystem::create_directory(LevelDir());
    WriteLevels(c.levels);
    // A refill keeps old entries past the last name, so the catalogue must start empty as well.
    FreshGame();
    FillLevelCatalogue(game, shell);
    game.catalogueRow = c.row;
    game.catalogueCol = c.col;
    NextLevel(game, shell);
    EXPECT_EQ(game.levelNumber, c.next);
    EXPECT_EQ(game.catalogueRow * 10 + game.catalogueCol + 1, c.next);
    EXPECT_EQ(game.levelFile, std::to_string(c.next) + ".lvz");
    EXPECT_EQ(LoadedMarker(), c.next);
  }
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, PathsSpelledEitherWayNameTheLevelDirectory) {
  // On a case-sensitive file system neither spelling used below matches LEVEL as written, so the
  // loads succeed only if lookup ignores case and accepts a backslash as separator.
  std::filesystem::rename(LevelDir(), directory.path() / "LEVEL");
  levelDirName = "LEVEL";
  WriteLevels(2);
  FillLevelCatalogue(game, shell);
  EXPECT_EQ(game.catalogue.levelCatalogue[0][1].fileName, "2.lvz");
  NextLevel(game, shell);  // "level\2.lvz"
  EXPECT_EQ(LoadedMarker(), 2);
  RestartLevel(game, shell);  // "Level/2.lvz"
  EXPECT_EQ(LoadedMarker(), 2);
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, RestartReloadsTheLevelAndResetsTheCounters) {
  WriteLevels(2);
  FillLevelCatalogue(game, shell);
  // Only the file name is set, not row, column or number, so marker 2 shows that restarting goes
  // by levelFile.
  game.levelFile = "2.lvz";
  game.screenState = Screen::Playing;
  game.menuOpen = game.slotPanelOpen = true;
  game.hotButton = HotButton::MenuRestart;
  game.play.steps = 9;
  game.elapsedSeconds = 99;
  game.clockMinutes = 1;
  game.clockSeconds = 39;
  timers.playClock = true;
  // Spoils the current board, so that the marker can be right only after a real reload.
  game.play.board.Cell(0, 0).image = 5;
  RestartLevel(game, shell);
  EXPECT_EQ(LoadedMarker(), 2);
  EXPECT_FALSE(game.menuOpen);
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_EQ(game.hotButton, HotButton::None);
  EXPECT_EQ(game.play.steps, 0);
  // The clock shows 00:00 and waits for the first shot.
  EXPECT_EQ(game.elapsedSeconds, 0);
  EXPECT_EQ(game.clockMinutes, 0);
  EXPECT_EQ(game.clockSeconds, 0);
  EXPECT_TRUE(game.clockShown);
  EXPECT_FALSE(timers.playClock);
}

}  // namespace
}  // namespace orb::shell::testing
