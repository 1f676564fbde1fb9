#include "game/shell/catalogue.h"

#include <algorithm>
#include <cctype>

#include "board/levelfile.h"
#include "game/shell/hud.h"
#include "game/shell/slots.h"
#include "platform/files/files.h"

namespace orb::shell {
namespace {

constexpr int kCatalogueSize = 10;  // rows and columns
constexpr int kRowsPerPage = 5;
constexpr int kTileLeft = 35;
constexpr int kTileTop = 28;
constexpr int kTilePitch = 72;
constexpr int kTileSpan = 72;  // right - left: neighbouring tiles share their border line
constexpr int kLabelX = 16;
constexpr int kSecondDigitX = 33;
constexpr int kLabelY = 20;

constexpr Area kTileField{32, 758, 25, 392};
constexpr Area kBackButton{102, 291, 529, 570};
constexpr Area kPageTwoButton{447, 489, 449, 490};
constexpr Area kPageOneButton{307, 348, 449, 490};
constexpr Area kStartButton{504, 692, 530, 572};

// The select screen's hot buttons, in the order the pointer tests them.
struct HotArea {
  HotButton id;
  Area area;
};
constexpr HotArea kHotAreas[] = {
    {HotButton::SelectBack, kBackButton},
    {HotButton::SelectStart, kStartButton},
    {HotButton::SelectPageOne, kPageOneButton},
    {HotButton::SelectPageTwo, kPageTwoButton}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string_view DigitRun(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(start, end - start);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

bool EndsWithLvz(std::string_view name) {
  constexpr std::string_view kExtension = ".lvz";
  if (name.size() < kExtension.size()) return false;
  return std::ranges::equal(name.substr(name.size() - kExtension.size()), kExtension,
                            [](char a, char b) { return Lower(a) == b; });
}

Area TileArea(const tsellevel& entry) { return {entry.left, entry.right, entry.top, entry.bottom}; }

std::filesystem::path LevelPath(const Shell& shell, std::string_view directory,
                                const std::string& fileName) {
  return files::ResolveUnder(shell.programDirectory, std::string(directory) + fileName);
}

template <typename Visit>
void ForEachShownLevel(Game& game, Visit visit) {
  const CatalogueState& catalogue = game.catalogue;
  for (int row = catalogue.firstShownRow; row <= catalogue.lastShownRow; ++row) {
    for (int col = 0; col < kCatalogueSize; ++col) {
      const tsellevel& entry = catalogue.levelCatalogue[row][col];
      if (!entry.fileName.empty()) visit(row, col, entry);
    }
  }
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view runA = DigitRun(a, i);
      const std::string_view runB = DigitRun(b, j);
      const std::string_view numberA = WithoutLeadingZeros(runA);
      const std::string_view numberB = WithoutLeadingZeros(runB);
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i += runA.size();
      j += runB.size();
      continue;
    }
    const auto charA = static_cast<unsigned char>(Lower(a[i]));
    const auto charB = static_cast<unsigned char>(Lower(b[j]));
    if (charA != charB) return charA < charB;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;  // equal but for case or leading zeros: still one fixed order
}

std::vector<std::string> ListLevelFiles(const std::filesystem::path& programDirectory) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path directory = files::ResolveUnder(programDirectory, "level\\");
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EndsWithLvz(name)) names.push_back(std::move(name));
  }
  std::ranges::sort(names, NaturalLess);
  return names;
}

void FillLevelCatalogue(Game& game, Shell& shell) {
  auto& levels = game.catalogue.levelCatalogue;
  for (int row = 0; row < kCatalogueSize; ++row) {
    for (int col = 0; col < kCatalogueSize; ++col) {
      tsellevel& entry = levels[row][col];
      const int shownRow = row % kRowsPerPage;
      entry.left = kTileLeft + kTilePitch * col;
      entry.top = kTileTop + kTilePitch * shownRow;
      entry.right = entry.left + kTileSpan;
      entry.bottom = entry.top + kTileSpan;
    }
  }
  const std::vector<std::string> names = ListLevelFiles(shell.programDirectory);
  const std::size_t count = std::min<std::size_t>(names.size(), kCatalogueSize * kCatalogueSize);
  for (std::size_t i = 0; i < count; ++i) {
    levels[i / kCatalogueSize][i % kCatalogueSize].fileName = names[i];
  }
  if (game.levelFile.empty()) game.levelFile = levels[0][0].fileName;
}

void ShowFirstPage(Game& game) {
  game.catalogue.cataloguePage = 1;
  game.catalogue.firstShownRow = 0;
  game.catalogue.lastShownRow = 4;
}

void ShowSecondPage(Game& game) {
  game.catalogue.cataloguePage = 2;
  game.catalogue.firstShownRow = 5;
  game.catalogue.lastShownRow = 9;
}

