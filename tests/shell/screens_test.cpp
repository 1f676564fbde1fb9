// The screen-state machine: clicks, pointer moves and the Escape key on every screen.
#include <gtest/gtest.h>

#include "board/levelfile.h"
#include "game/shell/catalogue.h"
#include "game/shell/frame.h"
#include "game/shell/screens.h"
#include "tests/shell/fakes.h"
#include "tests/support/boards.h"

namespace orb::shell {
namespace {

using namespace testing;

// A fresh game with sound effects on, driven by pointer and clicks.
struct Player : ShellFixture {
  // Several tests compare the whole sound list with "play downbtn", so the option has to be on
  // before the first click. A test that needs silence sets it back to "0" itself.
  Player() { game.options.savedOptions.soundeffect = "1"; }
  // The point is given twice, through PointAt and as the event's own argument, so code that reads
  // either one sees the same place.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    OnClick(game, shell, {x, y});
  }
  // The highlight comes back as a number so that the case tables can hold plain ints. In those
  // tables 0 means that no entry lies under the pointer.
  int HoverAt(int x, int y) {
    PointAt(x, y);
    OnPointerMove(game, shell, {x, y});
    return Number(game.hotButton);
  }
  // Sets the screen and the clock flag and nothing else: no level is loaded, and the menu, the
  // panels and the play timer stay as they were. A test that needs one of those sets it after this
  // call.
  void StartPlaying() {
    game.screenState = Screen::Playing;
    game.clockShown = true;
  }
};

// Player stays free of the test base class, so a test can also build its own Player for each table
// row.
struct ScreensTest : ::testing::Test, Player {};

TEST_F(ScreensTest, MainMenuHighlightsEachEntryOnItsRectangleOnly) {
  game.screenState = Screen::MainMenu;
  struct Case {
    int x, y, hot;
  };
  // Neighbouring points pin the edges, and both ends belong to an entry: x 291 misses and 292
  // hits, 472 hits and 473 misses, y 307 hits and 308 misses. The first entry thus covers x 292 to
  // 472 and y 272 to 307. The gap before the last entry, y 490 to 497, highlights nothing.
  for (const Case& c : std::vector<Case>{{291, 272, 0}, {292, 272, 1}, {472, 307, 1}, {473, 280, 0},
                                         {292, 308, 0}, {400, 318, 2}, {400, 353, 2}, {400, 363, 3},
                                         {400, 398, 3}, {400, 409, 4}, {400, 444, 4}, {400, 454, 5},
                                         {400, 489, 5}, {400, 490, 0}, {400, 497, 0}, {400, 498, 6},
                                         {472, 533, 6}, {400, 534, 0}}) {
    // Planted before each move, so that Plain afterwards shows that the move itself reset the
    // cursor, over a gap as well as over an entry.
    game.play.cursorKind = rules::Cursor::Go;
    EXPECT_EQ(HoverAt(c.x, c.y), c.hot) << c.x << "," << c.y;
    EXPECT_EQ(game.play.cursorKind, rules::Cursor::Plain);
  }
}

TEST_F(ScreensTest, MainMenuEntriesLeadToTheirScreens) {
  struct Case {
    int y;
    Screen screen;
  };
  // The y values are top or bottom rows of the entries (272 is the first row of the first, 353 the
  // last row of the second), so clicks are held to the same inclusive edges as the highlight.
  for (const Case& c : std::vector<Case>{{272, Screen::LevelSelect}, {353, Screen::Load}, {363, Screen::Options},
                                         {444, Screen::About}, {454, Screen::Info}}) {
    game.screenState = Screen::MainMenu;
    // A highlight that is set beforehand makes the None after the click meaningful. The sound list
    // is emptied for the same reason: it must hold this one click.
    game.hotButton = HotButton::About;
    game.options.savedOptions.soundeffect = "1";  // the options entry rereads option.ini
    sound.events.clear();
    ClickAt(300, c.y);
    EXPECT_EQ(game.screenState, c.screen) << c.y;
    EXPECT_EQ(game.hotButton, HotButton::None);
    EXPECT_EQ(sound.events, (std::vector<std::string>{"play downbtn"}));
  }
  // The last entry is tried apart from the table because it closes the window instead of changing
  // the screen. None of the clicks above may have done so.
  EXPECT_FALSE(window.closed);
  game.screenState = Screen::MainMenu;
  ClickAt(472, 498);
  EXPECT_TRUE(window.closed);
}

TEST_F(ScreensTest, ClickOutsideEveryEntryDoesNothing) {
  game.screenState = Screen::MainMenu;
  // Each point lies just outside an edge: left, right, above the first entry, in the gap, below
  // the last. The sound list is checked once at the end and so covers all five clicks.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{291, 280}, {473, 280}, {400, 271}, {400, 490}, {400, 534}}) {
    ClickAt(x, y);
    EXPECT_EQ(game.screenState, Screen::MainMenu);
  }
  EXPECT_TRUE(sound.events.empty());
  EXPECT_FALSE(window.closed);
}

