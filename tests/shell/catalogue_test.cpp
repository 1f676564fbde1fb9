// The level catalogue, the select screen, loading levels and the progression between them.
#include "game/shell/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/levelfile.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ordered left, right, top, bottom. The tests click on its corners and expect a hit, so all four
// edges belong to the button.
constexpr Area kStartButton{504, 692, 530, 572};

// Inheriting ShellFixture gives each test its own scratch directory, Game and recording fakes,
// reachable as plain members. Files, messages, draw calls and sounds pile up within one test, so
// tests that loop or draw twice clear what they are about to check.
class CatalogueTest : public ::testing::Test, public ShellFixture {
 protected:
  // The helpers below and the expected paths go through this name. A test that needs another
  // spelling of the directory changes it, and LevelDir() follows at once because it is rebuilt on
  // each call.
  std::string levelDirName = "level";
  std::filesystem::path LevelDir() const { return directory.path() / levelDirName; }
  // Replaces the Game alone: files on disk, recorded messages and timers carry over. Unlike the
  // ShellFixture constructor it does not set 15 x 15, so the board keeps the size a new Game has.
  void FreshGame() {
    game = Game();
    ResetBoard(game.play.board, ViewForm::Game);
  }

  // A 3 x 3 level whose cell (0, 0) carries `marker` as its image, so loads can be told apart.
  void WriteLevel(const std::string& name, int marker) {
    // A separate board is encoded, so writing a file leaves the game's own board alone. The size
    // is set before ResetBoard, as in ShellFixture, and its width of 3 is what LoadedMarker later
    // recognises.
    Board board;
    board.boardWidth = board.boardHeight = 3;
    ResetBoard(board, ViewForm::Game);
    board.Cell(0, 0).SetKind(kind::kLand);
    board.Cell(0, 0).image = marker;
    const std::vector<std::uint8_t> bytes = EncodeLevel(board);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(LevelDir() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Levels "1.lvz" to "<count>.lvz", level n marked n.
  void WriteLevels(int count) {
    // The numbers are not padded, so plain text order would put "10.lvz" before "2.lvz". Tests
    // with ten or more levels therefore depend on natural ordering.
    for (int n = 1; n <= count; ++n) WriteLevel(std::to_string(n) + ".lvz", n);
  }
  // Replaces a file that already exists. Binary mode keeps the bytes exact, which encoded levels
  // need.
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Returns -1 when the board is not 3 wide, which tells "no test level was loaded" apart from a
  // marker.
  int LoadedMarker() const {
    const Board& board = game.play.board;
    return board.boardWidth == 3 ? board.Cell(0, 0).image : -1;
  }
  // ClickLevelSelect takes no coordinates, so the pointer has to be placed first. No frame or
  // hover runs in between, and a hot button set by the test is still set when the click arrives.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    ClickLevelSelect(game, shell);
  }
  // File names without their directory, in catalogue order and with the letter case found on disk.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& file : game.catalogue.levelCatalogue) names.push_back(file.filename().string());
    return names;
  }
  // The tile highlights drawn: the picked one ("hotsel") and the pointed one ("pointsel").
  std::vector<DrawCall> HotselDraws() const {
    // Draw order is kept, so a test can check which highlight comes first as well as where it
    // lies.
    std::vector<DrawCall> draws;
    for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
      if (call.item == Item("hotsel") || call.item == Item("pointsel")) draws.push_back(call);
    }
    return draws;
  }
};

TEST(NaturalOrder, SortsNumbersByValueIgnoringCase) {
  // "2.LVZ" must land between 1 and 10 by value, and "a" before "B" whatever the case. "level02"
  // and "level2" have equal numbers, and since std::ranges::sort is not stable, NaturalLess itself
  // has to put them in a fixed order.
  std::vector<std::string> names = {"level10.lvz", "B.lvz", "level2.lvz", "a.lvz",
                                    "10.lvz",      "2.LVZ", "level02.lvz", "1.lvz"};
  std::ranges::sort(names, NaturalLess);
  EXPECT_THAT(names, ElementsAre("1.lvz", "2.LVZ", "10.lvz", "a.lvz", "B.lvz", "level02.lvz",
                                 "level2.lvz", "level10.lvz"));
}

