// Playing without a pointer: balls and marks chosen by keys and by a gamepad's input on every
// screen, the view following them, the whole-board view, redo and mute keys, and par while
// playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "board/levelfile.h"
#include "game/shell/boardpainter.h"
#include "game/shell/catalogue.h"
#include "game/shell/focus.h"
#include "game/shell/frame.h"
#include "game/shell/options.h"
#include "game/shell/screens.h"
#include "par/par.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

using namespace testing;
using rules::Mark;

// Level 1 wins in two shots: [1][0] down-right to [4][0], then down-left into the target at
// [4][1]. Level 2 has a third ball; level 3 is 15 x 15, larger than the screen.
constexpr const char* kLevelOne =
    ".  .  .  .  .\n"
    "B1 .  .  .  .\n"
    ".  .  .  .  .\n"
    ".  .  .  .  .\n"
    ".  T1 .  .  .\n";
// The balls are placed for the tests of side choices. [2][3] has a free cell on all four sides,
// [1][0] is in column 0 and so has no up-right neighbour, and [0][2] is in row 0 and has no
// up-left one. On screen down-right is row + 1, down-left column + 1, up-right column - 1 and
// up-left row - 1.
constexpr const char* kLevelTwo =
    ".  .  B2 .  .\n"
    "B1 .  .  .  .\n"
    ".  .  .  B3 .\n"
    ".  .  .  .  .\n"
    ".  T1 T2 T3 .\n";