TEST_F(ScreensTest, IntroClickGoesStraightToTheMainMenuSilently) {
  // No screen is set first, so this relies on the fixture starting on the intro. Sound effects are
  // on here, so the silence belongs to the intro click and not to the option.
  ClickAt(5, 5);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_TRUE(sound.events.empty());
}

TEST_F(ScreensTest, BackButtonsOfInfoAndAboutPagesIncludeBothEnds) {
  struct Case {
    Screen screen;
    int x, y, hot;
    bool leaves;
  };
  // The two pages have different rectangles. On Info x runs from 319 to 500 and y 582 still hits;
  // on About y runs from 531 to 580 and x 481 is already outside.
  for (const Case& c : std::vector<Case>{{Screen::Info, 318, 560, 0, false},
                                         {Screen::Info, 319, 560, 16, true},
                                         {Screen::Info, 500, 582, 16, true},
                                         {Screen::Info, 501, 560, 0, false},
                                         {Screen::Info, 400, 537, 0, false},
                                         {Screen::About, 400, 530, 0, false},
                                         {Screen::About, 400, 531, 17, true},
                                         {Screen::About, 308, 580, 17, true},
                                         {Screen::About, 481, 560, 0, false},
                                         {Screen::About, 400, 581, 0, false}}) {
    game.screenState = c.screen;
    EXPECT_EQ(HoverAt(c.x, c.y), c.hot) << Number(c.screen) << " " << c.x << "," << c.y;
    // HoverAt has already put the pointer there, so the click is sent directly. A miss must leave
    // the page open, a hit must go to the main menu and drop the highlight.
    OnClick(game, shell, {c.x, c.y});
    EXPECT_EQ(game.screenState, c.leaves ? Screen::MainMenu : c.screen) << c.x << "," << c.y;
    if (c.leaves) {
      EXPECT_EQ(game.hotButton, HotButton::None);
    }
  }
}

TEST_F(ScreensTest, ClicksAndMovesActWhereTheyHappenNotWhereTheLastFrameSawThePointer) {
  game.screenState = Screen::MainMenu;
  // The display's pointer keeps this position for the whole test while the events carry others. A
  // handler that asked the display would find the entry at y 280 and not the one at y 460.
  display.pointer = {300, 280};  // the last frame saw the level-select entry
  OnFrame(game, shell);
  OnPointerMove(game, shell, {300, 460});  // the info entry, before any frame
  EXPECT_EQ(game.hotButton, HotButton::Info);
  OnClick(game, shell, {300, 460});
  EXPECT_EQ(game.screenState, Screen::Info);
  // The event's point also has to be stored as the game's mouse position, although no frame has
  // run since.
  EXPECT_EQ(game.mouseX, 300);
  EXPECT_EQ(game.mouseY, 460);

  // A click with no motion before it, on a ball and then on its mark.
  StartPlaying();
  // Kind and image are both set by hand because StartPlaying loads no level.
  game.play.board.Cell(7, 7).SetKind(kind::kBall);
  game.play.board.Cell(7, 7).image = 1;
  // The pixel position is taken from the board's own cell shapes, so the test holds no screen
  // coordinates that would go stale with the layout.
  const auto centre = [&](int row, int col) {
    const tpoint middle = orb::testing::CellMiddle(game.play.board, row, col);
    return ScreenPoint{middle.x, middle.y};
  };
  // The first click picks the ball and puts marks around it; the cell at row 8, column 7 gets the
  // down-right one. The second click, on that mark, starts the shot, and the step is counted at
  // the start, not when the ball stops.
  OnClick(game, shell, centre(7, 7));
  ASSERT_EQ(game.play.board.Cell(8, 7).mark, rules::Code(rules::Mark::DownRight));
  OnClick(game, shell, centre(8, 7));
  EXPECT_TRUE(game.play.ballMoving);
  EXPECT_EQ(game.play.steps, 1);
}