void DrawLevelSelect(Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  const MainItems& items = shell.assets.main;
  display.Fill(0);
  display.Draw(ListId::Main, items.sellev, 0, 0, 0);
  display.Draw(ListId::Main, items.num2, game.catalogue.cataloguePage, 413, 456);
  ForEachShownLevel(game, [&](int row, int col, const tsellevel& entry) {
    // The label is the first two digits of the level number: level 100 reads "10".
    const std::string label = std::to_string(row * kCatalogueSize + col + 1).substr(0, 2);
    const int x = entry.left + kLabelX;
    const int y = entry.top + kLabelY;
    display.Draw(ListId::Main, items.num2, label[0] - '0', x, y);
    if (label.size() > 1) {
      display.Draw(ListId::Main, items.num2, label[1] - '0', entry.left + kSecondDigitX, y);
    }
  });
}

void DrawLevelHighlights(Game& game, Shell& shell, int x, int y) {
  const CatalogueState& catalogue = game.catalogue;
  const int hotsel = shell.assets.main.hotsel;
  ForEachShownLevel(game, [&](int, int, const tsellevel& entry) {
    const Area tile = TileArea(entry);
    if (tile.Contains(catalogue.pickedX, catalogue.pickedY)) {
      shell.display.Draw(ListId::Main, hotsel, 0, entry.left, entry.top);
    }
    if (tile.Contains(x, y)) shell.display.Draw(ListId::Main, hotsel, 0, entry.left, entry.top);
  });
}

void ClickLevelSelect(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  if (PointerIn(game, kTileField)) {
    CatalogueState& catalogue = game.catalogue;
    for (int row = catalogue.firstShownRow; row <= catalogue.lastShownRow; ++row) {
      for (int col = 0; col < kCatalogueSize; ++col) {
        const tsellevel& entry = catalogue.levelCatalogue[row][col];
        if (entry.fileName.empty() || !PointerIn(game, TileArea(entry))) continue;
        game.levelNumber = row * kCatalogueSize + col + 1;
        game.levelFile = entry.fileName;
        catalogue.pickedX = game.mouseX;
        catalogue.pickedY = game.mouseY;
        game.catalogueRow = row;
        game.catalogueCol = col;
        break;  // the first tile of the row; a later row may still pick
      }
    }
  }
  if (PointerIn(game, kBackButton)) {
    game.play.cursorKind = rules::Cursor::Plain;
    game.hotButton = HotButton::None;
    game.screenState = Screen::MainMenu;
  }
  if (PointerIn(game, kPageTwoButton)) ShowSecondPage(game);
  if (PointerIn(game, kPageOneButton)) ShowFirstPage(game);
  if (PointerIn(game, kStartButton)) {
    shell.sound.Play("downbtn");
    if (!game.levelFile.empty()) {
      LoadLevelFile(game, shell, LevelPath(shell, "Level/", game.levelFile));
      game.hotButton = HotButton::None;
      game.screenState = Screen::Playing;
      ResetPlayClock(game, shell);
      game.clockShown = true;
    }
  }
}

void HoverLevelSelect(Game& game) {
  game.play.cursorKind = rules::Cursor::Plain;
  game.hotButton = HotButton::None;
  for (const HotArea& hot : kHotAreas) {
    if (PointerIn(game, hot.area)) {
      game.hotButton = hot.id;
      break;
    }
  }
}

void LoadLevelFile(Game& game, Shell& shell, const std::filesystem::path& path) {
  shell.timers.SetFrameTimer(false);
  Board board;
  const LevelReadResult result = ReadLevelFile(path, board, ViewForm::Game);
  switch (result.status) {
    case LevelReadStatus::Loaded:
      rules::ForgetShot(game.play);
      game.play.board = std::move(board);
      break;
    case LevelReadStatus::CannotOpen:
      shell.dialogs.Message(MessageKind::Error, kOpenFailedMessage);
      break;
    case LevelReadStatus::Refused:
      shell.dialogs.Message(MessageKind::Warning, kInvalidLevelMessage);
      break;
  }
  shell.timers.SetFrameTimer(true);
}

void NextLevel(Game& game, Shell& shell) {
  // Wide enough for any position a save file may restore.
  std::int64_t row = game.catalogueRow;
  std::int64_t col = std::int64_t{game.catalogueCol} + 1;
  if (col >= kCatalogueSize) {
    ++row;
    col = 0;
  }
  // A position outside the catalogue wraps to level 1, like the end of the catalogue.
  const bool inCatalogue = row >= 0 && row < kCatalogueSize && col >= 0;
  if (!inCatalogue || game.catalogue.levelCatalogue[row][col].fileName.empty()) {
    row = 0;
    col = 0;
  }
  game.catalogueRow = static_cast<std::int32_t>(row);
  game.catalogueCol = static_cast<std::int32_t>(col);
  const std::string fileName = game.catalogue.levelCatalogue[row][col].fileName;
  LoadLevelFile(game, shell, LevelPath(shell, "level\\", fileName));
  game.levelFile = fileName;
  game.levelNumber = game.catalogueRow * kCatalogueSize + game.catalogueCol + 1;
  Autosave(game, shell);
}

void RestartLevel(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  LoadLevelFile(game, shell, LevelPath(shell, "Level/", game.levelFile));
  game.hotButton = HotButton::None;
  game.screenState = Screen::Playing;
  ResetPlayClock(game, shell);
  game.clockShown = true;
  game.slotPanelOpen = false;
  game.menuOpen = false;
  game.play.steps = 0;
}

}  // namespace orb::shell
