// Start-up: the asset files, the names the game relies on, and the form's creation.
#include "game/shell/startup.h"

#include <array>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "game/shell/catalogue.h"
#include "game/shell/options.h"
#include "game/shell/parfinder.h"
#include "game/shell/progress.h"
#include "game/shell/resume.h"
#include "platform/files/files.h"

namespace orb::shell {

namespace {

// Path under the program directory. LoadAssets resolves it there, and ResolveAssetNames quotes
// this same text when a wave is missing.
constexpr std::string_view kWaveFile = "dxw/main.dxw";

// Main-list items the painters draw by index.
constexpr std::array kMainIndices = {0, 1, 2, 3, 4, 5, 7, 8, 32, 33, 34, 35};
// These are only checked for presence: unlike the picture items below, no index is stored for
// them.
constexpr std::array<std::string_view, 5> kWaveNames = {"main", "downbtn", "movebtn",
                                                        "goobject", "win"};

// Pairs an item's name with a pointer to the field that takes its index, so that one loop can fill
// differently named fields.
struct NamedItem {
  std::string_view name;
  int MainItems::*index;
};
// Each of these must exist, or ResolveAssetNames reports it and LoadAssets fails. Keep the array
// size equal to the number of entries: a size too large would add entries with an empty name and a
// null member pointer, which the loop would then write through.
constexpr std::array<NamedItem, 25> kNamedItems = {{
    {"exit", &MainItems::exit},
    {"about", &MainItems::about},
    {"hotbutton", &MainItems::hotbutton},
    {"hotbtn2", &MainItems::hotbtn2},
    {"cursor", &MainItems::cursor},
    {"cursorhand", &MainItems::cursorhand},
    {"cursorgo", &MainItems::cursorgo},
    {"lpad", &MainItems::lpad},
    {"tpad", &MainItems::tpad},
    {"steps", &MainItems::steps},
    {"menu", &MainItems::menu},
    {"num2", &MainItems::num2},
    {"timer", &MainItems::timer},
    {"win", &MainItems::win},
    {"submenu", &MainItems::submenu},
    {"loadsave", &MainItems::loadsave},
    {"loadnosave", &MainItems::loadnosave},
    {"hotloadsave", &MainItems::hotloadsave},
    {"option", &MainItems::option},
    {"op-autosave-hot", &MainItems::opAutosaveHot},
    {"op-backgroundmusic", &MainItems::opBackgroundMusic},
    {"op-soundeffect", &MainItems::opSoundEffect},
    {"op-radio", &MainItems::opRadio},
    {"sellev", &MainItems::sellev},
    {"hotsel", &MainItems::hotsel},
}};

// The hint's ring, the solved mark, the pointed tile, the marble dots, the in-progress mark,
// the ring of the selection by keys, the par pad and the closing panel; a collection without
// them still plays.
constexpr std::array<NamedItem, 8> kOptionalItems = {{
    {"hint", &MainItems::hint},
    {"solved", &MainItems::solved},
    {"pointsel", &MainItems::pointsel},
    {"balldots", &MainItems::balldots},
    {"inprogress", &MainItems::inProgress},
    {"focus", &MainItems::focus},
    {"parpad", &MainItems::parPad},
    {"ending", &MainItems::ending},
}};

// Adds nothing for an empty list, so the message stays empty when nothing is missing, and callers
// take an empty message as success. Otherwise it adds one line: the names "34" and "35" give the
// text of `what` followed by " 34, 35".
void AppendList(std::string& message, std::string_view what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (!message.empty()) message += "\n";
  message += what;
  for (std::size_t i = 0; i < names.size(); ++i) message += (i == 0 ? " " : ", ") + names[i];
}

}  // namespace

std::string ResolveAssetNames(Assets& assets) {
  const assets::ImageList& main = assets.List(ListId::Main);
  std::vector<std::string> missingIndices;
  for (int index : kMainIndices) {
    // Only the length of the list is checked: with 34 items the last index is 33, so 34 and 35 are
    // reported.
    if (index >= static_cast<int>(main.items.size())) missingIndices.push_back(std::to_string(index));
  }
  std::vector<std::string> missingNames;
  for (const NamedItem& named : kNamedItems) {
    // The index is stored even when the name is missing; a negative one means not found.
    assets.main.*named.index = main.IndexOf(named.name);
    if (assets.main.*named.index < 0) missingNames.push_back("\"" + std::string(named.name) + "\"");
  }
  // Missing optional items are not reported. Their field keeps the negative index, so code that
  // draws one has to test for that first.
  for (const NamedItem& named : kOptionalItems) assets.main.*named.index = main.IndexOf(named.name);
  std::vector<std::string> missingWaves;
  for (std::string_view wave : kWaveNames) {
    if (assets.waves.IndexOf(wave) < 0) missingWaves.push_back("\"" + std::string(wave) + "\"");
  }
  std::string message;
  const std::string mainFile = std::string("dxg/").append(ListFile(ListId::Main));
  AppendList(message, mainFile + " lacks the items with index", missingIndices);
  AppendList(message, mainFile + " lacks the items named", missingNames);
  AppendList(message, std::string(kWaveFile) + " lacks the waves named", missingWaves);
  return message;
}

// Errors are collected rather than returned at the first one, so a single run names every
// unreadable file. Any error at all fails the whole load.
ReadResult<Assets> LoadAssets(const std::filesystem::path& programDirectory) {
  // The picture collections decode side by side while this thread reads the waves.
  std::vector<std::filesystem::path> listPaths;
  for (std::string_view file : kListFiles) {
    listPaths.push_back(files::ResolveUnder(programDirectory, std::string("dxg/").append(file)));
  }
  // The results are matched to lists by position, so listPaths must keep the order of kListFiles,
  // which is also the order of the list numbers below.
  auto pictures = assets::StartReadingImageLists(listPaths);
  Assets assets;
  std::string message;
  auto note = [&message](const std::string& error) {
    if (!message.empty()) message += "\n";
    message += error;
  };
  assets.waveFile = files::ResolveUnder(programDirectory, kWaveFile);
  auto waves = assets::ReadWaveList(assets.waveFile);
  for (int list = 0; list < kListCount; ++list) {
    // Waits until this collection has been read. A failed one is noted and the loop goes on to the
    // others.
    auto read = pictures[static_cast<std::size_t>(list)].get();
    if (read) {
      assets.lists[list] = std::move(*read.value);
    } else {
      note(read.error);
    }
  }
  if (waves) {
    assets.waves = std::move(*waves.value);
  } else {
    note(waves.error);
  }
  // Names are looked up only when every file was read; otherwise an unread collection would also
  // be reported as lacking all its items.
  if (message.empty()) message = ResolveAssetNames(assets);
  if (!message.empty()) return ReadResult<Assets>::Failed(message);
  // Needs the ball list in its place, so it comes after the loop and before the assets are moved
  // into the result.
  assets.ballCoverage = CoverageOf(assets.List(ListId::Ball));
  return {std::move(assets), {}};
}

void OnStart(Game& game, Shell& shell) {
  // The display exists by now: its initialisation turns the frame timer on.
  shell.timers.SetFrameTimer(true);
  // The size is set before ResetBoard is called, as the level generator does for its boards too.
  game.play.board.boardWidth = 15;
  game.play.board.boardHeight = 15;
  ResetBoard(game.play.board, ViewForm::Game);
  game.play.cursorKind = rules::Cursor::Plain;
  game.screenState = Screen::Intro;
  LoadOptions(game, shell);
  // A saved game's catalogue position means the same level in every run.
  FillLevelCatalogue(game, shell);
  ReadProgress(game, shell);
  ReadParTable(game, shell);
  ReadResume(game, shell);
  // Comes last, once the options, catalogue, progress, par table and resume data have all been
  // read.
  PickStartingLevel(game);
}

void OnDisplayClosing(Game& game, Shell& shell) {
  // The unfinished level is kept first, while both timers are still on.
  KeepUnfinishedLevel(game, shell);
  shell.timers.SetFrameTimer(false);
  shell.timers.SetPlayClock(false);
}

}  // namespace orb::shell