TEST_F(CatalogueTest, TwelveFilesFillTwoRowsOfTheFirstPage) {
  WriteLevels(12);
  // Neither this file nor the next may be listed: "3.lvz.bak" contains ".lvz" but does not end in
  // it. The rename after them checks the opposite case, an upper-case extension that must still
  // count.
  WriteFile(LevelDir() / "notes.txt", "x");
  WriteFile(LevelDir() / "3.lvz.bak", "x");
  std::filesystem::rename(LevelDir() / "10.lvz", LevelDir() / "10.LVZ");
  FillLevelCatalogue(game, shell);

  EXPECT_THAT(Names(), ElementsAre("1.lvz", "2.lvz", "3.lvz", "4.lvz", "5.lvz", "6.lvz", "7.lvz",
                                    "8.lvz", "9.lvz", "10.LVZ", "11.lvz", "12.lvz"));
  EXPECT_EQ(game.catalogue.levelCatalogue[0], LevelDir() / "1.lvz");
  // With no level chosen beforehand, filling the catalogue makes the first entry the current
  // level.
  EXPECT_EQ(game.levelFile, LevelDir() / "1.lvz");

  const int num2 = Item("num2");
  DrawLevelSelect(game, shell);
  // The background comes first, then the page number. The pattern of a "num2" draw is the digit
  // itself, so page 1 uses pattern 1.
  std::vector<DrawCall> expected = {DrawMain(Item("sellev"), 0, 0), DrawMain(num2, 413, 456, 1)};
  // Tiles start at (35, 28) and repeat every 72 pixels. A single digit sits 16 right of and 20
  // below the tile's corner, so level 3 is drawn at x = 35 + 144 + 16 = 195, y = 48.
  for (int n = 1; n <= 9; ++n) expected.push_back(DrawMain(num2, 35 + 72 * (n - 1) + 16, 48, n));
  for (int n : {10, 11, 12}) {
    // Ten tiles make a row. Level 10 is column 9 of row 0, left = 683 and top = 28; level 11 wraps
    // to column 0 of row 1, left = 35 and top = 100. Its two digits stand 17 pixels apart.
    const int left = 35 + 72 * ((n - 1) % 10);
    const int top = 28 + 72 * ((n - 1) / 10);
    expected.push_back(DrawMain(num2, left + 16, top + 20, n / 10));
    expected.push_back(DrawMain(num2, left + 33, top + 20, n % 10));
  }
  // Comparing the whole list also catches extra draws, such as labels on the empty tiles.
  EXPECT_EQ(display.DrawsOf(ListId::Main), expected);

  ShowPage(game, 2);  // the screen's second page is there, empty
  display.calls.clear();
  DrawLevelSelect(game, shell);
  EXPECT_THAT(display.DrawsOf(ListId::Main),
              ElementsAre(DrawMain(Item("sellev"), 0, 0), DrawMain(num2, 413, 456, 2)));
  // A page past the end is clamped to the last one, here 2 although twelve levels would fit on one
  // page.
  ShowPage(game, 3);
  EXPECT_EQ(game.catalogue.cataloguePage, 2);
}

TEST_F(CatalogueTest, EveryLevelFileIsCataloguedOnAsManyPagesAsNeeded) {
  // A page holds five rows of ten, so 105 levels need two full pages and a third with five tiles.
  WriteLevels(105);
  FillLevelCatalogue(game, shell);
  ASSERT_EQ(game.catalogue.levelCatalogue.size(), 105u);
  EXPECT_EQ(game.catalogue.levelCatalogue[99], LevelDir() / "100.lvz");
  EXPECT_EQ(PageCount(game), 3);

  // The page buttons step through the pages and stop at either end.
  game.screenState = Screen::LevelSelect;
  // From page 1 these three clicks lead to page 2, page 3, and page 3 again.
  ClickAt(450, 450);
  ClickAt(450, 450);
  ClickAt(450, 450);
  EXPECT_EQ(game.catalogue.cataloguePage, 3);
  // Rows are counted through the whole catalogue, not per page: page 3 begins at (3 - 1) * 5 = 10
  // and ends at 14.
  EXPECT_EQ(game.catalogue.firstShownRow, 10);
  EXPECT_EQ(game.catalogue.lastShownRow, 14);
  const int num2 = Item("num2");
  DrawLevelSelect(game, shell);
  // Levels 101 to 105 fill the page's first row; three-digit labels sit half a digit left.
  std::vector<DrawCall> expected = {DrawMain(Item("sellev"), 0, 0), DrawMain(num2, 413, 456, 3)};
  // The hundreds digit is 1 and the tens digit 0 for all five levels, so just the last digit
  // varies.
  for (int n = 101; n <= 105; ++n) {
    const int left = 35 + 72 * ((n - 1) % 10);
    expected.push_back(DrawMain(num2, left + 8, 48, 1));
    expected.push_back(DrawMain(num2, left + 25, 48, 0));
    expected.push_back(DrawMain(num2, left + 42, 48, n % 10));
  }
  EXPECT_EQ(display.DrawsOf(ListId::Main), expected);

  // The point is 30 pixels inside column 4 of the page's first row. That is catalogue row 10, so
  // the level number is 10 * 10 + 4 + 1 = 105.
  ClickAt(35 + 72 * 4 + 30, 28 + 30);  // level 105
  EXPECT_EQ(game.levelNumber, 105);
  EXPECT_EQ(game.catalogueRow, 10);
  EXPECT_EQ(game.catalogueCol, 4);
  ClickAt(kStartButton.left, kStartButton.top);
  EXPECT_EQ(LoadedMarker(), 105);

  ClickAt(320, 470);  // back a page
  EXPECT_EQ(game.catalogue.cataloguePage, 2);
  // Page numbers below 1 are clamped as well.
  ShowPage(game, 0);
  EXPECT_EQ(game.catalogue.cataloguePage, 1);
  // Level 100's tile on page two reads "100".
  ShowPage(game, 2);
  display.calls.clear();
  DrawLevelSelect(game, shell);
  const std::vector<DrawCall> draws = display.DrawsOf(ListId::Main);
  // Level 100 is the last tile of page two, in column 9 (35 + 648) and the page's row 4 (28 +
  // 288), so its digits are the last three draws. The parentheses matter: braces would build a
  // vector of two iterators instead of copying the range.
  EXPECT_THAT(std::vector(draws.end() - 3, draws.end()),
              ElementsAre(DrawMain(num2, 35 + 648 + 8, 28 + 288 + 20, 1),
                          DrawMain(num2, 35 + 648 + 25, 28 + 288 + 20, 0),
                          DrawMain(num2, 35 + 648 + 42, 28 + 288 + 20, 0)));
}