TEST_F(ScreensTest, EscapeOnEveryScreen) {
  struct Case {
    Screen screen, after;
    bool closes;
  };
  // Playing has no row here, since Escape toggles the menu there and the next test covers it. The
  // main menu is the one row that closes the window.
  for (const Case& c : std::vector<Case>{{Screen::Intro, Screen::MainMenu, false},
                                         {Screen::MainMenu, Screen::MainMenu, true},
                                         {Screen::Info, Screen::MainMenu, false},
                                         {Screen::About, Screen::MainMenu, false},
                                         {Screen::LevelSelect, Screen::MainMenu, false},
                                         {Screen::Load, Screen::MainMenu, false},
                                         {Screen::Options, Screen::MainMenu, false}}) {
    // A new fixture for each row keeps a closed window or a changed screen from reaching the next
    // row.
    ShellFixture f;
    f.game.screenState = c.screen;
    f.game.hotButton = HotButton::SelectBack;
    OnKey(f.game, f.shell, kKeyEscape);
    EXPECT_EQ(f.game.screenState, c.after) << Number(c.screen);
    EXPECT_EQ(f.window.closed, c.closes) << Number(c.screen);
    // Leaving by Escape keeps the old highlight, unlike leaving by a click, which sets it to None.
    EXPECT_EQ(f.game.hotButton, HotButton::SelectBack) << "no other reset on " << Number(c.screen);
    EXPECT_TRUE(f.sound.events.empty());
  }
}

TEST_F(ScreensTest, EscapeWhilePlayingTogglesTheMenuAndTheClock) {
  StartPlaying();
  game.hotButton = HotButton::MenuSave;
  OnKey(game, shell, 'A');
  EXPECT_FALSE(game.menuOpen);
  // The history is checked rather than the current value, so even a needless stop of a stopped
  // clock would show.
  EXPECT_TRUE(timers.playClockHistory.empty());
  OnKey(game, shell, kKeyEscape);
  EXPECT_TRUE(game.menuOpen);
  EXPECT_EQ(game.hotButton, HotButton::None);
  EXPECT_FALSE(timers.playClock);
  OnKey(game, shell, kKeyEscape);  // twice before the first shot starts the clock
  EXPECT_FALSE(game.menuOpen);
  EXPECT_TRUE(timers.playClock);
  EXPECT_EQ(game.screenState, Screen::Playing);
  // With the win panel up Escape still toggles the menu underneath.
  game.play.levelWon = true;
  OnKey(game, shell, kKeyEscape);
  EXPECT_TRUE(game.menuOpen);
  EXPECT_TRUE(game.play.levelWon);
}

TEST_F(ScreensTest, HudMenuButtonOpensTheMenuAlsoOverTheSlotPanel) {
  StartPlaying();
  // One pixel left of the button. The two hits are opposite corners, so x 728 to 798 and y 531 to
  // 601 all belong to it.
  ClickAt(727, 560);
  EXPECT_FALSE(game.menuOpen);
  ClickAt(728, 531);
  EXPECT_TRUE(game.menuOpen);
  game.menuOpen = false;
  // Menu and slot panel may both be open at once: the button sets one flag and leaves the other.
  game.slotPanelOpen = true;
  ClickAt(798, 601);
  EXPECT_TRUE(game.menuOpen);
  EXPECT_TRUE(game.slotPanelOpen);
}

