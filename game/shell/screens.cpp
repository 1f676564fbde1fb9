// The screen-state machine: painters of the intro, main menu, info and about pages and the
// in-game menu; the hot-button highlights and pointer images; and the event handlers.
#include "game/shell/screens.h"

#include <array>

#include "game/shell/catalogue.h"
#include "game/shell/options.h"
#include "game/shell/slots.h"

namespace orb::shell {

namespace {

constexpr int kIntroItem = 8;
constexpr int kMainMenuBackground = 0;
constexpr int kInfoPage = 7;
constexpr int kIntroAlphaStep = 3;
constexpr int kIntroLastAlpha = 258;

// Main-menu entries by hot-button number 1..6 (index 0 unused); all span x 292..472.
constexpr int kEntryLeft = 292;
constexpr int kEntryRight = 472;
constexpr std::array<int, 7> kEntryTop = {0, 272, 318, 363, 409, 454, 498};
constexpr int kEntryHeight = 35;
enum MainEntry { kEntryLevelSelect = 1, kEntryLoad, kEntryOptions, kEntryAbout, kEntryInfo, kEntryExit };

Area MainEntryArea(int entry) {
  const int top = kEntryTop[static_cast<std::size_t>(entry)];
  return {kEntryLeft, kEntryRight, top, top + kEntryHeight};
}

constexpr Area kInfoBack{319, 500, 538, 582};
constexpr Area kAboutBack{308, 480, 531, 580};
constexpr Area kHudMenuButton{728, 798, 531, 601};
constexpr Area kWinMainMenu{220, 372, 383, 423};
constexpr Area kWinNextLevel{425, 577, 383, 423};

// In-game menu entries with their hot-button numbers; all span x 309..488.
enum GameMenuEntry { kResume = 11, kSave = 12, kLoad = 13, kMainMenu = 14, kRestart = 15 };
Area GameMenuArea(int entry) {
  switch (entry) {
    case kResume: return {309, 488, 158, 208};
    case kRestart: return {309, 488, 215, 265};
    case kSave: return {309, 488, 274, 324};
    case kLoad: return {309, 488, 332, 382};
    default: return {309, 488, 387, 437};  // kMainMenu
  }
}

// Hot-button highlights 1..17 (index 0 unused): the item and its top-left corner.
struct Highlight {
  int MainItems::*item;
  int x;
  int y;
};
constexpr std::array<Highlight, 18> kHighlights = {{
    {nullptr, 0, 0},
    {&MainItems::hotbutton, 262, 272},
    {&MainItems::hotbutton, 262, 318},
    {&MainItems::hotbutton, 262, 363},
    {&MainItems::hotbutton, 262, 409},
    {&MainItems::hotbutton, 262, 454},
    {&MainItems::hotbutton, 262, 498},
    {&MainItems::hotbutton, 77, 534},
    {&MainItems::hotbutton, 479, 535},
    {&MainItems::hotbtn2, 310, 452},
    {&MainItems::hotbtn2, 450, 453},
    {&MainItems::hotbutton, 279, 168},
    {&MainItems::hotbutton, 279, 284},
    {&MainItems::hotbutton, 279, 342},
    {&MainItems::hotbutton, 279, 397},
    {&MainItems::hotbutton, 279, 225},
    {&MainItems::hotbutton, 291, 543},
    {&MainItems::hotbutton, 274, 539},
}};

void LeaveMainMenuFor(Game& game, int screen) {
  game.hotButton = 0;
  game.screenState = screen;
}

void ClickMainMenu(Game& game, Shell& shell) {
  if (PointerIn(game, MainEntryArea(kEntryAbout))) {
    PlayCue(game, shell, rules::kCueDownButton);
    game.play.cursorKind = rules::kCursorPlain;
    LeaveMainMenuFor(game, kScreenAbout);
  }
  if (PointerIn(game, MainEntryArea(kEntryInfo))) {
    PlayCue(game, shell, rules::kCueDownButton);
    game.play.cursorKind = rules::kCursorPlain;
    LeaveMainMenuFor(game, kScreenInfo);
  }
  if (PointerIn(game, MainEntryArea(kEntryLevelSelect))) {
    FillLevelCatalogue(game, shell);
    PlayCue(game, shell, rules::kCueDownButton);
    game.play.cursorKind = rules::kCursorPlain;
    LeaveMainMenuFor(game, kScreenLevelSelect);
  }
  if (PointerIn(game, MainEntryArea(kEntryExit))) {
    PlayCue(game, shell, rules::kCueDownButton);
    shell.window.Close();
  }
  if (PointerIn(game, MainEntryArea(kEntryLoad))) {
    PlayCue(game, shell, rules::kCueDownButton);
    ReadSlotTitles(game, shell);
    LeaveMainMenuFor(game, kScreenLoad);
  }
  if (PointerIn(game, MainEntryArea(kEntryOptions))) {
    PlayCue(game, shell, rules::kCueDownButton);
    SyncOptions(game, shell, false);
    LeaveMainMenuFor(game, kScreenOptions);
  }
}

void ClickBackButton(Game& game, Shell& shell, const Area& back) {
  if (!PointerIn(game, back)) return;
  PlayCue(game, shell, rules::kCueDownButton);
  game.hotButton = 0;
  game.screenState = kScreenMainMenu;
}

void OpenSlotPanel(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::kCueDownButton);
  ReadSlotTitles(game, shell);
  game.hotButton = 0;
  shell.timers.SetPlayClock(false);
  game.slotPanelOpen = true;
  game.menuOpen = false;
}

void ClickGameMenu(Game& game, Shell& shell) {
  if (PointerIn(game, GameMenuArea(kResume))) {
    PlayCue(game, shell, rules::kCueDownButton);
    game.hotButton = 0;
    game.menuOpen = false;
    shell.timers.SetPlayClock(true);
  }
  if (PointerIn(game, GameMenuArea(kSave))) OpenSlotPanel(game, shell);
  if (PointerIn(game, GameMenuArea(kLoad))) OpenSlotPanel(game, shell);
  if (PointerIn(game, GameMenuArea(kMainMenu))) ReturnToMainMenu(game, shell);
  if (PointerIn(game, GameMenuArea(kRestart))) RestartLevel(game, shell);
}

void ClickWinPanel(Game& game, Shell& shell) {
  if (PointerIn(game, kWinMainMenu)) {
    shell.sound.Stop("win");
    ReturnToMainMenu(game, shell);
    game.play.levelWon = false;
  }
  if (PointerIn(game, kWinNextLevel)) {
    shell.sound.Stop("win");
    PlayCue(game, shell, rules::kCueDownButton);
    shell.timers.SetPlayClock(false);
    game.hotButton = 0;
    game.elapsedSeconds = 0;
    game.clockShown = true;
    game.slotPanelOpen = false;
    game.menuOpen = false;
    game.play.steps = 0;
    game.play.levelWon = false;
    game.clockMinutes = 0;
    game.clockSeconds = 0;
    NextLevel(game, shell);
  }
}

void ClickPlaying(Game& game, Shell& shell) {
  if (game.play.levelWon) {
    ClickWinPanel(game, shell);
    return;
  }
  if (PointerIn(game, kHudMenuButton)) {
    PlayCue(game, shell, rules::kCueDownButton);
    game.menuOpen = true;
  }
  if (!game.menuOpen && !game.slotPanelOpen) {
    ShellHost host(game, shell);
    rules::ClickBoard(game.play, host);
  }
  if (game.slotPanelOpen) ClickSlotPanel(game, shell);
  if (game.menuOpen) ClickGameMenu(game, shell);
}

// The highlight of a back button, or none.
void HoverBackButton(Game& game, const Area& back, int hotButton) {
  game.play.cursorKind = rules::kCursorPlain;
  game.hotButton = PointerIn(game, back) ? hotButton : 0;
}

void HoverPlaying(Game& game) {
  if (game.menuOpen) {
    for (int entry : {kRestart, kResume, kSave, kLoad, kMainMenu}) {
      if (PointerIn(game, GameMenuArea(entry))) {
        game.play.cursorKind = rules::kCursorPlain;
        game.hotButton = entry;
      }
    }
  } else if (!game.slotPanelOpen) {
    rules::HoverBoard(game.play, game.mouseX, game.mouseY);
  }
}

}  // namespace

