/*
 * Keeps the list of level files and turns a pick from it into play: the select screen draws,
 * hovers, clicks and steps through the list in pages, and a level is entered by loading its file
 * and then resetting the play state. A level's place is one zero-based index; its row and column
 * are the quotient and remainder by kColumns, and its number is the index plus one. The ball
 * colour masks match the list by index, so ReadBallColours runs after FillLevelCatalogue. Loading
 * replaces the board only when the read succeeds, which is why callers test Loaded before
 * EnterLevel.
 */
#include "game/shell/catalogue.h"

#include <algorithm>
#include <optional>

#include "board/levelfile.h"
#include "game/shell/hud.h"
#include "game/shell/parfinder.h"
#include "game/shell/progress.h"
#include "game/shell/reasons.h"
#include "game/shell/resume.h"
#include "game/shell/screens.h"
#include "game/shell/slots.h"
#include "platform/files/files.h"

namespace orb::shell {
namespace {

constexpr int kColumns = layout::kTileColumns;
constexpr int kRowsPerPage = layout::kTileRows;
constexpr int kLevelsPerPage = kColumns * kRowsPerPage;
using layout::kDigitPitch;
// One bit each in the 16-bit masks of ballColours.
constexpr int kBallColourCount = 16;

constexpr Area kTileField = layout::kSelectTileField;
constexpr Area kBackButton = layout::kSelectBack;
constexpr Area kNextPageButton = layout::kSelectNextPage;
constexpr Area kPreviousPageButton = layout::kSelectPreviousPage;
constexpr Area kStartButton = layout::kSelectStart;

// The select screen's hot buttons, in the order the pointer tests them.
struct HotArea {
  HotButton id;
  Area area;
};
constexpr HotArea kHotAreas[] = {
    {HotButton::SelectBack, kBackButton},
    {HotButton::SelectStart, kStartButton},
    {HotButton::SelectPreviousPage, kPreviousPageButton},
    {HotButton::SelectNextPage, kNextPageButton}};

// The tile of catalogue entry `index` on its page; all four edges belong to it.
Area TileArea(std::size_t index) {
  const int col = static_cast<int>(index % kColumns);
  // The row wraps at the page's end, so entry kLevelsPerPage lies on the same tile as entry 0.
  const int shownRow = static_cast<int>(index / kColumns % kRowsPerPage);
  const int left = layout::kTileLeft + layout::kTilePitch * col;
  const int top = layout::kTileTop + layout::kTilePitch * shownRow;
  return {left, left + layout::kTileSpan, top, top + layout::kTileSpan};
}

// The catalogue index of a row and column, or none outside the catalogue.
std::optional<std::size_t> IndexAt(const Game& game, std::int64_t row, std::int64_t col) {
  // A column past the last is refused, not carried over: row 0, column kColumns would otherwise
  // name the first entry of row 1.
  if (row < 0 || col < 0 || col >= kColumns) return std::nullopt;
  // Multiplied in 64 bits, so that a large 32-bit row cannot wrap round to a valid index.
  const auto index = static_cast<std::uint64_t>(row) * kColumns + static_cast<std::uint64_t>(col);
  if (index >= game.catalogue.levelCatalogue.size()) return std::nullopt;
  return static_cast<std::size_t>(index);
}

template <typename Visit>
void ForEachShownLevel(const Game& game, Visit visit) {
  const std::size_t count = game.catalogue.levelCatalogue.size();
  // Stops at the end of the list or of the page, whichever comes first; a page wholly past the
  // end, such as page 2 of a short catalogue, visits nothing.
  const auto first = static_cast<std::size_t>(game.catalogue.firstShownRow) * kColumns;
  for (std::size_t index = first; index < count && index < first + kLevelsPerPage; ++index) {
    visit(index);
  }
}

// The level's ball colours under its tile, in rows of up to eight, each row centred.
void DrawBallColours(Shell& shell, std::uint16_t colours, const Area& tile) {
  std::vector<int> shown;
  for (int colour = 0; colour < kBallColourCount; ++colour) {
    // Bit n stands for ball colour n, which is also the pattern drawn: a mask of 0x0005 shows
    // colours 0 and 2.
    if ((colours >> colour) & 1u) shown.push_back(colour);
  }
  for (std::size_t first = 0; first < shown.size(); first += layout::kBallDotsPerRow) {
    const int count = static_cast<int>(std::min<std::size_t>(layout::kBallDotsPerRow, shown.size() - first));
    // The last dot has no gap after it, so one gap is taken off the full pitches.
    const int width = count * layout::kBallDotPitch - (layout::kBallDotPitch - layout::kBallDot);
    // The tile is kTileSpan + 1 pixels wide, since both its edges belong to it.
    const int x = tile.left + (layout::kTileSpan + 1 - width) / 2;
    const int y = tile.top + layout::kBallDotsTop +
                  layout::kBallDotPitch * static_cast<int>(first / layout::kBallDotsPerRow);
    for (int i = 0; i < count; ++i) {
      shell.display.Draw(ListId::Main, shell.assets.main.balldots, shown[first + static_cast<std::size_t>(i)],
                         x + layout::kBallDotPitch * i, y);
    }
  }
}

int DigitCount(std::int64_t value) { return static_cast<int>(std::to_string(value).size()); }

// Entering a level afresh: its clock at 00:00 until the first shot, no shot counted, no panel.
void EnterLevel(Game& game, Shell& shell) {
  // The board and the pick are not touched here: callers load the file first, and NextLevel and
  // PlayGivenLevel set the pick afterwards.
  game.hotButton = HotButton::None;
  game.screenState = Screen::Playing;
  ResetPlayClock(game, shell);
  game.clockShown = true;
  game.slotPanelOpen = false;
  game.menuOpen = false;
  game.play.steps = 0;
  game.play.levelWon = false;
}

// Why the catalogue is empty: the level folder is missing, cannot be read, or holds no level.
void SayThereAreNoLevels(Shell& shell) {
  const std::filesystem::path folder = LevelDirectory(shell);
  std::error_code error;
  // Opened for its error code alone, which tells a folder that cannot be listed from one without
  // levels.
  std::filesystem::directory_iterator listing(folder, error);
  const std::string why = error ? ShownPath(shell, folder) + " cannot be read: " + error.message()
                                : "There is no level file in " + ShownPath(shell, folder);
  shell.dialogs.Message(MessageKind::Error, std::string(kOpenFailedMessage) + "\n" + why);
}

void PickLevel(Game& game, std::size_t index) {
  // Number, file, row and column are set together so that they agree. The index must lie in the
  // catalogue, and the page shown stays as it is.
  game.levelNumber = static_cast<std::int32_t>(index + 1);
  game.levelFile = game.catalogue.levelCatalogue[index];
  game.catalogueRow = static_cast<std::int32_t>(index / kColumns);
  game.catalogueCol = static_cast<std::int32_t>(index % kColumns);
}

// Picks a level and shows its page.
void PickAndShow(Game& game, std::size_t index) {
  PickLevel(game, index);
  // Pages count from 1: index kLevelsPerPage - 1 is still on page 1, and index kLevelsPerPage
  // opens page 2.
  ShowPage(game, static_cast<int>(index / kLevelsPerPage) + 1);
}

// The picked level's index, or none when the pick lies outside the catalogue.
std::optional<std::size_t> PickedIndex(const Game& game) {
  return IndexAt(game, game.catalogueRow, game.catalogueCol);
}

}  // namespace

std::filesystem::path LevelDirectory(const Shell& shell) {
  return shell.places.ShippedLevels();
}

// Replaces the whole list. The shown page is pulled back if the list has become too short for it,
// and levelFile takes the first entry only while it is empty, so an earlier choice stands.
void FillLevelCatalogue(Game& game, Shell& shell) {
  std::vector<std::filesystem::path> levels = ListLevelFiles(LevelDirectory(shell));
  // An installed game lists the player's own levels after the shipped pack.
  const std::filesystem::path own = shell.places.PlayerLevels();
  std::error_code error;
  // Both places may be the same folder, and listing it twice would show each level twice. If the
  // comparison fails, as it does when a folder is missing, it yields false and the player's folder
  // is listed as well.
  if (!std::filesystem::equivalent(own, LevelDirectory(shell), error)) {
    std::ranges::move(ListLevelFiles(own), std::back_inserter(levels));
  }
  game.catalogue.levelCatalogue = std::move(levels);
  const int pages = PageCount(game);
  if (game.catalogue.cataloguePage > pages) ShowPage(game, pages);
  if (game.levelFile.empty() && !game.catalogue.levelCatalogue.empty()) {
    game.levelFile = game.catalogue.levelCatalogue.front();
  }
}

// Builds one mask per catalogue entry from the balls on its board: images 0 and 3 give 0x0009. A
// file that does not load keeps the mask 0, so later entries still line up with their levels.
void ReadBallColours(Game& game) {
  const std::vector<std::filesystem::path>& levels = game.catalogue.levelCatalogue;
  std::vector<std::uint16_t>& colours = game.catalogue.ballColours;
  colours.assign(levels.size(), 0);
  for (std::size_t index = 0; index < levels.size(); ++index) {
    Board board;
    if (!Loaded(ReadLevelFile(levels[index], board, ViewForm::Game))) continue;
    for (const tcell& cell : board.cells) {
      // The range test also guards the shift below, which is undefined for a negative image or one
      // beyond the width of the integer.
      if (cell.KindIs(kind::kBall) && cell.image >= 0 && cell.image < kBallColourCount) {
        colours[index] |= static_cast<std::uint16_t>(1u << cell.image);
      }
    }
  }
}

std::filesystem::path CatalogueFile(const Game& game, std::int64_t row, std::int64_t col) {
  // An empty path stands for a position outside the catalogue.
  const std::optional<std::size_t> index = IndexAt(game, row, col);
  return index ? game.catalogue.levelCatalogue[*index] : std::filesystem::path();
}

int PageCount(const Game& game) {
  const std::size_t count = game.catalogue.levelCatalogue.size();
  // Rounds up: kLevelsPerPage + 1 entries need two pages, and an empty catalogue needs none before
  // the minimum below applies.
  const std::size_t needed = (count + kLevelsPerPage - 1) / kLevelsPerPage;
  // The screen has always had two pages; more appear as the catalogue needs them.
  return static_cast<int>(std::max<std::size_t>(needed, 2));
}

// Sets the page and its row range together. The page is clamped, so the page buttons can pass one
// more or one less than the current page without testing for the ends.
void ShowPage(Game& game, int page) {
  CatalogueState& catalogue = game.catalogue;
  catalogue.cataloguePage = std::clamp(page, 1, PageCount(game));
  catalogue.firstShownRow = (catalogue.cataloguePage - 1) * kRowsPerPage;
  catalogue.lastShownRow = catalogue.firstShownRow + kRowsPerPage - 1;
}

void PickStartingLevel(Game& game) {
  const std::vector<std::filesystem::path>& levels = game.catalogue.levelCatalogue;
  // The first level without a progress record is chosen, but a level in progress overrides it, the
  // last one in the list if there are several. When each level has a record and none is in
  // progress, index ends at levels.size() and the pick stays as it was.
  std::size_t index = 0;
  while (index < levels.size() && FindProgress(game, levels[index]) != nullptr) ++index;
  for (std::size_t kept = 0; kept < levels.size(); ++kept) {
    if (InProgress(game, levels[kept])) index = kept;
  }
  if (index < levels.size()) PickAndShow(game, index);
}

void StartPickedLevel(Game& game, Shell& shell) {
  if (game.levelFile.empty()) {
    SayThereAreNoLevels(shell);
    return;
  }
  // A true result ends the start here, so the level file is not loaded over what ResumeLevel set
  // up.
  if (ResumeLevel(game, shell)) return;
  // The screen changes in EnterLevel, so after a failed load the player is still on the select
  // screen.
  if (Loaded(LoadLevelFile(game, shell, game.levelFile))) EnterLevel(game, shell);
}

void LevelSelectKey(Game& game, Shell& shell, int key) {
  // Signed, so that a step before the first entry shows as a negative index below.
  const auto count = static_cast<std::int64_t>(game.catalogue.levelCatalogue.size());
  if (count == 0) return;
  // Without a pick inside the catalogue the keys count from entry 0, so the right arrow goes to
  // entry 1. Left and right run on across the ends of rows and pages.
  const std::int64_t picked = PickedIndex(game).value_or(0);
  std::int64_t to = picked;
  switch (key) {
    case kKeyLeft: to = picked - 1; break;
    case kKeyRight: to = picked + 1; break;
    case kKeyUp: to = picked - kColumns; break;
    case kKeyDown: to = picked + kColumns; break;
    case kKeyPageUp: to = picked - kLevelsPerPage; break;
    case kKeyPageDown: to = picked + kLevelsPerPage; break;
    case kKeyEnter:
      PlayCue(game, shell, rules::Cue::DownButton);
      // Starts game.levelFile, not the index above, which may be 0 merely for want of a pick.
      StartPickedLevel(game, shell);
      return;
    default: return;
  }
  // An arrow key that would leave the list does nothing, not even its sound.
  if (to < 0 || to >= count) {
    // Paging past either end keeps the pick on the first or last page.
    if (key != kKeyPageUp && key != kKeyPageDown) return;
    to = std::clamp<std::int64_t>(to, 0, count - 1);
  }
  PlayCue(game, shell, rules::Cue::MoveButton);
  PickAndShow(game, static_cast<std::size_t>(to));
}

void DrawLevelSelect(const Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.Draw(ListId::Main, shell.assets.main.sellev, 0, 0, 0);
  const int page = game.catalogue.cataloguePage;
  // Each digit after the first moves the number left by half a pitch, so page 10 starts half a
  // pitch to the left of page 9 and stays centred.
  DrawNumber(shell, page, layout::kPageDigit.x - kDigitPitch / 2 * (DigitCount(page) - 1), layout::kPageDigit.y);
  ForEachShownLevel(game, [&](std::size_t index) {
    const Area tile = TileArea(index);
    // Labels count from 1 like levelNumber. Labels of one or two digits are not shifted; 100 moves
    // left by half a pitch.
    const auto number = static_cast<std::int64_t>(index) + 1;
    // Longer labels move left by half a digit per digit, to stay centred where two sit.
    const int shift = kDigitPitch / 2 * std::max(0, DigitCount(number) - 2);
    DrawNumber(shell, number, tile.left + layout::kTileLabel.x - shift, tile.top + layout::kTileLabel.y);
    // A progress record is all it takes for a level to be marked as solved.
    if (FindProgress(game, game.catalogue.levelCatalogue[index]) != nullptr) {
      display.Draw(ListId::Main, shell.assets.main.solved, 0, tile.left + layout::kTileSolved.x,
                   tile.top + layout::kTileSolved.y);
    }
    // The masks may be fewer than the levels, as before ReadBallColours has run; such tiles get no
    // dots.
    if (index < game.catalogue.ballColours.size()) DrawBallColours(shell, game.catalogue.ballColours[index], tile);
    if (InProgress(game, game.catalogue.levelCatalogue[index])) {
      display.Draw(ListId::Main, shell.assets.main.inProgress, 0, tile.left + layout::kTileInProgress.x,
                   tile.top + layout::kTileInProgress.y);
    }
  });
}

void DrawLevelHighlights(const Game& game, Shell& shell, int x, int y) {
  const MainItems& items = shell.assets.main;
  // A negative item means the pictures have no separate pointer frame, so the pick's frame serves
  // for both.
  const int pointsel = items.pointsel >= 0 ? items.pointsel : items.hotsel;
  const std::optional<std::size_t> picked = IndexAt(game, game.catalogueRow, game.catalogueCol);
  ForEachShownLevel(game, [&](std::size_t index) {
    const Area tile = TileArea(index);
    // The pick's frame takes precedence, so a tile gets at most one. With no pick the comparison
    // is false for each index. On a border shared by two unpicked tiles both light up, though a
    // click takes one.
    if (picked == index) {
      shell.display.Draw(ListId::Main, items.hotsel, 0, tile.left, tile.top);
    } else if (tile.Contains(x, y)) {
      shell.display.Draw(ListId::Main, pointsel, 0, tile.left, tile.top);
    }
  });
}

void ClickLevelSelect(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  if (PointerIn(game, kTileField)) {
    // Where two tiles share a border, the lower column of a row and then the higher row win.
    std::optional<std::size_t> pick;
    // No row equals -1, so the first tile hit is taken. On a corner shared by entries 0, 1,
    // kColumns and kColumns + 1, entry 0 is taken, 1 is skipped as the same row, kColumns replaces
    // 0, and kColumns + 1 is skipped.
    std::int64_t pickedRow = -1;
    ForEachShownLevel(game, [&](std::size_t index) {
      const auto row = static_cast<std::int64_t>(index / kColumns);
      if (row != pickedRow && PointerIn(game, TileArea(index))) {
        pick = index;
        pickedRow = row;
      }
    });
    // A click on a tile only picks the level, whose page is already showing; the start button or
    // Enter starts it.
    if (pick) PickLevel(game, *pick);
  }
  if (PointerIn(game, kBackButton)) {
    game.play.cursorKind = rules::Cursor::Plain;
    game.hotButton = HotButton::None;
    game.screenState = Screen::MainMenu;
  }
  if (PointerIn(game, kNextPageButton)) ShowPage(game, game.catalogue.cataloguePage + 1);
  if (PointerIn(game, kPreviousPageButton)) ShowPage(game, game.catalogue.cataloguePage - 1);
  if (PointerIn(game, kStartButton)) {
    shell.sound.Play("downbtn");
    StartPickedLevel(game, shell);
  }
}

void HoverLevelSelect(Game& game) {
  // Cleared first, so that a pointer which has left the buttons leaves none hot. The first area in
  // kHotAreas that holds the pointer wins.
  game.play.cursorKind = rules::Cursor::Plain;
  game.hotButton = HotButton::None;
  for (const HotArea& hot : kHotAreas) {
    if (PointerIn(game, hot.area)) {
      game.hotButton = hot.id;
      break;
    }
  }
}

LevelReadResult LoadLevelFile(Game& game, Shell& shell, const std::filesystem::path& path) {
  // The frame timer stays off through the read and the message dialogs. Each outcome must reach
  // the call at the end that turns it on again, so an early return in between would leave it off.
  shell.timers.SetFrameTimer(false);
  // Read into a local board, so a file that cannot be opened or is refused leaves the current
  // level as it was.
  Board board;
  const LevelReadResult result = ReadLevelFile(path, board, ViewForm::Game);
  switch (result.status) {
    case LevelReadStatus::Loaded:
      // Reset before the new board goes in, so that no shot or focus carries over from the old
      // one.
      rules::ForgetShot(game.play);
      game.focus = FocusState{};
      game.play.board = std::move(board);
      // Played as it loads, but it may never be won: say so.
      if (!result.warning.empty()) {
        shell.dialogs.Message(MessageKind::Warning, ShownPath(shell, path) + ": " + result.warning);
      }
      // Takes the board from the game because the local one has been moved from.
      StartLevelPar(game, game.play.board);
      break;
    case LevelReadStatus::CannotOpen:
      shell.dialogs.Message(MessageKind::Error, std::string(kOpenFailedMessage) + "\nCannot open " +
                                                    ShownPath(shell, path) + ": " + OpenFailure(path));
      break;
    case LevelReadStatus::Refused:
      shell.dialogs.Message(MessageKind::Warning, std::string(kInvalidLevelMessage) + "\n" +
                                                      ShownPath(shell, path) +
                                                      " is not a level file: " + result.detail);
      break;
  }
  shell.timers.SetFrameTimer(true);
  return result;
}

// A level that loaded with a warning counts as loaded; NextLevel looks at the warning itself.
bool Loaded(const LevelReadResult& result) { return result.status == LevelReadStatus::Loaded; }

bool NextLevel(Game& game, Shell& shell) {
  // The entry after the current one; past the end, or from a position outside the catalogue
  // (a saved game may hold any), level 1.
  const std::int64_t next = std::int64_t{game.catalogueRow} * kColumns + game.catalogueCol + 1;
  // Row 1, column 0 leads to index kColumns + 1. The last entry wraps to 0, and so does the column
  // of -1 that PlaceLevelFile leaves for a file outside the catalogue.
  std::size_t index = 0;
  if (game.catalogueRow >= 0 && game.catalogueCol >= 0 && game.catalogueCol < kColumns &&
      next < static_cast<std::int64_t>(game.catalogue.levelCatalogue.size())) {
    index = static_cast<std::size_t>(next);
  }
  // Has to come before the lookup below, since even index 0 is out of range in an empty list.
  if (game.catalogue.levelCatalogue.empty()) {
    SayThereAreNoLevels(shell);
    return false;
  }
  const LevelReadResult loaded = LoadLevelFile(game, shell, game.catalogue.levelCatalogue[index]);
  if (!Loaded(loaded)) return false;
  EnterLevel(game, shell);
  // The pick moves only after a successful load, so a failed one can be tried again from the same
  // place. It comes before Autosave, so that the game handed over already names the new level.
  PickLevel(game, index);
  // A level cut short may never be won: the last good autosave is worth more.
  if (loaded.warning.empty()) Autosave(game, shell);
  return true;
}

void PlaceLevelFile(Game& game, const std::filesystem::path& file) {
  game.levelFile = file;
  game.levelNumber = 0;
  game.catalogueRow = 0;
  game.catalogueCol = -1;  // the next level after it is level 1
  const std::vector<std::filesystem::path>& levels = game.catalogue.levelCatalogue;
  std::error_code error;
  for (std::size_t index = 0; index < levels.size(); ++index) {
    // Compares the files themselves, so a path spelled differently still matches. An entry that
    // cannot be compared gives false and the search goes on. On a match PickLevel also puts the
    // catalogue's own spelling into levelFile.
    if (std::filesystem::equivalent(levels[index], file, error)) {
      PickLevel(game, index);
      break;
    }
  }
}

void PlayGivenLevel(Game& game, Shell& shell, const std::filesystem::path& path) {
  // Made absolute because it is kept in levelFile for later restarts, where a relative path would
  // depend on the working directory of that moment.
  const std::filesystem::path file = std::filesystem::absolute(path);
  if (!Loaded(LoadLevelFile(game, shell, file))) return;
  EnterLevel(game, shell);
  // Follows the load, so a file that fails leaves the previous pick in place.
  PlaceLevelFile(game, file);
  ApplyMusicRule(game, shell);
}

bool RestartLevel(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  if (game.levelFile.empty()) {
    shell.dialogs.Message(MessageKind::Error,
                          std::string(kOpenFailedMessage) + "\nLevel " +
                              std::to_string(game.levelNumber) + " is not in " +
                              ShownPath(shell, LevelDirectory(shell)));
    return false;
  }
  // Reads the file again instead of undoing moves, and does not go through ResumeLevel, so the
  // board is the one in the file. If the read fails, the level under way stays.
  if (!Loaded(LoadLevelFile(game, shell, game.levelFile))) return false;
  EnterLevel(game, shell);
  return true;
}

}  // namespace orb::shell