TEST_F(ScreensTest, InGameMenuHighlightStaysWhenThePointerLeavesTheEntries) {
  StartPlaying();
  game.menuOpen = true;
  // The numbers do not follow the rows: the second row is 15, between 11 and 12. Code that steps
  // through the menu cannot just add one.
  EXPECT_EQ(HoverAt(309, 215), 15);
  EXPECT_EQ(HoverAt(488, 158), 11);
  EXPECT_EQ(HoverAt(400, 300), 12);
  EXPECT_EQ(HoverAt(400, 340), 13);
  EXPECT_EQ(HoverAt(400, 437), 14);
  // Order matters from here: the pointer was last on entry 14, and leaving the entries keeps 14,
  // where the main menu would fall back to 0.
  EXPECT_EQ(HoverAt(400, 440), 14);  // empty part of the panel
  EXPECT_EQ(HoverAt(308, 170), 14);
  OnKey(game, shell, kKeyEscape);
  EXPECT_EQ(game.hotButton, HotButton::None);
  EXPECT_TRUE(timers.playClock);
}

TEST_F(ScreensTest, InGameMenuEntries) {
  StartPlaying();
  game.menuOpen = true;
  game.hotButton = HotButton::MenuResume;
  // The clock was not running before, so resume has to start it and not merely leave it alone.
  ClickAt(400, 180);  // resume
  EXPECT_FALSE(game.menuOpen);
  EXPECT_EQ(game.hotButton, HotButton::None);
  EXPECT_TRUE(timers.playClock);

  for (int y : {300, 340}) {  // save and load open the same panel
    // The click closes the menu, opens the panel and stops the clock, so all three are put back
    // before the second entry is tried.
    game.menuOpen = true;
    game.slotPanelOpen = false;
    timers.playClock = true;
    ClickAt(400, y);
    EXPECT_TRUE(game.slotPanelOpen) << y;
    EXPECT_FALSE(game.menuOpen) << y;
    EXPECT_FALSE(timers.playClock) << y;
  }
}

TEST_F(ScreensTest, ReturnToMainMenuKeepsTheShownClockDigits) {
  StartPlaying();
  game.menuOpen = true;
  game.slotPanelOpen = true;
  // The elapsed time and the shown digits are separate fields: 75 seconds is 1 minute 15. Leaving
  // clears the first and keeps the digits, whereas the next-level button clears both.
  game.elapsedSeconds = 75;
  game.clockMinutes = 1;
  game.clockSeconds = 15;
  game.play.steps = 9;
  timers.playClock = true;
  game.slotPanelOpen = false;
  ClickAt(400, 400);  // main menu entry
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_EQ(game.elapsedSeconds, 0);
  EXPECT_EQ(game.play.steps, 0);
  EXPECT_FALSE(game.clockShown);
  EXPECT_FALSE(game.menuOpen);
  EXPECT_FALSE(timers.playClock);
  EXPECT_EQ(game.clockMinutes, 1);
  EXPECT_EQ(game.clockSeconds, 15);
  EXPECT_EQ(sound.events, (std::vector<std::string>{"play downbtn"}));
}

TEST_F(ScreensTest, WhileTheWinPanelIsUpOnlyItsButtonsAnswer) {
  StartPlaying();
  game.play.levelWon = true;
  ClickAt(750, 560);  // HUD menu button
  EXPECT_FALSE(game.menuOpen);
  // Opened by hand, because the HUD button has just been shown not to answer. The resume entry now
  // lies under the win panel and must stay dead and silent.
  game.menuOpen = true;
  ClickAt(400, 180);  // resume entry under the panel
  EXPECT_TRUE(game.menuOpen);
  EXPECT_TRUE(sound.events.empty());
  game.menuOpen = false;

  ClickAt(372, 423);  // main-menu button, bottom-right corner
  // The order counts: the win sound is stopped before the button sound is played.
  EXPECT_EQ(sound.events, (std::vector<std::string>{"stop win", "play downbtn"}));
  EXPECT_FALSE(game.play.levelWon);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
}