void DrawIntro(Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.DrawStretchedAlpha(ListId::Main, kIntroItem, 0, 208, 250, 593, 350, game.introAlpha);
  game.introAlpha += kIntroAlphaStep;
  display.Flip();
  if (game.introAlpha > kIntroLastAlpha) {
    game.introAlpha = 0;
    game.screenState = kScreenMainMenu;
  }
}

void DrawMainMenu(Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  ApplyMusicRule(game, shell);
  display.Draw(ListId::Main, kMainMenuBackground, 0, 0, 0);
  for (int entry = kEntryLevelSelect; entry <= kEntryInfo; ++entry) {
    display.Draw(ListId::Main, entry, 0, kEntryLeft, kEntryTop[static_cast<std::size_t>(entry)]);
  }
  display.Draw(ListId::Main, shell.assets.main.exit, 0, kEntryLeft, kEntryTop[kEntryExit]);
}

void DrawInfoPage(Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  shell.display.Fill(0);
  shell.display.Draw(ListId::Main, kInfoPage, 0, 0, 0);
}

void DrawAboutPage(Game&, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  shell.display.Fill(0);
  shell.display.Draw(ListId::Main, shell.assets.main.about, 0, 0, 0);
}

void DrawGameMenu(Game& game, Shell& shell) {
  if (!shell.display.CanDraw()) return;
  // Repeated on every frame of the menu: the clock stays stopped, the pointer plain.
  shell.timers.SetPlayClock(false);
  game.play.cursorKind = rules::kCursorPlain;
  shell.display.Draw(ListId::Main, shell.assets.main.submenu, 0, 260, 143);
}