TEST_F(CatalogueTest, RefillDropsRemovedLevelsAndKeepsTheChosenLevel) {
  WriteLevels(60);
  FillLevelCatalogue(game, shell);
  ShowPage(game, 2);
  // Leaves levels 1 and 2 on disk while the catalogue still lists sixty, which the second fill has
  // to correct.
  for (int n = 3; n <= 60; ++n) std::filesystem::remove(LevelDir() / (std::to_string(n) + ".lvz"));
  // A refill must not fall back to the first entry when a level has already been chosen.
  game.levelFile = LevelDir() / "2.lvz";
  FillLevelCatalogue(game, shell);
  EXPECT_THAT(Names(), ElementsAre("1.lvz", "2.lvz"));
  EXPECT_EQ(game.levelFile, LevelDir() / "2.lvz");
  EXPECT_EQ(game.catalogue.cataloguePage, 2);  // the screen's two pages stay

  // A removed level can no longer be picked.
  game.screenState = Screen::LevelSelect;
  ShowPage(game, 1);
  // A known number is set first, so finding it unchanged below shows that the click picked
  // nothing.
  game.levelNumber = 2;
  ClickAt(35 + 72 * 2 + 30, 28 + 30);  // where level 3 was
  EXPECT_EQ(game.levelNumber, 2);
}

TEST_F(CatalogueTest, EmptyLevelDirectoryShowsNothingAndStartSaysWhy) {
  // Turns off the sound-effect cue, leaving one sound to expect from the click on Start.
  game.options.savedOptions.soundeffect = "0";
  FillLevelCatalogue(game, shell);
  game.screenState = Screen::LevelSelect;
  DrawLevelSelect(game, shell);
  // The point (62, 62) lies inside the first tile. With no level behind it, neither the picked nor
  // the pointed highlight may appear.
  DrawLevelHighlights(game, shell, 62, 62);
  EXPECT_THAT(display.DrawsOf(ListId::Main),
              ElementsAre(DrawMain(Item("sellev"), 0, 0), DrawMain(Item("num2"), 413, 456, 1)));
  // A click on an empty tile is silent: the single sound and single message checked below both
  // belong to Start.
  ClickAt(62, 62);
  ClickAt(kStartButton.left, kStartButton.top);
  EXPECT_EQ(game.screenState, Screen::LevelSelect);
  EXPECT_THAT(sound.events, ElementsAre("play downbtn"));  // the start button's own sound
  ASSERT_EQ(dialogs.messages.size(), 1u) << "Start says why nothing starts";
  EXPECT_THAT(dialogs.messages[0].second, ::testing::EndsWith("\nThere is no level file in level"));
}