TEST_F(ScreensTest, NextLevelButtonClearsTheCountersAtOnce) {
  Board level;
  level.boardWidth = level.boardHeight = 3;
  ResetBoard(level, ViewForm::Game);
  // Both files must exist before the catalogue is filled, or there would be no next level to go
  // to.
  ASSERT_TRUE(WriteLevelFile(directory.path() / "level" / "1.lvz", level).ok);
  ASSERT_TRUE(WriteLevelFile(directory.path() / "level" / "2.lvz", level).ok);
  FillLevelCatalogue(game, shell);
  StartPlaying();
  // With effects off the button makes no sound of its own, yet the win sound still has to be
  // stopped.
  game.options.savedOptions.soundeffect = "0";
  game.play.levelWon = true;
  game.clockShown = false;
  game.menuOpen = true;
  game.slotPanelOpen = true;
  // Counters and flags get values that differ from the expected ones, so each check proves a
  // change. 605 seconds matches the digits 10 and 5.
  game.elapsedSeconds = 605;
  game.clockMinutes = 10;
  game.clockSeconds = 5;
  game.play.steps = 4;
  game.hotButton = HotButton::Options;
  timers.playClock = true;
  ClickAt(425, 383);
  ASSERT_FALSE(sound.events.empty());
  EXPECT_EQ(sound.events.front(), "stop win");  // whatever the sound option
  EXPECT_FALSE(game.play.levelWon);
  EXPECT_FALSE(game.menuOpen);
  EXPECT_FALSE(game.slotPanelOpen);
  EXPECT_TRUE(game.clockShown);
  EXPECT_EQ(game.elapsedSeconds, 0);
  EXPECT_EQ(game.clockMinutes, 0);
  EXPECT_EQ(game.clockSeconds, 0);
  EXPECT_EQ(game.play.steps, 0);
  EXPECT_EQ(game.hotButton, HotButton::None);
  EXPECT_FALSE(timers.playClock);
}

// Who starts and stops the play clock, as seen from the timers after each event.
TEST_F(ScreensTest, PlayClockStartAndStopTable) {
  struct Case {
    const char* event;
    // The event takes the Player as an argument, so that each row runs on an object of its own.
    std::function<void(Player&)> run;
    bool before, after;
  };
  // The frame rows show that an open menu or panel stops the clock even when its flag was set
  // without a click. The last two rows belong together: a frame without panels neither stops a
  // running clock nor starts a stopped one.
  const std::vector<Case> table = {
      {"resume entry", [](Player& t) { t.game.menuOpen = true; t.ClickAt(400, 158); }, false, true},
      {"Escape closing the menu", [](Player& t) { t.game.menuOpen = true; OnKey(t.game, t.shell, 27); }, false, true},
      {"Escape opening the menu", [](Player& t) { OnKey(t.game, t.shell, 27); }, true, false},
      {"a frame with the menu", [](Player& t) { t.game.menuOpen = true; OnFrame(t.game, t.shell); }, true, false},
      {"a frame with the win panel", [](Player& t) { t.game.play.levelWon = true; OnFrame(t.game, t.shell); }, true, false},
      {"a frame with the slot panel", [](Player& t) { t.game.slotPanelOpen = true; OnFrame(t.game, t.shell); }, true, false},
      {"save entry", [](Player& t) { t.game.menuOpen = true; t.ClickAt(400, 274); }, true, false},
      {"load entry", [](Player& t) { t.game.menuOpen = true; t.ClickAt(400, 382); }, true, false},
      {"main-menu entry", [](Player& t) { t.game.menuOpen = true; t.ClickAt(309, 387); }, true, false},
      {"a frame without panels", [](Player& t) { OnFrame(t.game, t.shell); }, true, true},
      {"a frame without panels, clock stopped", [](Player& t) { OnFrame(t.game, t.shell); }, false, false},
  };
  for (const Case& c : table) {
    Player t;
    t.StartPlaying();
    // Set after StartPlaying and directly on the timer, so the row's event is the one thing that
    // can change it.
    t.timers.playClock = c.before;
    c.run(t);
    EXPECT_EQ(t.timers.playClock, c.after) << c.event;
  }
}

}  // namespace
}  // namespace orb::shell