void DrawHotButton(Game& game, Shell& shell) {
  if (game.hotButton < 1 || game.hotButton >= static_cast<int>(kHighlights.size())) return;
  const Highlight& highlight = kHighlights[static_cast<std::size_t>(game.hotButton)];
  shell.display.Draw(ListId::Main, shell.assets.main.*highlight.item, 0, highlight.x, highlight.y);
}

void DrawPointer(Game& game, Shell& shell) {
  const MainItems& items = shell.assets.main;
  int item = -1;
  switch (game.play.cursorKind) {
    case rules::kCursorPlain: item = items.cursor; break;
    case rules::kCursorHand: item = items.cursorhand; break;
    case rules::kCursorGo: item = items.cursorgo; break;
    default: return;
  }
  shell.display.Draw(ListId::Main, item, 0, game.mouseX, game.mouseY);
}

void DXDraw1Click(Game& game, Shell& shell) {
  switch (game.screenState) {
    case kScreenIntro: game.screenState = kScreenMainMenu; break;
    case kScreenPlaying: ClickPlaying(game, shell); break;
    case kScreenLoad: ClickLoadScreen(game, shell); break;
    case kScreenLevelSelect: ClickLevelSelect(game, shell); break;
    case kScreenOptions: ClickOptions(game, shell); break;
    case kScreenMainMenu: ClickMainMenu(game, shell); break;
    case kScreenInfo: ClickBackButton(game, shell, kInfoBack); break;
    case kScreenAbout: ClickBackButton(game, shell, kAboutBack); break;
    default: break;
  }
}

void DXDraw1MouseMove(Game& game, Shell&) {
  switch (game.screenState) {
    case kScreenMainMenu: {
      game.play.cursorKind = rules::kCursorPlain;
      game.hotButton = 0;
      for (int entry = kEntryLevelSelect; entry <= kEntryExit; ++entry) {
        if (PointerIn(game, MainEntryArea(entry))) game.hotButton = entry;
      }
      break;
    }
    case kScreenInfo: HoverBackButton(game, kInfoBack, 16); break;
    case kScreenAbout: HoverBackButton(game, kAboutBack, 17); break;
    case kScreenLevelSelect: HoverLevelSelect(game); break;
    case kScreenPlaying: HoverPlaying(game); break;
    default: break;
  }
}

void FormKeyDown(Game& game, Shell& shell, int key) {
  if (key != kKeyEscape) return;
  if (game.screenState == kScreenMainMenu) shell.window.Close();
  if (game.screenState != kScreenPlaying) game.screenState = kScreenMainMenu;
  if (game.screenState == kScreenPlaying) {
    game.hotButton = 0;
    game.menuOpen = !game.menuOpen;
    shell.timers.SetPlayClock(!game.menuOpen);
  }
}

void ReturnToMainMenu(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::kCueDownButton);
  game.hotButton = 0;
  shell.timers.SetPlayClock(false);
  game.screenState = kScreenMainMenu;
  game.elapsedSeconds = 0;
  game.clockShown = false;
  game.slotPanelOpen = false;
  game.menuOpen = false;
  game.play.steps = 0;
}

}  // namespace orb::shell
