// The screen-state machine: painters of the intro, main menu, info and about pages and the
// in-game menu; the hot-button highlights and pointer images; and the event handlers.
#include "game/shell/screens.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "game/shell/catalogue.h"
#include "game/shell/ending.h"
#include "game/shell/focus.h"
#include "game/shell/hint.h"
#include "game/shell/options.h"
#include "game/shell/pointing.h"
#include "game/shell/resume.h"
#include "game/shell/slots.h"

namespace orb::shell {

namespace {

// Fixed indices into the main list; pictures such as the cursor or the about page are instead
// found through shell.assets.main, whose indices are resolved at start-up.
constexpr int kIntroItem = 8;
constexpr int kMainMenuBackground = 0;
constexpr int kInfoPage = 7;
// Counted from 0, the fade passes 3, 6 and so on up to 258 in 86 steps; the 87th makes 261, which
// exceeds kIntroLastAlpha and brings up the main menu.
constexpr int kIntroAlphaStep = 3;
constexpr int kIntroLastAlpha = 258;

// Main-menu entries, top to bottom; each is drawn from the main-list item of its hot-button
// number, but for Exit.
constexpr std::array<HotButton, 6> kMainEntries = {HotButton::LevelSelect, HotButton::Load,
                                                   HotButton::Options,     HotButton::About,
                                                   HotButton::Info,        HotButton::Exit};
// The main-menu entries are numbered 1..6 as their hot buttons.
int EntryTop(HotButton entry) {
  // Valid for the six main-menu entries alone: HotButton::None is 0, and subtracting 1 from it as
  // an unsigned value would index far outside the table.
  return layout::kMainEntryTops[static_cast<std::size_t>(entry) - 1];
}

Area MainEntryArea(HotButton entry) {
  return {layout::kMainEntryLeft, layout::kMainEntryRight, EntryTop(entry),
          EntryTop(entry) + layout::kMainEntryHeight};
}

using layout::kAboutBack;
using layout::kHudMenuButton;
using layout::kInfoBack;
using layout::kWinMainMenu;
using layout::kWinNextLevel;

// In-game menu entries, in their order on the menu.
Area GameMenuArea(HotButton entry) {
  // A value that is none of the four named cases gets the fifth rectangle, so callers must pass an
  // in-game menu entry and nothing else.
  switch (entry) {
    case HotButton::MenuResume: return layout::kGameMenuEntries[0];
    case HotButton::MenuRestart: return layout::kGameMenuEntries[1];
    case HotButton::MenuSave: return layout::kGameMenuEntries[2];
    case HotButton::MenuLoad: return layout::kGameMenuEntries[3];
    default: return layout::kGameMenuEntries[4];  // HotButton::MenuMainMenu
  }
}

// Hot-button highlights by HotButton (index 0, None, unused): the item and its top-left corner.
struct Highlight {
  // A pointer to a member rather than an index, because the table is built at compile time while
  // the item indices are known only after start-up; DrawHotButton applies it to shell.assets.main.
  int MainItems::*item;
  layout::Point at;
};
constexpr Highlight MainEntryHighlight(std::size_t entry) {
  return {&MainItems::hotbutton, {layout::kMainHighlightX, layout::kMainEntryTops[entry]}};
}
constexpr Highlight GameMenuHighlight(std::size_t entry) {
  return {&MainItems::hotbutton, {layout::kGameMenuHighlightX, layout::kGameMenuHighlightYs[entry]}};
}
// The position in this array is the HotButton number, so the order must follow that enum. The
// argument of GameMenuHighlight is the row on screen, which differs: restart sits at index 15 here
// but takes row 1, between resume and save.
constexpr std::array<Highlight, 18> kHighlights = {{
    {nullptr, {}},
    MainEntryHighlight(0),
    MainEntryHighlight(1),
    MainEntryHighlight(2),
    MainEntryHighlight(3),
    MainEntryHighlight(4),
    MainEntryHighlight(5),
    {&MainItems::hotbutton, layout::kSelectBackHighlight},
    {&MainItems::hotbutton, layout::kSelectStartHighlight},
    {&MainItems::hotbtn2, layout::kPreviousPageHighlight},
    {&MainItems::hotbtn2, layout::kNextPageHighlight},
    GameMenuHighlight(0),  // resume
    GameMenuHighlight(2),  // save
    GameMenuHighlight(3),  // load
    GameMenuHighlight(4),  // main menu
    GameMenuHighlight(1),  // restart
    {&MainItems::hotbutton, layout::kInfoBackHighlight},
    {&MainItems::hotbutton, layout::kAboutBackHighlight},
}};

// Clearing the highlight along with the switch keeps a main-menu button from staying lit on the
// next screen, since DrawHotButton goes by hotButton whatever the screen.
void LeaveMainMenuFor(Game& game, Screen screen) {
  game.hotButton = HotButton::None;
  game.screenState = screen;
}

// Shared by the mouse (ClickMainMenu) and the Enter key (OnKey). Where a screen needs data, such
// as the catalogue, the slot titles or the options, it is fetched before the screen changes, so
// the new screen has it from its first frame.
void PressMainEntry(Game& game, Shell& shell, HotButton entry) {
  PlayCue(game, shell, rules::Cue::DownButton);
  switch (entry) {
    case HotButton::About:
      game.play.cursorKind = rules::Cursor::Plain;
      LeaveMainMenuFor(game, Screen::About);
      break;
    case HotButton::Info:
      game.play.cursorKind = rules::Cursor::Plain;
      LeaveMainMenuFor(game, Screen::Info);
      break;
    case HotButton::LevelSelect:
      FillLevelCatalogue(game, shell);
      ReadBallColours(game);
      game.play.cursorKind = rules::Cursor::Plain;
      LeaveMainMenuFor(game, Screen::LevelSelect);
      break;
    case HotButton::Exit: shell.window.Close(); break;
    case HotButton::Load:
      ReadSlotTitles(game, shell);
      LeaveMainMenuFor(game, Screen::Load);
      break;
    case HotButton::Options:
      LoadOptions(game, shell);
      game.options.focus = -1;
      LeaveMainMenuFor(game, Screen::Options);
      break;
    default: break;
  }
}

// The loop does not stop at a hit, and a changed screenState does not end it either, so the entry
// areas must not overlap or one click would press two entries.
void ClickMainMenu(Game& game, Shell& shell) {
  for (HotButton entry : {HotButton::About, HotButton::Info, HotButton::LevelSelect, HotButton::Exit,
                          HotButton::Load, HotButton::Options}) {
    if (PointerIn(game, MainEntryArea(entry))) PressMainEntry(game, shell, entry);
  }
}

void ClickBackButton(Game& game, Shell& shell, const Area& back) {
  if (!PointerIn(game, back)) return;
  PlayCue(game, shell, rules::Cue::DownButton);
  game.hotButton = HotButton::None;
  game.screenState = Screen::MainMenu;
}

void OpenSlotPanel(Game& game, Shell& shell, bool saving) {
  PlayCue(game, shell, rules::Cue::DownButton);
  ReadSlotTitles(game, shell);
  // Decides what Enter does in the panel: SlotPanelKey calls PressSave when this is set and
  // PressLoad otherwise.
  game.slots.saving = saving;
  game.hotButton = HotButton::None;
  // The clock stands still while the panel is open; LeaveSlotPanel, PressSave and a successful
  // PressLoad start it again.
  shell.timers.SetPlayClock(false);
  game.slotPanelOpen = true;
  // The panel takes the menu's place. Both flags must not stay set, because clicks and keys are
  // routed by them.
  game.menuOpen = false;
}

// Reached by a click and by Enter on the highlighted entry. The cue is played here for resume
// alone, as OpenSlotPanel and ReturnToMainMenu play their own.
void PressGameMenuEntry(Game& game, Shell& shell, HotButton entry) {
  switch (entry) {
    case HotButton::MenuResume:
      PlayCue(game, shell, rules::Cue::DownButton);
      game.hotButton = HotButton::None;
      game.menuOpen = false;
      shell.timers.SetPlayClock(true);
      break;
    case HotButton::MenuSave: OpenSlotPanel(game, shell, true); break;
    case HotButton::MenuLoad: OpenSlotPanel(game, shell, false); break;
    case HotButton::MenuMainMenu: ReturnToMainMenu(game, shell); break;
    case HotButton::MenuRestart: RestartLevel(game, shell); break;
    default: break;
  }
}

void ClickGameMenu(Game& game, Shell& shell) {
  for (HotButton entry : {HotButton::MenuResume, HotButton::MenuSave, HotButton::MenuLoad,
                          HotButton::MenuMainMenu, HotButton::MenuRestart}) {
    if (PointerIn(game, GameMenuArea(entry))) PressGameMenuEntry(game, shell, entry);
  }
}

// Serves both the win panel's button and Enter on a won level. The last level has no successor, so
// it leads to the ending and NextLevel is not called.
void PressNextLevel(Game& game, Shell& shell) {
  shell.sound.Stop("win");
  PlayCue(game, shell, rules::Cue::DownButton);
  if (IsLastLevel(game)) {
    ShowEnding(game);
    return;
  }
  NextLevel(game, shell);  // clears the counters, or leaves the panel when it cannot load
}

void ClickWinPanel(Game& game, Shell& shell) {
  if (PointerIn(game, kWinMainMenu)) {
    shell.sound.Stop("win");
    ReturnToMainMenu(game, shell);
    // Cleared after ReturnToMainMenu, so that KeepUnfinishedLevel, which runs inside it, is still
    // called with the level marked as won.
    game.play.levelWon = false;
  }
  if (PointerIn(game, kWinNextLevel)) PressNextLevel(game, shell);
}

void ClickPlaying(Game& game, Shell& shell) {
  // A won level gives every click to the win panel; the board, the menu button and the slot panel
  // get none.
  if (game.play.levelWon) {
    ClickWinPanel(game, shell);
    return;
  }
  if (PointerIn(game, kHudMenuButton)) {
    PlayCue(game, shell, rules::Cue::DownButton);
    game.menuOpen = true;
  }
  // What lies under the click, also when no pointer move came before it: a click where
  // neither a ball nor a mark is does nothing. The pointer takes over from the keys.
  if (!game.menuOpen && !game.slotPanelOpen) game.focus.shown = false;
  if (!game.menuOpen && !game.slotPanelOpen && PointAtBoard(game, shell)) {
    // PointAtBoard has just updated what lies under the pointer, and ClickBoard then acts on the
    // play state, so any change of selection for a hint has to come between the two. The host
    // lives for this one call and carries the rules' sound cues and clock start back to the shell.
    SelectHintedBall(game, shell);
    ShellHost host(game, shell);
    rules::ClickBoard(game.play, host);
  }
  // Tested before the menu on purpose: a click on the menu's save or load entry opens the panel,
  // and in the other order the same click would go on to press whatever the panel has at that
  // point. Closing the panel clears menuOpen too, so a click that closes it does not fall through
  // to the menu.
  if (game.slotPanelOpen) ClickSlotPanel(game, shell);
  if (game.menuOpen) ClickGameMenu(game, shell);
}

// The highlight of a back button, or none.
void HoverBackButton(Game& game, const Area& back, HotButton hotButton) {
  game.play.cursorKind = rules::Cursor::Plain;
  game.hotButton = PointerIn(game, back) ? hotButton : HotButton::None;
}

// With the menu open, moving off an entry leaves its highlight in place, unlike on the main menu,
// so Enter still presses the entry last pointed at. While the slot panel is open the board is not
// pointed at.
void HoverPlaying(Game& game, Shell& shell) {
  if (game.menuOpen) {
    for (HotButton entry : {HotButton::MenuRestart, HotButton::MenuResume, HotButton::MenuSave,
                            HotButton::MenuLoad, HotButton::MenuMainMenu}) {
      if (PointerIn(game, GameMenuArea(entry))) {
        game.play.cursorKind = rules::Cursor::Plain;
        game.hotButton = entry;
      }
    }
  } else if (!game.slotPanelOpen) {
    PointAtBoard(game, shell);
  }
}

void MovePointer(Game& game, ScreenPoint at) {
  game.mouseX = at.x;
  game.mouseY = at.y;
}

// The in-game menu's entries, top to bottom.
constexpr std::array<HotButton, 5> kGameMenuEntries = {HotButton::MenuResume, HotButton::MenuRestart,
                                                       HotButton::MenuSave, HotButton::MenuLoad,
                                                       HotButton::MenuMainMenu};

// Arrow keys move the highlight through a menu's entries, round from either end; true when
// the key was an arrow.
bool MoveHighlight(Game& game, std::span<const HotButton> entries, int key) {
  const int step = key == kKeyDown || key == kKeyRight ? 1 : key == kKeyUp || key == kKeyLeft ? -1 : 0;
  // Nothing has been changed at this point, so the caller can go on to test the key for Enter.
  if (step == 0) return false;
  const auto count = static_cast<int>(entries.size());
  const auto at = std::ranges::find(entries, game.hotButton);
  // With no entry of this menu highlighted, the start lies just outside the list: with five
  // entries, Down goes from -1 to 0, the first, and Up from 5 to 4, the last.
  const int from = at != entries.end() ? static_cast<int>(at - entries.begin()) : step > 0 ? -1 : count;
  // Adding count keeps the sum from going negative before the remainder is taken: Up from the
  // first of five gives (0 - 1 + 5) % 5 = 4, and Down from the last gives (4 + 1 + 5) % 5 = 0. The
  // list must not be empty, as count is the divisor.
  game.hotButton = entries[static_cast<std::size_t>((from + step + count) % count)];
  game.play.cursorKind = rules::Cursor::Plain;
  return true;
}

// Guards Enter: hotButton may be None or belong to another menu, and then there is nothing to
// press.
bool Highlighted(const Game& game, std::span<const HotButton> entries) {
  return std::ranges::find(entries, game.hotButton) != entries.end();
}

// Whether the playing board takes keys for play: no menu, panel or win panel over it.
bool OnBoard(const Game& game) {
  return game.screenState == Screen::Playing && !game.menuOpen && !game.slotPanelOpen && !game.play.levelWon;
}

// Shift separates Ctrl+Z here from Ctrl+Shift+Z in IsRedoKey, so no key press counts as both. Z
// without Ctrl is neither, and Ctrl+U is left out.
bool IsUndoKey(int key, bool control, bool shift) {
  return key == kKeyBackspace || (key == 'U' && !control) || (key == 'Z' && control && !shift);
}

bool IsRedoKey(int key, bool control, bool shift) {
  return key == 'Y' || (key == 'Z' && control && shift);
}

bool IsArrow(int key) { return key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown; }

// Keys that select and shoot on the board; false for other keys.
bool BoardKey(Game& game, Shell& shell, int key, bool shift) {
  if (key == kKeyTab) {
    CycleBall(game, shell, shift ? -1 : 1);
  } else if (IsArrow(key)) {
    ChooseMark(game, shell, key);
  } else if (key == kKeyEnter || key == kKeySpace) {
    ShootChosenMark(game, shell);
  } else if (key == 'V') {
    game.wholeBoard = !game.wholeBoard;
    // The toggle changes what part of the board is shown, so the focus is checked against the new
    // view, after the flag has changed.
    KeepFocusInView(game);
  } else {
    return false;
  }
  return true;
}

// The order sets who gets the key: a won level takes all of them, then R restarts even with the
// menu or the slot panel open, then the menu, the panel and finally the board.
void PlayingKey(Game& game, Shell& shell, int key, bool control, bool shift) {
  if (game.play.levelWon) {
    if (key == kKeyEnter) PressNextLevel(game, shell);
    return;
  }
  if (key == 'R' && !control) {
    RestartLevel(game, shell);
    return;
  }
  if (game.menuOpen) {
    // MoveHighlight acts as it is tested: an arrow moves the highlight and ends the condition, and
    // any other key goes on to the Enter test.
    if (!MoveHighlight(game, kGameMenuEntries, key) && key == kKeyEnter &&
        Highlighted(game, kGameMenuEntries)) {
      PressGameMenuEntry(game, shell, game.hotButton);
    }
    return;
  }
  if (game.slotPanelOpen) {
    SlotPanelKey(game, shell, key);
    return;
  }
  if (BoardKey(game, shell, key, shift)) return;
  // The && calls UndoShot only for an undo key, and RedoShot is tried only when no shot was
  // undone. Both tell whether the board changed, so a key with nothing to take back leaves the
  // focus alone.
  const bool undo = IsUndoKey(key, control, shift) && rules::UndoShot(game.play);
  if (undo || (IsRedoKey(key, control, shift) && rules::RedoShot(game.play))) {
    // The mark was chosen for the position before the step, so it is dropped, and PointAtBoard
    // then works out afresh what the pointer lies on.
    game.focus.mark = rules::Mark::None;
    PointAtBoard(game, shell);
  }
  if (key == 'H' && !control) AskForHint(game);
}

}  // namespace

void UpdateIntro(Game& game, Shell& shell) {
  if (!shell.display.CanDraw()) return;  // the fade waits for a display that can show it
  game.introAlpha += kIntroAlphaStep;
  if (game.introAlpha > kIntroLastAlpha) game.screenState = Screen::MainMenu;
}

void DrawIntro(const Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.DrawStretchedAlpha(ListId::Main, kIntroItem, 0, layout::kIntroTopLeft.x, layout::kIntroTopLeft.y,
                             layout::kIntroBottomRight.x, layout::kIntroBottomRight.y, game.introAlpha);
  // The intro presents its own frame; the other painters here do not flip, which leaves room to
  // draw highlights and the pointer over them.
  display.Flip();
}

void DrawMainMenu(const Game&, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.Draw(ListId::Main, kMainMenuBackground, 0, 0, 0);
  for (HotButton entry : kMainEntries) {
    const int item = entry == HotButton::Exit ? shell.assets.main.exit : static_cast<int>(entry);
    display.Draw(ListId::Main, item, 0, layout::kMainEntryLeft, EntryTop(entry));
  }
}

void DrawInfoPage(const Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  shell.display.Fill(0);
  shell.display.Draw(ListId::Main, kInfoPage, 0, 0, 0);
}

void DrawAboutPage(const Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  shell.display.Fill(0);
  shell.display.Draw(ListId::Main, shell.assets.main.about, 0, 0, 0);
}

// Unlike the full-page painters it does not fill the screen first, so the menu appears over the
// picture already drawn.
void DrawGameMenu(const Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  shell.display.Draw(ListId::Main, shell.assets.main.submenu, 0, layout::kGameMenu.x, layout::kGameMenu.y);
}

void DrawHotButton(const Game& game, Shell& shell) {
  const auto index = static_cast<std::size_t>(game.hotButton);
  // Index 0 has a null member pointer, which must not be applied below. A negative value would
  // turn into a huge unsigned one and be caught by the upper bound.
  if (index < 1 || index >= kHighlights.size()) return;
  const Highlight& highlight = kHighlights[index];
  shell.display.Draw(ListId::Main, shell.assets.main.*highlight.item, 0, highlight.at.x, highlight.at.y);
}

void DrawPointer(const Game& game, Shell& shell) {
  const MainItems& items = shell.assets.main;
  int item = -1;
  switch (game.play.cursorKind) {
    case rules::Cursor::Plain: item = items.cursor; break;
    case rules::Cursor::Hand: item = items.cursorhand; break;
    case rules::Cursor::Go: item = items.cursorgo; break;
    default: return;
  }
  shell.display.Draw(ListId::Main, item, 0, game.mouseX, game.mouseY);
}

// The screen is looked up once, so a click that changes it is not handled again by the new screen.
// The position is stored first because the handlers test game.mouseX and game.mouseY, not an
// argument.
void OnClick(Game& game, Shell& shell, ScreenPoint at) {
  MovePointer(game, at);
  switch (game.screenState) {
    case Screen::Intro: game.screenState = Screen::MainMenu; break;
    case Screen::Playing: ClickPlaying(game, shell); break;
    case Screen::Load: ClickLoadScreen(game, shell); break;
    case Screen::LevelSelect: ClickLevelSelect(game, shell); break;
    case Screen::Options: ClickOptions(game, shell); break;
    case Screen::MainMenu: ClickMainMenu(game, shell); break;
    case Screen::Info: ClickBackButton(game, shell, kInfoBack); break;
    case Screen::About: ClickBackButton(game, shell, kAboutBack); break;
    case Screen::Ending: ClickEnding(game, shell); break;
    default: break;
  }
}

void OnPointerMove(Game& game, Shell& shell, ScreenPoint at) {
  MovePointer(game, at);
  switch (game.screenState) {
    case Screen::MainMenu: {
      game.play.cursorKind = rules::Cursor::Plain;
      // Reset before the search, so a pointer off all entries leaves none lit; this also drops a
      // highlight set with the arrow keys.
      game.hotButton = HotButton::None;
      for (HotButton entry : kMainEntries) {
        if (PointerIn(game, MainEntryArea(entry))) game.hotButton = entry;
      }
      break;
    }
    case Screen::Info: HoverBackButton(game, kInfoBack, HotButton::InfoBack); break;
    case Screen::About: HoverBackButton(game, kAboutBack, HotButton::AboutBack); break;
    case Screen::LevelSelect: HoverLevelSelect(game); break;
    case Screen::Playing: HoverPlaying(game, shell); break;
    default: break;
  }
}

void OnKey(Game& game, Shell& shell, int key, bool control, bool shift) {
  // Handled ahead of the screens, so M works under menus and panels too.
  if (key == 'M' && !control && game.screenState != Screen::Options) {
    ToggleMute(game, shell);
    return;
  }
  if (key != kKeyEscape) {
    if (game.screenState == Screen::Playing) {
      PlayingKey(game, shell, key, control, shift);
    } else if (game.screenState == Screen::LevelSelect) {
      LevelSelectKey(game, shell, key);
    } else if (game.screenState == Screen::Options) {
      OptionsKey(game, shell, key);
    } else if (game.screenState == Screen::Load) {
      SlotPanelKey(game, shell, key);
    } else if (game.screenState == Screen::Ending) {
      if (key == kKeyEnter) LeaveEnding(game, shell);
    } else if (game.screenState == Screen::MainMenu && !MoveHighlight(game, kMainEntries, key) &&
               key == kKeyEnter && Highlighted(game, kMainEntries)) {
      PressMainEntry(game, shell, game.hotButton);
    }
    return;
  }
  if (game.screenState == Screen::MainMenu) shell.window.Close();
  if (game.screenState == Screen::Ending) {
    LeaveEnding(game, shell);
    return;
  }
  // From here a screen that was not Playing is MainMenu, so the two tests below fail and Escape
  // does nothing more. On the main menu itself, which has just asked the window to close, the
  // assignment changes nothing.
  if (game.screenState != Screen::Playing) game.screenState = Screen::MainMenu;
  if (game.screenState == Screen::Playing && game.slotPanelOpen) {
    LeaveSlotPanel(game, shell);
  } else if (game.screenState == Screen::Playing) {
    game.hotButton = HotButton::None;
    game.menuOpen = !game.menuOpen;
    // The clock follows the menu: stopped when this press opened it, running when it closed it.
    shell.timers.SetPlayClock(!game.menuOpen);
  }
}

void OnPadButton(Game& game, Shell& shell, PadButton button) {
  const bool onBoard = OnBoard(game);
  switch (button) {
    case PadButton::A: OnKey(game, shell, kKeyEnter); break;
    case PadButton::B:
      if (onBoard) {
        OnKey(game, shell, kKeyBackspace);
      } else if (game.screenState != Screen::MainMenu && !(game.screenState == Screen::Playing && game.play.levelWon)) {
        OnKey(game, shell, kKeyEscape);
      }
      break;
    case PadButton::X: OnKey(game, shell, 'H'); break;
    case PadButton::Y: OnKey(game, shell, 'R'); break;
    case PadButton::Start:
      // Escape would close an open slot panel instead of toggling the menu, hence the test for it.
      if (game.screenState == Screen::Playing && !game.play.levelWon && !game.slotPanelOpen) OnKey(game, shell, kKeyEscape);
      break;
    case PadButton::Back: OnKey(game, shell, 'V'); break;
    case PadButton::LeftShoulder: OnKey(game, shell, kKeyPageUp); break;
    case PadButton::RightShoulder: OnKey(game, shell, kKeyPageDown); break;
  }
}

void OnPadDirection(Game& game, Shell& shell, int dx, int dy) {
  if (OnBoard(game)) {
    game.focus.shown = true;
    MoveFocus(game, shell, dx, dy);
    return;
  }
  // Without this a centred stick would count as across with dx not above 0, and so act as the Left
  // key.
  if (dx == 0 && dy == 0) return;
  // A tie goes to the horizontal axis: dx = 1, dy = 1 acts as Right.
  const bool across = std::abs(dx) >= std::abs(dy);
  OnKey(game, shell, across ? (dx > 0 ? kKeyRight : kKeyLeft) : (dy > 0 ? kKeyDown : kKeyUp));
}

void ReturnToMainMenu(Game& game, Shell& shell) {
  // Must come first: it keeps the board, steps and time of the level being left, and the lines
  // below set elapsedSeconds and steps to 0.
  KeepUnfinishedLevel(game, shell);
  PlayCue(game, shell, rules::Cue::DownButton);
  game.hotButton = HotButton::None;
  shell.timers.SetPlayClock(false);
  game.screenState = Screen::MainMenu;
  game.elapsedSeconds = 0;
  game.clockShown = false;
  game.slotPanelOpen = false;
  game.menuOpen = false;
  game.play.steps = 0;
}

}  // namespace orb::shell