// Start with no level to start: each case, what the box says.
TEST_F(CatalogueTest, StartWithoutLevelsSaysWhy) {
  // `make` puts the level directory into the state under test before the catalogue is filled, and
  // `said` is the text expected after the first line of the box.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& dir)> make;
    std::string said;
  };
  // Removing the directory works without remove_all because the fixture creates it empty.
  const std::vector<Case> cases = {
      {"level/ missing", [](const std::filesystem::path& dir) { std::filesystem::remove(dir); },
       "level cannot be read: No such file or directory"},
      {"level/ a file",
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir);
         std::ofstream(dir) << "x";
       },
       "level cannot be read: Not a directory"},
      {"level/ holding no level",
       [](const std::filesystem::path& dir) { std::ofstream(dir / "notes.txt"); },
       "There is no level file in level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own fixture, as the previous one may have deleted its level directory or
    // put a file in its place. ClickAt would act on the outer fixture, so the pointer and click
    // are issued on `run` directly.
    ShellFixture run;
    c.make(run.directory.path() / "level");
    FillLevelCatalogue(run.game, run.shell);
    run.game.screenState = Screen::LevelSelect;
    run.PointAt(kStartButton.left, kStartButton.top);
    ClickLevelSelect(run.game, run.shell);
    // One message in total means that filling the catalogue from an unusable directory stays quiet
    // and the box waits for Start.
    ASSERT_EQ(run.dialogs.messages.size(), 1u);
    const std::string& said = run.dialogs.messages[0].second;
    // Skips the first line. If there were no newline, find would return npos, and npos + 1 wraps
    // to 0, so the whole text would be compared.
    EXPECT_EQ(said.substr(said.find('\n') + 1), c.said);
    EXPECT_EQ(run.game.screenState, Screen::LevelSelect);
  }
}

TEST_F(CatalogueTest, FirstVisitHighlightsTheFirstTileAndStartsLevelOne) {
  WriteLevels(12);
  FillLevelCatalogue(game, shell);
  // The pointer at (0, 0) is outside the tiles, so the one highlight drawn is that of the level
  // picked by default.
  DrawLevelHighlights(game, shell, 0, 0);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35, 28)));

  game.options.savedOptions.soundeffect = "1";
  game.clockMinutes = 3;  // the last level's time
  game.clockSeconds = 4;
  // Uses the far corner of the button, where other tests use the near one, to show that the right
  // and bottom edges count.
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

TEST_F(CatalogueTest, PickedHighlightFollowsThePickedLevelAcrossPages) {
  WriteLevels(70);
  FillLevelCatalogue(game, shell);
  // Ten pixels inside the tile, clear of the borders that neighbouring tiles share. Row 1, column
  // 2 gives 1 * 10 + 2 + 1 = 13.
  const int x = 35 + 72 * 2 + 10;  // row 1, column 2: level 13
  const int y = 28 + 72 + 10;
  ClickAt(x, y);
  EXPECT_EQ(game.levelNumber, 13);
  EXPECT_EQ(game.levelFile, LevelDir() / "13.lvz");
  EXPECT_EQ(game.catalogueRow, 1);
  EXPECT_EQ(game.catalogueCol, 2);

  // Turning the page changes what is shown but not what is picked, so the highlight has to be tied
  // to the level and not to the place on screen. Level 63 is 50 + 13.
  ClickAt(450, 450);  // page two
  EXPECT_EQ(game.catalogue.cataloguePage, 2);
  display.calls.clear();
  DrawLevelHighlights(game, shell, 0, 0);
  // Level 63 sits where level 13 was picked, and is not highlighted.
  EXPECT_THAT(HotselDraws(), IsEmpty());
  EXPECT_EQ(game.levelFile, LevelDir() / "13.lvz");

  ClickAt(320, 470);  // page one again: level 13 is
  display.calls.clear();
  DrawLevelHighlights(game, shell, 0, 0);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35 + 144, 100)));

  // The pointer on the picked tile: it shows as picked.
  display.calls.clear();
  // Exactly one draw is expected: the pointed highlight is not added to a tile that is already
  // picked.
  DrawLevelHighlights(game, shell, x, y);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35 + 144, 100)));
}

TEST_F(CatalogueTest, SharedBorderFramesBothTilesAndPicksLowerColumnHigherRow) {
  WriteLevels(20);
  FillLevelCatalogue(game, shell);
  // Tiles are 73 pixels wide but repeat every 72, so x = 107 is both the last column of tile 0 and
  // the first of tile 1.
  const int border = 35 + 72;  // the vertical line shared by columns 0 and 1
  DrawLevelHighlights(game, shell, border, 40);
  EXPECT_THAT(HotselDraws(), ElementsAre(DrawMain(Item("hotsel"), 35, 28),  // picked, and pointed
                                         DrawMain(Item("pointsel"), 107, 28)));
  // A click must settle on one tile although both are framed: on a vertical border the left column
  // wins.
  ClickAt(border, 40);
  EXPECT_EQ(game.levelNumber, 1);

  // At y = 100 rows 0 and 1 meet, and here the later row wins: row 1, column 0 is level 11.
  ClickAt(60, 28 + 72);  // the horizontal line shared by rows 0 and 1
  EXPECT_EQ(game.levelNumber, 11);
  EXPECT_EQ(game.catalogueRow, 1);
}

