// Random play: the game driven through the fakes by random pointer moves, clicks and keys for
// many frames, most of them aimed at what the screen shows (buttons, balls, marks, tiles, slots,
// options), with the game's invariants checked after every event and every frame.
//
// CTest runs a few seeds for a few seconds. Long runs:
//   random_play_tests --seed=N --frames=N     (either may be left out; --seed may repeat)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "board/levelfile.h"
#include "board/savefile.h"
#include "game/shell/catalogue.h"
#include "game/shell/frame.h"
#include "game/shell/hud.h"
#include "game/shell/options.h"
#include "game/shell/progress.h"
#include "game/shell/screens.h"
#include "game/shell/startup.h"
#include "tests/rules/play_fixture.h"
#include "tests/shell/fakes.h"

namespace orb::shell::testing {
namespace {

struct RunLength {
  std::vector<std::uint32_t> seeds{1, 2, 3};
  long frames = 3000;
};
RunLength runLength;

// What a run has met, so that a run that never reaches a part of the game shows it.
struct Met {
  long captures = 0, wins = 0, boardsLoaded = 0, slotsLoaded = 0, slotsWritten = 0, optionsWritten = 0,
       progressWritten = 0, runs = 0, warnings = 0;
  Met& operator+=(const Met& other) {
    for (auto field : kFields) this->*field.member += other.*field.member;
    return *this;
  }
  struct Field {
    const char* name;
    long Met::*member;
  };
  static constexpr Field kFields[] = {
      {"captures", &Met::captures},         {"wins", &Met::wins},
      {"boards loaded", &Met::boardsLoaded}, {"slots loaded", &Met::slotsLoaded},
      {"slots written", &Met::slotsWritten}, {"option.ini written", &Met::optionsWritten},
      {"progress written", &Met::progressWritten}, {"runs", &Met::runs},
      {"warnings", &Met::warnings}};
};

constexpr int kFramesPerSecond = 60;
constexpr int kSlotCount = 5;

// Balls at rest, the travelling ball, and filled targets: only a capture turns a ball into a
// filled target, so between loads their sum never changes.
int FilledTargets(const Board& board) {
  return static_cast<int>(std::ranges::count_if(board.cells, [](const tcell& cell) {
    return cell.KindIs(kind::kObjectBall) && cell.image == rules::kCapturedObjectImage;
  }));
}

int BallsAndFilledTargets(const rules::PlayState& play) {
  const auto balls = std::ranges::count_if(play.board.cells, [](const tcell& cell) { return cell.KindIs(kind::kBall); });
  return static_cast<int>(balls) + FilledTargets(play.board) + (play.ballMoving ? 1 : 0);
}

bool SameCells(const Board& a, const Board& b) {
  return a.boardWidth == b.boardWidth && a.boardHeight == b.boardHeight &&
         a.cells.size() == b.cells.size() &&
         std::memcmp(a.cells.data(), b.cells.data(), a.cells.size() * sizeof(tcell)) == 0;
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ReadResult<SaveGame> DecodeSaveFile(const std::string& bytes) {
  return DecodeSave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// A level of 3 to 16 rows and columns (the larger ones scroll) with one to three balls of
// different colours, each with a target of its colour, and some land and other pieces, all at
// random cells.
Board RandomLevel(std::mt19937& random) {
  std::uniform_int_distribution<int> side(3, 16);
  Board board = rules::testing::EmptyBoard(side(random), side(random));
  std::vector<std::size_t> free(board.cells.size());
  for (std::size_t i = 0; i < free.size(); ++i) free[i] = i;
  std::ranges::shuffle(free, random);
  auto place = [&](const std::string& token) {
    if (free.empty()) return;
    const std::size_t at = free.back();
    free.pop_back();
    rules::testing::Place(board, static_cast<int>(at) / board.boardHeight,
                          static_cast<int>(at) % board.boardHeight, token);
  };
  const int balls = std::uniform_int_distribution<int>(1, 3)(random);
  for (int colour = 0; colour < balls; ++colour) {
    place("B" + std::to_string(colour));
    place("T" + std::to_string(colour));
  }
  const int pieces = std::uniform_int_distribution<int>(0, static_cast<int>(free.size()) / 4)(random);
  for (int i = 0; i < pieces; ++i) place(i % 3 == 0 ? "O0" : "L0");
  return board;
}

// The level folder: two levels won by one shot each, random levels, a level cut short inside
// its records and a file that is no level at all.
void WriteLevels(const std::filesystem::path& folder, std::mt19937& random) {
  int number = 0;
  auto next = [&] { return folder / (std::to_string(++number) + ".lvz"); };
  ASSERT_TRUE(WriteLevelFile(next(), orb::testing::BoardOf(
      "B0 .  T0\n"
      ".  .  .\n"
      ".  .  .\n")).ok);
  ASSERT_TRUE(WriteLevelFile(next(), orb::testing::BoardOf(
      "L0 B1 .  .\n"
      ".  .  .  .\n"
      ".  T1 .  .\n"
      "B2 L0 .  T2\n")).ok);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(WriteLevelFile(next(), RandomLevel(random)).ok);
  std::vector<std::uint8_t> cut = EncodeLevel(RandomLevel(random));
  cut.resize(cut.size() - kCellRecordSize * 2 - 7);
  std::ofstream(next(), std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  std::ofstream(next(), std::ios::binary) << "not a level";
}

// One game played at random on a program directory holding those levels and a damaged slot 5.
class RandomPlayer : public ShellFixture {
 public:
  explicit RandomPlayer(std::uint32_t seed) : random_(seed) {
    WriteLevels(directory.path() / "level", random_);
    std::ofstream(SlotPath(kSlotCount)) << "no saved game";  // until a save replaces it
    Changed(SlotPath(kSlotCount));  // there before the game: not one it wrote
    NewRun();
  }

  // One frame as the program's loop runs it: a few events, the play clock's second when due,
  // the frame itself; the invariants after each.
  void Frame() {
    const int events = std::discrete_distribution<int>({6, 3, 1})(random_);
    for (int i = 0; i < events && !::testing::Test::HasFatalFailure(); ++i) {
      Event();
      CheckAfterEvent();
    }
    if (timers.playClock && ++clockFrames_ % kFramesPerSecond == 0) OnClockTick(game);
    display.calls.clear();
    OnFrame(game, shell);
    CheckAfterFrame();
  }

  const Met& met() const { return met_; }

 private:
  // A run of the program begins: fresh state, start-up reads the files the last run wrote.
  void NewRun() {
    window.closed = false;
    game = Game();
    OnStart(game, shell);
    ++met_.runs;
    expectedBalls_ = BallsAndFilledTargets(game.play);
    CheckWrittenFiles();
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  ScreenPoint PointIn(const Area& area) {
    return {std::clamp(Uniform(area.left, area.right), 0, 799), std::clamp(Uniform(area.top, area.bottom), 0, 599)};
  }

  // A small area around the middle of a cell's diamond as the view shows it.
  Area CellArea(int row, int col) const {
    const Board& board = game.play.board;
    const tpoint top = board.Shape(row, col).top;
    const tpoint middle = ViewPosition(top.x, top.y + kHalfCellHeight, board.scrollX, board.scrollY);
    return {middle.x - 12, middle.x + 12, middle.y - 6, middle.y + 6};
  }

  // What a player would point at on the screen as it is; several copies weigh a target more.
  std::vector<Area> Targets() const {
    std::vector<Area> targets;
    auto add = [&targets](const Area& area, int copies = 1) { targets.insert(targets.end(), copies, area); };
    auto addSlotPanel = [&] {
      for (int band = 0; band < kSlotCount; ++band) add(layout::SlotBand(band));
      add(layout::kSlotLoad, 2);
      add(layout::kSlotSave, 2);
      add(layout::kSlotBack);
    };
    switch (game.screenState) {
      case Screen::Intro: add({0, 799, 0, 599}); break;
      case Screen::MainMenu:
        for (int top : layout::kMainEntryTops) {
          // Exit ends the run: pointed at less often than the rest.
          add({layout::kMainEntryLeft, layout::kMainEntryRight, top, top + layout::kMainEntryHeight},
              top == layout::kMainEntryTops.back() ? 1 : 4);
        }
        break;
      case Screen::Info: add(layout::kInfoBack); break;
      case Screen::About: add(layout::kAboutBack); break;
      case Screen::LevelSelect:
        add(layout::kSelectTileField, 4);
        add(layout::kSelectStart, 3);
        for (const Area& area : {layout::kSelectBack, layout::kSelectPreviousPage, layout::kSelectNextPage}) add(area);
        break;
      case Screen::Load: addSlotPanel(); break;
      case Screen::Ending: add(layout::kEndingSelect); break;
      case Screen::Options:
        for (const Area& area : layout::kOptionToggles) add(area);
        for (const Area& area : layout::kScrollSpeedRadios) add(area);
        for (const Area& area : layout::kBallSpeedRadios) add(area);
        add(layout::kOptionConfirm, 2);
        add(layout::kOptionLeave);
        break;
      case Screen::Playing:
        if (game.play.levelWon) {
          add(layout::kWinMainMenu);
          add(layout::kWinNextLevel, 3);
        } else if (game.slotPanelOpen) {
          addSlotPanel();
        } else if (game.menuOpen) {
          for (const Area& area : layout::kGameMenuEntries) add(area);
        } else {
          add(layout::kHudMenuButton);
          // The edge columns and rows scroll a large board.
          for (const Area& edge : {Area{0, 0, 0, 599}, Area{799, 799, 0, 599}, Area{0, 799, 0, 0},
                                   Area{0, 799, 599, 599}}) {
            add(edge, 2);
          }
          const Board& board = game.play.board;
          for (int row = 0; row < board.boardWidth; ++row) {
            for (int col = 0; col < board.boardHeight; ++col) {
              const tcell& cell = board.Cell(row, col);
              const bool ball = cell.KindIs(kind::kBall);
              const bool mark = rules::MarkOf(cell) != rules::Mark::None;
              add(CellArea(row, col), ball || mark ? 12 : 1);
            }
          }
        }
        break;
    }
    return targets;
  }

  ScreenPoint AimedPoint() {
    if (Chance(0.15)) return {Uniform(0, 799), Uniform(0, 599)};
    const std::vector<Area> targets = Targets();
    return PointIn(targets[static_cast<std::size_t>(Uniform(0, static_cast<int>(targets.size()) - 1))]);
  }

  struct Key {
    int code;
    bool control;
  };

  void Event() {
    screenBefore_ = game.screenState;
    menuBefore_ = game.menuOpen;
    const int kind = std::discrete_distribution<int>({5, 4, 2})(random_);
    if (kind == 2) {
      static constexpr Key kKeys[] = {
          {kKeyEscape, false}, {kKeyBackspace, false}, {'U', false}, {'Z', true}, {'Z', false},
          {'R', false},        {'H', false},           {kKeyEnter, false}, {kKeyLeft, false},
          {kKeyUp, false},     {kKeyRight, false},     {kKeyDown, false},  {'Q', false},
          {kKeyTab, false},    {kKeySpace, false},     {'Y', false},       {'V', false},
          {kKeyPageDown, false}};
      const Key key = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
      lastEvent_ = "key " + std::to_string(key.code) + (key.control ? " with Ctrl" : "");
      OnKey(game, shell, key.code, key.control);
      return;
    }
    const ScreenPoint at = AimedPoint();
    display.pointer = at;
    lastEvent_ = std::string(kind == 0 ? "move" : "click") + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
    if (kind == 0) {
      OnPointerMove(game, shell, at);
    } else {
      OnClick(game, shell, at);
    }
  }

  void CheckAfterEvent() {
    const bool slotLoadClicked = lastEvent_.starts_with("click") &&
                                 (game.screenState == Screen::Playing || game.screenState == Screen::Load) &&
                                 PointerIn(game, layout::kSlotLoad);
    if (slotLoadClicked && wasOnSlotPanel_ && dialogs.messages.empty()) ++met_.slotsLoaded;
    // A failure says so in a warning and leaves the player where they were; a level cut short
    // is the one warning that still loads.
    for (const auto& [kind, text] : dialogs.messages) {
      ++met_.warnings;
      EXPECT_EQ(kind, MessageKind::Warning) << text;
      const bool loads = text.find("cut short") != std::string::npos;
      EXPECT_TRUE(loads || (game.screenState == screenBefore_ && game.menuOpen == menuBefore_))
          << "after \"" << text << "\" the screen went from " << Number(screenBefore_) << " to "
          << Number(game.screenState);
    }
    dialogs.messages.clear();
    if (window.closed) {
      NewRun();
      return;
    }
    EXPECT_TRUE(timers.frameTimer) << "frames stopped after an event";
    CheckState();
    wasOnSlotPanel_ = game.screenState == Screen::Load || (game.screenState == Screen::Playing && game.slotPanelOpen);
  }

  void CheckAfterFrame() {
    CheckState();
    CheckDrawing();
    met_.wins += game.play.levelWon && !won_;
    won_ = game.play.levelWon;
    wasOnSlotPanel_ = game.screenState == Screen::Load || (game.screenState == Screen::Playing && game.slotPanelOpen);
    const bool clockMayRun = game.screenState == Screen::Playing && !game.menuOpen &&
                             !game.slotPanelOpen && !game.play.levelWon;
    EXPECT_TRUE(!timers.playClock || clockMayRun) << "the play clock runs on screen "
                                                  << Number(game.screenState);
  }

  void CheckState() {
    SCOPED_TRACE(::testing::Message() << "screen " << Number(game.screenState) << ", menu " << game.menuOpen
                                      << ", slot panel " << game.slotPanelOpen << ", last event " << lastEvent_);
    switch (game.screenState) {
      case Screen::MainMenu: case Screen::Info: case Screen::Playing: case Screen::LevelSelect:
      case Screen::Load: case Screen::Options: case Screen::About: case Screen::Intro: case Screen::Ending:
        break;
      default: ADD_FAILURE() << "unknown screen " << Number(game.screenState);
    }
    EXPECT_TRUE(game.screenState == Screen::Playing || (!game.menuOpen && !game.slotPanelOpen))
        << "a panel of the playing screen is open on screen " << Number(game.screenState);
    EXPECT_GE(Number(game.hotButton), 0);
    EXPECT_LE(Number(game.hotButton), 17);
    EXPECT_GE(game.play.steps, 0);
    EXPECT_GE(game.elapsedSeconds, 0);
    if (game.clockShown) {  // the clock shows the seconds counted
      EXPECT_EQ(game.clockMinutes, game.elapsedSeconds / 60);
      EXPECT_EQ(game.clockSeconds, game.elapsedSeconds % 60);
    }
    EXPECT_GE(game.levelNumber, 1);
    EXPECT_TRUE(game.slots.slot >= 0 && game.slots.slot < 5) << game.slots.slot;
    CheckBalls();
    CheckWrittenFiles();
  }

  // The sum changes only when a board is loaded: then the board is the level file's or a slot's.
  void CheckBalls() {
    met_.boardsLoaded += std::ranges::count(timers.frameTimerHistory, false);
    timers.frameTimerHistory.clear();
    const int filled = FilledTargets(game.play.board);
    met_.captures += filled > filledTargets_ && game.play.steps > 0;
    filledTargets_ = filled;
    const int balls = BallsAndFilledTargets(game.play);
    if (balls == expectedBalls_) return;
    EXPECT_TRUE(FreshlyLoaded(game.play.board))
        << "balls and filled targets went from " << expectedBalls_ << " to " << balls
        << " without a load (steps " << game.play.steps << ")";
    expectedBalls_ = balls;
  }

  bool FreshlyLoaded(const Board& board) const {
    Board level;
    if (!game.levelFile.empty() && Loaded(ReadLevelFile(game.levelFile, level, ViewForm::Game)) &&
        SameCells(board, level)) {
      return true;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const std::optional<std::string> bytes = ReadBytes(SlotPath(slot));
      if (!bytes) continue;
      const ReadResult<SaveGame> save = DecodeSaveFile(*bytes);
      if (save && SameCells(board, save->board)) return true;
    }
    return false;
  }

  // Digits of the HUD and the win panel show one of their patterns 0..9 (10 is the clock's
  // colon); every picture drawn is one the lists hold.
  void CheckDrawing() {
    for (const DrawCall& call : display.calls) {
      if (call.op != DrawCall::Op::Draw && call.op != DrawCall::Op::Stretch) continue;
      const auto& items = assets.List(call.list).items;
      EXPECT_TRUE(call.item >= 0 && call.item < static_cast<int>(items.size()))
          << "item " << call.item << " of list " << static_cast<int>(call.list);
      const bool digits = call.list == ListId::Main &&
                          (call.item == assets.main.num2 || call.item == assets.main.timer);
      if (digits) {
        EXPECT_TRUE(call.pattern >= 0 && call.pattern <= 10)
            << "digit pattern " << call.pattern << " (steps " << game.play.steps << ", level "
            << game.levelNumber << ", seconds " << game.elapsedSeconds << ")";
      }
    }
  }

  std::filesystem::path SlotPath(int slot) const {
    return directory.path() / "save" / (std::to_string(slot) + ".sav");
  }

  // Every file the game has written since the last look reads back as what the game holds.
  void CheckWrittenFiles() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (Changed(SlotPath(slot))) {
        ++met_.slotsWritten;
        CheckSlot(SlotPath(slot));
      }
    }
    const std::filesystem::path options = OptionFilePath(shell);
    if (Changed(options)) {
      ++met_.optionsWritten;
      Game reread;
      LoadOptions(reread, shell);
      EXPECT_EQ(reread.options.savedOptions, game.options.savedOptions) << "option.ini reads back otherwise";
    }
    const std::filesystem::path progress = ProgressFilePath(shell);
    if (Changed(progress)) {
      ++met_.progressWritten;
      const std::optional<std::string> text = ReadBytes(progress);
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(ParseProgress(*text), game.progress) << "progress reads back otherwise";
    }
  }

  void CheckSlot(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadBytes(path);
    ASSERT_TRUE(bytes.has_value()) << path;
    const ReadResult<SaveGame> save = DecodeSaveFile(*bytes);
    ASSERT_TRUE(save) << path << ": " << save.error;
    const SaveHeader& header = save->header;
    EXPECT_EQ(header.levelNumber, game.levelNumber);
    // A shot under way is saved as the position before it.
    EXPECT_EQ(header.steps, game.play.steps - (game.play.ballMoving ? 1 : 0));
    EXPECT_EQ(header.elapsedSeconds, game.elapsedSeconds);
    EXPECT_EQ(header.catalogueRow, game.catalogueRow);
    EXPECT_EQ(header.catalogueCol, game.catalogueCol);
    rules::PlayState saved;
    saved.board = save->board;
    EXPECT_EQ(BallsAndFilledTargets(saved), BallsAndFilledTargets(game.play))
        << path << " keeps another number of balls than the game it saved";
  }

  // Whether the file is another one than at the last look (written files are renamed into
  // place, so each write is a new file).
  bool Changed(const std::filesystem::path& path) {
    struct stat status {};
    std::string key;
    if (stat(path.c_str(), &status) == 0) {
      key = std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) + ":" +
            std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    }
    std::string& last = seen_[path.string()];
    if (key == last) return false;
    EXPECT_FALSE(key.empty()) << path << " was removed";
    last = key;
    return !key.empty();
  }

  std::mt19937 random_;
  int expectedBalls_ = 0;
  long clockFrames_ = 0;
  std::map<std::string, std::string> seen_;
  std::string lastEvent_;
  Met met_;
  int filledTargets_ = 0;
  bool won_ = false;
  bool wasOnSlotPanel_ = false;
  Screen screenBefore_ = Screen::Intro;
  bool menuBefore_ = false;
};

void Print(std::uint32_t seed, long frames, const Met& met) {
  std::printf("seed %u: %ld frames", seed, frames);
  for (const Met::Field& field : Met::kFields) std::printf(", %s %ld", field.name, met.*field.member);
  std::printf("\n");
}

TEST(RandomPlay, KeepsEveryInvariantOnEveryFrame) {
  Met all;
  for (const std::uint32_t seed : runLength.seeds) {
    if (::testing::Test::HasFailure()) break;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    RandomPlayer player(seed);
    long frame = 0;
    for (; frame < runLength.frames && !::testing::Test::HasFailure(); ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      player.Frame();
    }
    Print(seed, frame, player.met());
    all += player.met();
  }
  // The run as CTest starts it reaches every part of the game it is meant to shake.
  if (runLength.frames >= RunLength().frames) {
    for (const Met::Field& field : Met::kFields) EXPECT_GT(all.*field.member, 0) << "no " << field.name;
  }
}

}  // namespace
}  // namespace orb::shell::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  using orb::shell::testing::runLength;
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--seed=")) {
      if (!seedGiven) runLength.seeds.clear();
      seedGiven = true;
      runLength.seeds.push_back(static_cast<std::uint32_t>(std::stoul(std::string(argument.substr(7)))));
    } else if (argument.starts_with("--frames=")) {
      runLength.frames = std::stol(std::string(argument.substr(9)));
    } else {
      std::fprintf(stderr, "usage: %s [--seed=N]... [--frames=N]\n", argv[0]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
