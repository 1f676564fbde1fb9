// All of the game's program-wide state, grouped by the module that owns it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/shell/background.h"
#include "par/par.h"
#include "rules/rules.h"
#include "solver/solver.h"

namespace orb::shell {

// Screen states.
enum class Screen : std::int32_t {
  MainMenu = 0,
  Info = 1,
  Playing = 2,
  LevelSelect = 3,
  Load = 4,
  Options = 6,
  About = 7,
  Ending = 8,  // the closing panel after the last level
  Intro = 1001,  // drawn by its own fade, not by the frame's screen painters
};

// The button under the pointer, whose highlight the frame draws; None for no highlight.
enum class HotButton : std::int32_t {
  None = 0,
  // Main-menu entries, top to bottom.
  LevelSelect = 1,
  Load = 2,
  Options = 3,
  About = 4,
  Info = 5,
  Exit = 6,
  // The level-select screen.
  SelectBack = 7,
  SelectStart = 8,
  SelectPreviousPage = 9,
  SelectNextPage = 10,
  // The in-game menu.
  MenuResume = 11,
  MenuSave = 12,
  MenuLoad = 13,
  MenuMainMenu = 14,
  MenuRestart = 15,
  // The back buttons of the info and about pages.
  InfoBack = 16,
  AboutBack = 17,
};

// The level catalogue: every level file, in order; entry k is level k + 1, shown at row k / 10
// and column k % 10 of the select screen, five rows to a page.
struct CatalogueState {
  std::vector<std::filesystem::path> levelCatalogue;
  // By entry, read when the select screen opens: bit k set when the level holds a ball of
  // picture k (0..15), its colour.
  std::vector<std::uint16_t> ballColours;
  std::int32_t cataloguePage = 1;
  std::int32_t firstShownRow = 0;
  std::int32_t lastShownRow = 4;
};

// The nine option strings, named after their keys in option.ini.
struct toption {
  std::string autosave, backgroundmusic, soundeffect;
  std::string srs_slow, srs_normal, srs_fast;
  std::string bts_slow, bts_normal, bts_fast;
  friend bool operator==(const toption&, const toption&) = default;
};

struct OptionsState {
  toption savedOptions;  // as in option.ini
  toption options;       // as edited on the options screen
  std::int32_t focus = -1;  // the row or button keys work on (see options.cpp); -1 for none
  bool unusableFileSaid = false;  // the warning that option.ini cannot be used has been shown
};

// A solved level's best steps and best time in seconds, each the fewest of any win.
struct LevelProgress {
  std::int32_t bestSteps = 0;
  std::int32_t bestSeconds = 0;
  friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};
using Progress = std::map<std::string, LevelProgress>;  // by level file name

enum class HintKind { Shot, NoWin, Unknown };
struct Hint {
  HintKind kind = HintKind::Shot;
  solve::Shot shot{};  // the ball to click and the direction of the mark to click after it
};

struct HintState {
  BackgroundJob<Hint> search;
  Board asked;  // the board the hint is for
  std::optional<Hint> shown;
  std::int32_t framesLeft = 0;
};

struct ParState {
  par::ParTable known;     // the table beside the level pack and the pars found in this run
  std::uint64_t level = 0;  // fingerprint of the level as loaded; 0 for none
  Board board;              // the level as loaded, for the search
  BackgroundJob<std::optional<int>> search;
  std::uint64_t searching = 0;  // the level whose par is being found
  std::set<std::uint64_t> undecided;  // levels whose search stopped at the budget
};

struct SlotState {
  std::int32_t slot = 0;  // the selected slot: 0 to 4 for slots 1 to 5
  std::array<std::string, 5> slotTitles{};
  bool saving = false;  // the in-game panel was opened to save: Enter saves rather than loads
};

// The ball and mark chosen by keys or a gamepad, drawn while shown; a click hides them.
struct FocusState {
  bool shown = false;
  std::int32_t row = -1;  // the ball chosen last (the selection goes on from here when the
  std::int32_t col = -1;  // board shows no selected ball)
  rules::Mark mark = rules::Mark::None;  // the selected ball's mark chosen; None for none
};

// The level left unfinished, kept in its own file until it is won or left at its start.
struct ResumeState {
  std::filesystem::path levelFile;  // empty for none
  std::int32_t elapsedSeconds = 0;
  std::int32_t steps = 0;
  Board board;
};

// The closing panel's figures: levels solved of all, their best steps and their par added up.
struct EndingFigures {
  std::int32_t solved = 0;
  std::int32_t levels = 0;
  std::int32_t steps = 0;
  std::int32_t par = 0;
  friend bool operator==(const EndingFigures&, const EndingFigures&) = default;
};

struct Game {
  rules::PlayState play;  // the board, the shot, steps, cursorKind, levelWon

  // Screens and the frame loop.
  Screen screenState = Screen::Intro;
  std::int32_t mouseX = 0;
  std::int32_t mouseY = 0;
  HotButton hotButton = HotButton::None;
  bool menuOpen = false;
  bool slotPanelOpen = false;
  std::int32_t introAlpha = -3;  // of the intro frame drawn; each update adds 3, the first frame is black
  std::int32_t animPattern = 0;  // of the frame drawn
  std::int32_t animTick = 0;     // frames drawn with animPattern so far
  bool musicPlaying = false;
  std::int32_t scrollStep = 4;
  bool windowed = false;  // the picture is shown in a window, not on the whole screen
  bool wholeBoard = false;  // the whole board scaled to fit the picture, instead of the view

  // The current level.
  std::int32_t levelNumber = 1;
  std::filesystem::path levelFile;  // the current level's file; empty when there is none
  std::int32_t catalogueRow = 0;
  std::int32_t catalogueCol = 0;

  // Play clock.
  std::int32_t elapsedSeconds = 0;
  std::int32_t clockMinutes = 0;
  std::int32_t clockSeconds = 0;
  bool clockShown = false;

  CatalogueState catalogue;
  OptionsState options;
  SlotState slots;
  Progress progress;
  std::string progressUnread;  // why the progress file could not be read whole; empty when it was
  HintState hint;
  ParState par;
  FocusState focus;
  ResumeState resume;
  EndingFigures ending;
};

}  // namespace orb::shell