// Under each tile the ball colours read from its level's file, each colour once, in rows of
// eight centred under the tile; nothing for a file that cannot be read, or an empty tile.
TEST_F(CatalogueTest, TilesShowTheBallColoursOfTheirLevels) {
  struct Level {
    const char* name;
    std::vector<int> balls;  // the picture of each ball, by cell
  };
  // The cases are one ball, a repeated colour given out of order (5, 0, 5 is shown as 0, 5), no
  // balls, and ten colours, which overflow a row of eight.
  const Level levels[] = {{"1.lvz", {3}}, {"2.lvz", {5, 0, 5}}, {"3.lvz", {}},
                          {"4.lvz", {0, 1, 2, 3, 4, 5, 6, 7, 8, 15}}};
  for (const Level& level : levels) {
    Board board;
    board.boardWidth = board.boardHeight = 4;
    ResetBoard(board, ViewForm::Game);
    // Balls go into consecutive cells from the start of the board, and the picture number is what
    // becomes the dot's pattern.
    for (std::size_t i = 0; i < level.balls.size(); ++i) {
      board.cells[i].SetKind(kind::kBall);
      board.cells[i].image = level.balls[i];
    }
    const std::vector<std::uint8_t> bytes = EncodeLevel(board);
    WriteFile(LevelDir() / level.name, std::string(bytes.begin(), bytes.end()));
  }
  // Has the right extension, so it is catalogued, but its contents cannot be decoded. It must
  // yield no dots and not disturb the other tiles.
  WriteFile(LevelDir() / "5.lvz", "not a level");
  FillLevelCatalogue(game, shell);
  // Reads the files the catalogue lists, so it comes after the fill and before the draw that shows
  // the dots.
  ReadBallColours(game);
  DrawLevelSelect(game, shell);
  // One dot is 7 wide and starts at (73 - 7) / 2 = 33; two are 15 wide and start at 29; eight are
  // 63 wide and start at 5. Level 4's tile is at 35 + 3 * 72 = 251, and its ninth and tenth
  // colours go 8 pixels lower, centred as a row of two.
  std::vector<DrawCall> dots;
  for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
    if (call.item == Item("balldots")) dots.push_back(call);
  }
  // A row of n dots is 8n - 1 wide, centred in the 73 pixels of the tile.
  EXPECT_THAT(dots, ElementsAre(DrawMain(Item("balldots"), 35 + 33, 28 + 51, 3),
                                DrawMain(Item("balldots"), 107 + 29, 28 + 51, 0),
                                DrawMain(Item("balldots"), 107 + 37, 28 + 51, 5),
                                DrawMain(Item("balldots"), 251 + 5, 28 + 51, 0),
                                DrawMain(Item("balldots"), 251 + 13, 28 + 51, 1),
                                DrawMain(Item("balldots"), 251 + 21, 28 + 51, 2),
                                DrawMain(Item("balldots"), 251 + 29, 28 + 51, 3),
                                DrawMain(Item("balldots"), 251 + 37, 28 + 51, 4),
                                DrawMain(Item("balldots"), 251 + 45, 28 + 51, 5),
                                DrawMain(Item("balldots"), 251 + 53, 28 + 51, 6),
                                DrawMain(Item("balldots"), 251 + 61, 28 + 51, 7),
                                DrawMain(Item("balldots"), 251 + 29, 28 + 59, 8),
                                DrawMain(Item("balldots"), 251 + 37, 28 + 59, 15)));
}

TEST_F(CatalogueTest, HoverSetsTheSelectScreenHotButtons) {
  struct Case {
    int x, y, hot;
  };
  // The hits are opposite corners of each button, which shows their edges are inclusive. The
  // misses are one pixel left of the first button and the gap between the page buttons. Each miss
  // follows a hit, so it also shows that the earlier hot button is cleared.
  for (const Case& c : {Case{102, 529, 7}, Case{291, 570, 7}, Case{101, 529, 0},
                        Case{504, 530, 8}, Case{692, 572, 8}, Case{307, 449, 9},
                        Case{348, 490, 9}, Case{447, 449, 10}, Case{489, 490, 10},
                        Case{400, 470, 0}}) {
    // Set to something else before each case, so that Plain afterwards must come from
    // HoverLevelSelect.
    game.play.cursorKind = rules::Cursor::Hand;
    PointAt(c.x, c.y);
    HoverLevelSelect(game);
    EXPECT_EQ(Number(game.hotButton), c.hot) << c.x << "," << c.y;
    EXPECT_EQ(game.play.cursorKind, rules::Cursor::Plain);
  }
}