// Tests start with three level files on disk and a catalogue that lists them, then go through the
// shell's own entry points: OnKey, OnPadDirection, OnPadButton, OnClick and OnFrame. Results are
// read from the game state and from the draw calls that the display fake records.
struct NoPointerTest : ::testing::Test, ShellFixture {
  NoPointerTest() {
    WriteLevel("1.lvz", orb::testing::BoardOf(kLevelOne));
    WriteLevel("2.lvz", orb::testing::BoardOf(kLevelTwo));
    // The balls stand in opposite corners, so showing first one and then the other forces the view
    // to scroll across the board.
    Board large = orb::testing::EmptyBoard(15, 15);
    orb::testing::Place(large, 0, 0, "B1");
    orb::testing::Place(large, 14, 14, "B2");
    orb::testing::Place(large, 7, 7, "T1");
    WriteLevel("3.lvz", large);
    // Filled last, since it has to see all three files; Play relies on level n being entry n - 1.
    FillLevelCatalogue(game, shell);
  }
  void WriteLevel(const std::string& name, const Board& board) {
    const std::vector<std::uint8_t> bytes = EncodeLevel(board);
    std::ofstream(directory.path() / "level" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Press(int key, bool control = false, bool shift = false) { OnKey(game, shell, key, control, shift); }
  // Starts level n from the select screen by keys.
  void Play(int n) {
    game.screenState = Screen::LevelSelect;
    game.catalogueRow = 0;
    game.catalogueCol = 0;
    // Takes n - 1 steps from the first entry: level 3 needs two presses, from entry 0 to 2.
    for (int i = 1; i < n; ++i) Press(kKeyRight);
    Press(kKeyEnter);
    ASSERT_EQ(game.screenState, Screen::Playing);
  }
  // Runs whole shell frames until the ball rests. The limit of 2000 frames turns a ball that never
  // stops into a failed assertion instead of an endless loop.
  void RunShot() {
    for (int frame = 0; frame < 2000 && game.play.ballMoving; ++frame) OnFrame(game, shell);
    ASSERT_FALSE(game.play.ballMoving);
  }
  std::optional<CellPosition> Selected() const { return SelectedBall(game); }
};

TEST_F(NoPointerTest, TabSelectsTheBallsInDrawingOrderAndShiftTabGoesBack) {
  Play(2);
  // Back to front: [1][0] (row + col 1), [0][2] (2), [2][3] (5).
  const std::vector<CellPosition> expected = {{1, 0}, {0, 2}, {2, 3}, {1, 0}};
  for (const CellPosition& ball : expected) {
    Press(kKeyTab);
    ASSERT_EQ(Selected(), ball);
    EXPECT_EQ(rules::testing::MarkCount(game.play.board) > 0, true) << "its marks are shown";
  }
  // Shift+Tab wraps the other way: from the first ball, [1][0], to the last.
  Press(kKeyTab, false, true);
  EXPECT_EQ(Selected(), (CellPosition{2, 3}));
  Press(kKeyTab, false, true);
  EXPECT_EQ(Selected(), (CellPosition{0, 2}));
}

TEST_F(NoPointerTest, ArrowsChooseAMarkOnTheirSide) {
  Play(2);
  struct Case {
    CellPosition ball;
    int arrow;
    Mark chosen;  // None: no mark on that side, the choice stays as it was (none)
  };
  const Case cases[] = {
      {{2, 3}, kKeyUp, Mark::UpRight},      {{2, 3}, kKeyRight, Mark::DownRight},
      {{2, 3}, kKeyDown, Mark::DownLeft},   {{2, 3}, kKeyLeft, Mark::UpLeft},
      {{1, 0}, kKeyUp, Mark::UpLeft},       // up-right is off the board: the other one up
      {{1, 0}, kKeyRight, Mark::DownRight},  {{1, 0}, kKeyLeft, Mark::UpLeft},
      {{0, 2}, kKeyUp, Mark::UpRight},      {{0, 2}, kKeyLeft, Mark::DownLeft},
  };
  // Cases for one ball run on from each other, because Tab is pressed only until that ball is
  // selected. For [2][3] the choice therefore walks from UpRight to DownRight, DownLeft and
  // UpLeft, and each arrow has to replace the mark chosen before it.
  for (const Case& c : cases) {
    while (Selected() != c.ball) Press(kKeyTab);
    Press(c.arrow);
    EXPECT_EQ(game.focus.mark, c.chosen) << c.ball.row << "," << c.ball.col << " key " << c.arrow;
  }
}

TEST_F(NoPointerTest, TheKeysAloneWinALevel) {
  Play(1);
  Press(kKeyEnter);
  EXPECT_FALSE(game.play.ballMoving) << "no mark chosen, nothing fired";
  Press(kKeyTab);
  Press(kKeyRight);
  ASSERT_EQ(game.focus.mark, Mark::DownRight);
  Press(kKeySpace);
  ASSERT_TRUE(game.play.ballMoving);
  RunShot();
  EXPECT_EQ(Selected(), (CellPosition{4, 0})) << "the ball stays selected where it stops";
  // From [4][0], down-left is the next cell along the row, [4][1], which holds the target.
  Press(kKeyDown);
  ASSERT_EQ(game.focus.mark, Mark::DownLeft);
  Press(kKeyEnter);
  RunShot();
  EXPECT_TRUE(game.play.levelWon);
  EXPECT_EQ(game.play.steps, 2);
}

TEST_F(NoPointerTest, TheSelectionIsDrawnAndAClickHandsOverToThePointer) {
  Play(1);
  Press(kKeyTab);
  Press(kKeyRight);
  display.calls.clear();
  OnFrame(game, shell);
  const Board& board = game.play.board;
  // Builds the draw call expected for a ring on a cell. PicturePosition turns the cell's top
  // corner and the scroll into the place of the picture, so the check holds wherever the view
  // stands.
  auto ringOn = [&](int row, int col) {
    const tpoint at = PicturePosition(board.Shape(row, col).top, kTestMainHeight, board.scrollX, board.scrollY);
    return DrawMain(Item("focus"), at.x, at.y, game.animPattern);
  };
  const auto& calls = display.calls;
  auto drawn = [&](const DrawCall& call) { return std::ranges::find(calls, call) != calls.end(); };
  EXPECT_TRUE(drawn(ringOn(1, 0))) << "the ball";
  EXPECT_TRUE(drawn(ringOn(2, 0))) << "the chosen mark";
  const tpoint mark = board.Shape(2, 0).top;
  EXPECT_TRUE(drawn(DrawMain(Item("cursorgo"), mark.x - board.scrollX, mark.y + kHalfCellHeight - board.scrollY)))
      << "the go pointer on the mark, as the pointer's hover shows it";

  PointAt(5, 300);
  OnClick(game, shell, {5, 300});
  display.calls.clear();
  OnFrame(game, shell);
  // Searches for the focus picture at any position, so a ring left on another cell would fail too.
  EXPECT_FALSE(std::ranges::any_of(display.calls, [&](const DrawCall& call) { return call.item == Item("focus"); }));
}

TEST_F(NoPointerTest, TheViewFollowsTheSelectionOnALargeBoard) {
  Play(3);
  // The first Tab selects [0][0] and the second [14][14], so the view has to follow to both ends.
  for (int i = 0; i < 2; ++i) {
    Press(kKeyTab);
    const CellPosition ball = *Selected();
    const tpoint top = game.play.board.Shape(ball.row, ball.col).top;
    // Both balls start off the screen; the view goes no further than edge scrolling reaches,
    // which leaves the top ball's picture on the screen though not clear of the corner pieces.
    const ScreenPoint on = BoardToScreen(game, top);
    // The position is the top corner of the cell's diamond. The picture is taken to reach half a
    // cell width to each side, 40 above and one cell height below, and has to lie within 800 x
    // 600.
    EXPECT_GE(on.x - kHalfCellWidth, 0) << ball.row;
    EXPECT_LE(on.x + kHalfCellWidth, 800) << ball.row;
    EXPECT_GE(on.y - 40, 0) << ball.row;
    EXPECT_LE(on.y + kCellHeight, 600) << ball.row;
    EXPECT_GE(game.play.board.scrollY, -42) << ball.row;
  }
}

TEST_F(NoPointerTest, TheWholeBoardShowsScaledAndTakesClicksWhereItShowsCells) {
  Play(3);
  Press('V');
  ASSERT_TRUE(game.wholeBoard);
  display.calls.clear();
  OnFrame(game, shell);
  const auto stretched = std::ranges::count_if(display.calls, [](const DrawCall& call) {
    return call.op == DrawCall::Op::Stretch && call.list == ListId::Ball;
  });
  EXPECT_EQ(stretched, 2) << "both balls drawn scaled";
  for (const DrawCall& call : display.calls) {
    if (call.op != DrawCall::Op::Stretch) continue;
    EXPECT_TRUE(call.x >= 0 && call.right <= 800 && call.y >= -60 && call.bottom <= 600) << call.x << "," << call.y;
  }
  // A click on the far ball's diamond as the whole board shows it selects it; on its mark, fires.
  // (Right of the middle: the test's ball pictures are narrow strips at the left corner of
  // their cell, rising over the cell behind.)
  const Board& board = game.play.board;
  auto clickCell = [&](int row, int col) {
    const tpoint top = board.Shape(row, col).top;
    const ScreenPoint at = BoardToScreen(game, {top.x + 20, top.y + kHalfCellHeight});
    PointAt(at.x, at.y);
    OnClick(game, shell, at);
  };
  // Selecting the ball at [14][14] puts a mark on [13][14], row - 1 being up-left. The second
  // click, on that mark, fires.
  clickCell(14, 14);
  EXPECT_EQ(rules::MarkOf(board.Cell(13, 14)), Mark::UpLeft);
  clickCell(13, 14);
  EXPECT_TRUE(game.play.ballMoving);
  RunShot();
  EXPECT_EQ(game.play.steps, 1);
  Press('V');
  EXPECT_FALSE(game.wholeBoard);
}

TEST_F(NoPointerTest, RedoKeysTakeAShotForwardAgain) {
  Play(1);
  Press(kKeyTab);
  Press(kKeyRight);
  Press(kKeyEnter);
  RunShot();
  for (const auto& [key, control, shift] : {std::tuple{int{'Y'}, false, false}, std::tuple{int{'Y'}, true, false},
                                            std::tuple{int{'Z'}, true, true}}) {
    // Each pass undoes the shot and redoes it, which leaves the state the next key combination
    // starts from. Ctrl+Z without Shift is undo, so the last combination redoes only because Shift
    // is taken into account.
    Press(kKeyBackspace);
    ASSERT_EQ(game.play.steps, 0);
    Press(key, control, shift);
    EXPECT_EQ(game.play.steps, 1) << key << control << shift;
    EXPECT_EQ(game.play.board.Cell(4, 0).Kind(), kind::kBall);
  }
}

TEST_F(NoPointerTest, MSwitchesMusicAndSoundTogetherAndKeepsIt) {
  LoadOptions(game, shell);
  game.screenState = Screen::MainMenu;
  // Both start on, as there is no option.ini yet, so the first M turns them off and the second on.
  for (const char* expected : {"0", "1"}) {
    Press('M');
    EXPECT_EQ(game.options.savedOptions.backgroundmusic, expected);
    EXPECT_EQ(game.options.savedOptions.soundeffect, expected);
    // A second Game shares only the shell, so what it loads comes from the file, not from the
    // first game's memory.
    Game again;
    LoadOptions(again, shell);
    EXPECT_EQ(again.options.savedOptions.backgroundmusic, expected) << "kept in option.ini";
    EXPECT_EQ(again.options.savedOptions.soundeffect, expected);
  }
  EXPECT_EQ(sound.events.front(), "stop main");
  game.options.savedOptions.soundeffect = "0";  // one on: M turns everything off
  Press('M');
  EXPECT_EQ(game.options.savedOptions.backgroundmusic, "0");
}

TEST_F(NoPointerTest, TheHudShowsParOnceKnown) {
  Play(1);
  auto parPadDrawn = [&] {
    display.calls.clear();
    OnFrame(game, shell);
    return std::ranges::find(display.calls, DrawMain(Item("parpad"), 72, 531)) != display.calls.end();
  };
  // Drops any par already found and stops the search, so that no result can turn up while the
  // first frame is drawn.
  game.par.known.clear();
  game.par.search.Cancel();
  EXPECT_FALSE(parPadDrawn());
  game.par.known[game.par.level] = 2;
  EXPECT_TRUE(parPadDrawn());
  // Looks at the frame drawn by the last parPadDrawn call: the par of 2 shows as the picture num2,
  // placed 42 to the right of the pad's x.
  EXPECT_NE(std::ranges::find(display.calls, DrawMain(Item("num2"), 72 + 42, 561, 2)), display.calls.end());
}

TEST_F(NoPointerTest, TheSelectScreenWorksByKeys) {
  // Together with the three files of the fixture this makes 120 levels: rows of 10 and pages of
  // 50, so three pages with 20 levels on the last. The catalogue listed only three until now and
  // has to be filled again.
  for (int n = 4; n <= 120; ++n) WriteLevel(std::to_string(n) + ".lvz", orb::testing::BoardOf(kLevelOne));
  FillLevelCatalogue(game, shell);
  game.screenState = Screen::LevelSelect;
  struct Case {
    int from;  // catalogue index
    int key;
    int to;
    int page;
  };
  // Steps that would leave the catalogue are not taken: Left at 0, Up from the first row, Down
  // from 115 to 125. Page keys move by 50 but stop at the ends, so 3 goes to 0 and 110 to 119.
  // Right runs on into the next row, from 9 to 10.
  const Case cases[] = {
      {0, kKeyRight, 1, 1},     {0, kKeyLeft, 0, 1},       {9, kKeyRight, 10, 1},  {0, kKeyUp, 0, 1},
      {5, kKeyDown, 15, 1},     {45, kKeyDown, 55, 2},     {55, kKeyUp, 45, 1},    {3, kKeyPageDown, 53, 2},
      {53, kKeyPageUp, 3, 1},   {3, kKeyPageUp, 0, 1},     {110, kKeyPageDown, 119, 3}, {119, kKeyRight, 119, 3},
      {115, kKeyDown, 115, 3},
  };
  for (const Case& c : cases) {
    // The row counts through the whole catalogue, not within the page: entry 53 is row 5, column
    // 3, on page 53 / 50 + 1 = 2.
    game.catalogueRow = c.from / 10;
    game.catalogueCol = c.from % 10;
    game.levelFile = game.catalogue.levelCatalogue[static_cast<std::size_t>(c.from)];
    Press(c.key);
    EXPECT_EQ(game.catalogueRow * 10 + game.catalogueCol, c.to) << c.from << " key " << c.key;
    EXPECT_EQ(game.catalogue.cataloguePage, c.page) << c.from << " key " << c.key;
    EXPECT_EQ(game.levelFile, game.catalogue.levelCatalogue[static_cast<std::size_t>(c.to)]);
  }
  game.catalogueRow = 0;
  game.catalogueCol = 0;
  // Entry 1 has to be level 2 although there are 120 files; in plain text order 10.lvz would come
  // second. The ball at [2][3] is found only in kLevelTwo.
  Press(kKeyRight);
  Press(kKeyEnter);
  EXPECT_EQ(game.screenState, Screen::Playing);
  EXPECT_EQ(game.levelNumber, 2);
  EXPECT_EQ(game.play.board.Cell(2, 3).Kind(), kind::kBall);
}

// The gamepad on every screen, as its directions and buttons reach the shell.
TEST_F(NoPointerTest, AGamepadWorksEveryScreen) {
  game.screenState = Screen::MainMenu;
  OnPadDirection(game, shell, 0, 1);
  EXPECT_EQ(game.hotButton, HotButton::LevelSelect);
  OnPadButton(game, shell, PadButton::B);
  EXPECT_FALSE(window.closed) << "B does not quit from the main menu";
  OnPadButton(game, shell, PadButton::A);
  ASSERT_EQ(game.screenState, Screen::LevelSelect);
  OnPadDirection(game, shell, 1, 0);
  EXPECT_EQ(game.catalogueCol, 1);
  OnPadButton(game, shell, PadButton::RightShoulder);
  EXPECT_EQ(game.catalogueCol, 2) << "one page of levels: the pick goes to the last";
  OnPadButton(game, shell, PadButton::LeftShoulder);
  EXPECT_EQ(game.catalogueCol, 0);
  OnPadButton(game, shell, PadButton::A);
  ASSERT_EQ(game.screenState, Screen::Playing);
  ASSERT_EQ(game.levelNumber, 1);

  // On the board: a first direction selects a ball; down and right then reach the mark on the
  // lower right of it, [2][0].
  OnPadDirection(game, shell, 1, 0);
  ASSERT_EQ(Selected(), (CellPosition{1, 0}));
  OnPadDirection(game, shell, 1, 1);
  EXPECT_EQ(game.focus.mark, Mark::DownRight);
  OnPadButton(game, shell, PadButton::A);
  RunShot();
  EXPECT_EQ(game.play.steps, 1);
  OnPadButton(game, shell, PadButton::B);
  EXPECT_EQ(game.play.steps, 0) << "B takes the shot back";
  OnPadButton(game, shell, PadButton::X);
  EXPECT_TRUE(game.hint.search.Busy() || game.hint.shown) << "X asks for a hint";
  OnPadButton(game, shell, PadButton::Back);
  EXPECT_TRUE(game.wholeBoard);
  OnPadButton(game, shell, PadButton::Back);
  OnPadButton(game, shell, PadButton::Start);
  ASSERT_TRUE(game.menuOpen);
  OnPadDirection(game, shell, 0, 1);
  EXPECT_EQ(game.hotButton, HotButton::MenuResume);
  OnPadButton(game, shell, PadButton::B);
  EXPECT_FALSE(game.menuOpen) << "B closes the menu";
  OnPadDirection(game, shell, 1, 0);
  OnPadDirection(game, shell, 1, 1);
  OnPadButton(game, shell, PadButton::A);
  RunShot();
  OnPadButton(game, shell, PadButton::Y);
  EXPECT_EQ(game.play.steps, 0) << "Y restarts";
  EXPECT_EQ(game.play.board.Cell(1, 0).Kind(), kind::kBall);

  game.screenState = Screen::Options;
  game.options.options.autosave = "0";
  // The first direction only brings up the highlight, on autosave; A then turns that switch, from
  // the 0 set above to 1.
  OnPadDirection(game, shell, 0, 1);
  OnPadButton(game, shell, PadButton::A);
  EXPECT_EQ(game.options.options.autosave, "1") << "the d-pad and A turn a switch";
  game.screenState = Screen::Load;
  OnPadDirection(game, shell, 0, 1);
  EXPECT_EQ(game.slots.slot, 1) << "the d-pad picks a slot";

  for (Screen screen : {Screen::Info, Screen::About, Screen::Options, Screen::Load}) {
    game.screenState = screen;
    OnPadButton(game, shell, PadButton::B);
    EXPECT_EQ(game.screenState, Screen::MainMenu) << "B leaves screen " << Number(screen);
  }
}

}  // namespace
}  // namespace orb::shell