TEST_F(CatalogueTest, BackButtonLeavesForTheMainMenu) {
  game.screenState = Screen::LevelSelect;
  // The click has to clear this, or the menu would open with a button of the old screen still hot.
  game.hotButton = HotButton::SelectBack;
  ClickAt(200, 550);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_EQ(game.hotButton, HotButton::None);
}

// Start, restart and next level with a level file that cannot be used: the box names the file
// and the reason under the game's own message, no frame runs while it shows, and the player
// stays where they were with the board, the counters and the autosave slot untouched. A file
// cut short is played with a warning, and not autosaved.
TEST_F(CatalogueTest, ALevelThatCannotBeLoadedLeavesThePlayerWhereTheyWere) {
  enum class Caller { Start, Restart, Next };
  // One way for 2.lvz to be unusable, with the box it must produce. `text` is the complete
  // message, in which the path is relative to the program directory.
  struct Failure {
    const char* what;
    std::optional<std::string> bytes;  // none: the file is gone
    MessageKind kind;
    std::string text;
    bool loads;  // cut short: played as far as it goes, with a warning
  };
  Board small;
  small.boardWidth = small.boardHeight = 3;
  ResetBoard(small, ViewForm::Game);
  // A valid 3 x 3 level. Losing its last ten bytes spoils the ninth cell and no other, hence "8 of
  // 9 cells" in the third case.
  const std::vector<std::uint8_t> whole = EncodeLevel(small);
  const std::vector<Failure> failures = {
      {"missing", std::nullopt, MessageKind::Error,
       "打开文件失败。\nCannot open level/2.lvz: No such file or directory", false},
      {"refused", "Tavrend marbloom2 and more bytes than a header needs to be long enough",
       MessageKind::Warning,
       "无效的关卡文件。\nlevel/2.lvz is not a level file: the signature does not match", false},
      {"cut short", std::string(whole.begin(), whole.end() - 10), MessageKind::Warning,
       "level/2.lvz: the level file is cut short: 8 of 9 cells", true},
  };
  for (Caller caller : {Caller::Start, Caller::Restart, Caller::Next}) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(caller) << " " << f.what);
      // The previous pass left a damaged or missing 2.lvz and may have written saves, so both
      // directories are rebuilt.
      std::filesystem::remove_all(LevelDir());
      std::filesystem::create_directory(LevelDir());
      std::filesystem::remove_all(directory.path() / "save");
      std::filesystem::create_directory(directory.path() / "save");
      WriteLevels(2);
      // The Game is replaced before the fill because a refill keeps a level chosen earlier; a new
      // Game takes the first entry.
      FreshGame();
      FillLevelCatalogue(game, shell);  // level 1 is the current level
      // The damage comes after the fill, so the catalogue still lists 2.lvz and the failure
      // strikes when the level is loaded.
      if (f.bytes) {
        WriteFile(LevelDir() / "2.lvz", *f.bytes);
      } else {
        std::filesystem::remove(LevelDir() / "2.lvz");
      }
      // Autosave is on, so the absence of 1.sav below shows that it was held back. The values
      // after it are markers that a successful load would overwrite.
      game.options.options.autosave = "1";
      game.play.board.Cell(4, 4).image = 77;
      game.play.steps = 5;
      game.elapsedSeconds = 30;
      // Start and Restart load whatever levelFile names, so it is pointed at the bad file.
      // NextLevel is left at level 1 and has to reach 2.lvz through the catalogue.
      switch (caller) {
        case Caller::Start:
          game.screenState = Screen::LevelSelect;
          game.levelFile = LevelDir() / "2.lvz";
          break;
        case Caller::Restart:
          game.screenState = Screen::Playing;
          game.menuOpen = true;
          game.levelFile = LevelDir() / "2.lvz";
          break;
        case Caller::Next:
          game.screenState = Screen::Playing;
          game.play.levelWon = true;
          break;
      }
      dialogs.messages.clear();
      timers.frameTimer = true;
      // Starts as true so that the check below also fails if no box is shown. The callback
      // captures this pass's variable by reference and is therefore set again in each pass.
      bool frameTimerWhileShown = true;
      dialogs.whileShown = [&] { frameTimerWhileShown = timers.frameTimer; };

      switch (caller) {
        case Caller::Start: ClickAt(kStartButton.left, kStartButton.bottom); break;
        case Caller::Restart: EXPECT_EQ(RestartLevel(game, shell), f.loads); break;
        case Caller::Next: EXPECT_EQ(NextLevel(game, shell), f.loads); break;
      }
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].first, f.kind);
      EXPECT_EQ(dialogs.messages[0].second, f.text);
      EXPECT_FALSE(frameTimerWhileShown);
      // The timer was running before the call, so it has to run again once the box is closed,
      // whether or not the level loaded.
      EXPECT_TRUE(timers.frameTimer);
      EXPECT_FALSE(std::filesystem::exists(directory.path() / "save" / "1.sav"));
      // A shortened file counts as loaded: counters are cleared and play goes on. The number
      // becomes 2 for NextLevel alone, since Start and Restart were given a path and kept the
      // number 1.
      if (f.loads) {
        EXPECT_EQ(game.play.board.boardWidth, 3);
        EXPECT_EQ(game.play.steps, 0);
        EXPECT_EQ(game.elapsedSeconds, 0);
        EXPECT_EQ(game.levelNumber, caller == Caller::Next ? 2 : 1);
        EXPECT_EQ(game.screenState, Screen::Playing);
        EXPECT_FALSE(game.menuOpen);
        EXPECT_FALSE(game.play.levelWon);
        continue;
      }
      EXPECT_EQ(game.play.board.Cell(4, 4).image, 77);
      EXPECT_EQ(game.play.steps, 5);
      EXPECT_EQ(game.elapsedSeconds, 30);
      EXPECT_EQ(game.levelNumber, 1);
      // The failed call changes neither the screen nor the open menu, so the player can try
      // something else from the same place.
      EXPECT_EQ(game.screenState, caller == Caller::Start ? Screen::LevelSelect : Screen::Playing);
      EXPECT_EQ(game.menuOpen, caller == Caller::Restart);
      EXPECT_EQ(game.play.levelWon, caller == Caller::Next);  // the win panel stays
    }
  }
}

TEST_F(CatalogueTest, LoadingALevelEndsAShotUnderWay) {
  WriteLevels(1);
  game.play.ballMoving = true;
  game.play.travelFrames = 20;
  LoadLevelFile(game, shell, LevelDir() / "1.lvz");
  EXPECT_FALSE(game.play.ballMoving);
  EXPECT_EQ(LoadedMarker(), 1);
  // The frame timer is stopped for the load and started afterwards, once each. It was off before
  // the call, so loading leaves it on regardless of its earlier state.
  EXPECT_THAT(timers.frameTimerHistory, ElementsAre(false, true));
}

TEST_F(CatalogueTest, NextLevelFollowsTheCatalogueAndWrapsToLevelOne) {
  struct Case {
    int levels;    // files in the level directory
    int row, col;  // the current position
    int next;      // the level number expected next
  };
  // From (0, 8), level 9, comes 10, and from (0, 9) the next row begins. (1, 0) of 11 and (9, 9)
  // of 100 are last and wrap to 1, while (4, 9) passes from level 50 to 51 on the next page.
  // Positions outside the catalogue, negative or too large to multiply by ten in an int, also lead
  // to level 1.
  for (const Case& c : {Case{11, 0, 8, 10}, Case{11, 0, 9, 11}, Case{11, 1, 0, 1},
                        Case{100, 9, 9, 1}, Case{100, 4, 9, 51}, Case{3, -7, 40, 1},
                        Case{3, INT32_MAX, INT32_MAX, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.levels << " levels from " << c.row << "," << c.col);
    // Without this, files from a case with 100 levels would still be there for the case with 3.
    std::filesystem::remove_all(LevelDir());
    std::filesystem::create_directory(LevelDir());
    WriteLevels(c.levels);
    FreshGame();
    FillLevelCatalogue(game, shell);
    game.catalogueRow = c.row;
    game.catalogueCol = c.col;
    NextLevel(game, shell);
    EXPECT_EQ(game.levelNumber, c.next);
    // Row, column and number must stay in step: number = row * 10 + column + 1.
    EXPECT_EQ(game.catalogueRow * 10 + game.catalogueCol + 1, c.next);
    EXPECT_EQ(game.levelFile, LevelDir() / (std::to_string(c.next) + ".lvz"));
    EXPECT_EQ(LoadedMarker(), c.next);
  }
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, AGivenLevelPlaysAtOnceAsItsCatalogueNumberOrAsLevelZero) {
  WriteLevels(12);
  const std::filesystem::path outside = directory.path() / "mine.lvz";
  // The copy keeps marker 5, so level zero can be recognised by its contents although it has no
  // catalogue number.
  std::filesystem::copy_file(LevelDir() / "5.lvz", outside);
  struct Case {
    std::filesystem::path file;
    int number;        // the level number shown
    int nextNumber;    // after NextLevel
  };
  // The last path takes a detour through "..", so it must be matched as the same file and not as
  // the same text. After level 0 the next is 1, the first catalogue entry.
  for (const Case& c : {Case{LevelDir() / "11.lvz", 11, 12}, Case{outside, 0, 1},
                        Case{LevelDir() / ".." / "level" / "3.lvz", 3, 4}}) {
    SCOPED_TRACE(c.file.string());
    FreshGame();
    FillLevelCatalogue(game, shell);  // as at start-up
    PlayGivenLevel(game, shell, c.file);
    EXPECT_EQ(game.screenState, Screen::Playing);
    EXPECT_TRUE(game.clockShown);
    EXPECT_EQ(game.levelNumber, c.number);
    EXPECT_EQ(LoadedMarker(), c.number == 0 ? 5 : c.number);
    // Restart reloads the given path itself, which for the outside file appears nowhere in the
    // catalogue.
    RestartLevel(game, shell);
    EXPECT_EQ(LoadedMarker(), c.number == 0 ? 5 : c.number);
    NextLevel(game, shell);
    EXPECT_EQ(game.levelNumber, c.nextNumber);
    EXPECT_EQ(LoadedMarker(), c.nextNumber);
  }
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, AGivenLevelThatCannotBeReadLeavesTheGameAtTheIntro) {
  WriteFile(directory.path() / "broken.lvz", "not a level");
  for (const char* name : {"missing.lvz", "broken.lvz"}) {
    FreshGame();
    PlayGivenLevel(game, shell, directory.path() / name);
    EXPECT_EQ(game.screenState, Screen::Intro);
  }
  // Messages outlast FreshGame, so the two runs leave one box each, in order: a file that cannot
  // be opened, then one that opens but is not a level.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_THAT(dialogs.messages[0].second, ::testing::StartsWith(kOpenFailedMessage));
  EXPECT_THAT(dialogs.messages[1].second, ::testing::StartsWith(kInvalidLevelMessage));
}

TEST_F(CatalogueTest, PathsSpelledEitherWayNameTheLevelDirectory) {
  std::filesystem::rename(LevelDir(), directory.path() / "LEVEL");
  // From here WriteLevels and LevelDir() use the renamed directory, while the game has to find it
  // by itself.
  levelDirName = "LEVEL";
  WriteLevels(2);
  FillLevelCatalogue(game, shell);
  EXPECT_THAT(Names(), ElementsAre("1.lvz", "2.lvz"));
  NextLevel(game, shell);
  EXPECT_EQ(LoadedMarker(), 2);
  RestartLevel(game, shell);
  EXPECT_EQ(LoadedMarker(), 2);
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

// With both level/ and Level/ on disk, the listing, start, restart and next level all use one.
TEST_F(CatalogueTest, BothSpellingsOnDiskStillNameOneDirectory) {
  WriteLevels(2);
  // The second directory gets markers from 91 and one level more, so using it by mistake would
  // show in both the listing and the loaded board.
  std::filesystem::create_directory(directory.path() / "Level");
  levelDirName = "Level";
  WriteLevel("1.lvz", 91);
  WriteLevel("2.lvz", 92);
  WriteLevel("3.lvz", 93);
  // Returns the helper to the lower-case directory, the one the catalogue is expected to use.
  levelDirName = "level";
  FillLevelCatalogue(game, shell);
  EXPECT_THAT(Names(), ElementsAre("1.lvz", "2.lvz"));
  game.screenState = Screen::LevelSelect;
  ClickAt(kStartButton.left, kStartButton.top);
  EXPECT_EQ(LoadedMarker(), 1);
  RestartLevel(game, shell);
  EXPECT_EQ(LoadedMarker(), 1);
  NextLevel(game, shell);
  EXPECT_EQ(LoadedMarker(), 2);
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CatalogueTest, RestartReloadsTheLevelAndResetsTheCounters) {
  WriteLevels(2);
  FillLevelCatalogue(game, shell);
  // The path is set without touching the level number: RestartLevel goes by levelFile, so marker 2
  // must load.
  game.levelFile = LevelDir() / "2.lvz";
  game.screenState = Screen::Playing;
  // Everything the restart has to reset is first given a value it would not have afterwards, so a
  // forgotten reset cannot pass unnoticed.
  game.menuOpen = game.slotPanelOpen = true;
  game.hotButton = HotButton::MenuRestart;
  game.play.steps = 9;
  game.elapsedSeconds = 99;
  game.clockMinutes = 1;
  game.clockSeconds = 39;
  timers.playClock = true;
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
}  // namespace orb::shell
