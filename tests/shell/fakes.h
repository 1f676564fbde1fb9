// Test doubles for the game shell: a display that records every draw call, and sound,
// message boxes, timers and window that remember what was asked of them. ShellFixture wires
// them with a fresh Game, assets built in code and a temporary program directory.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/shell/shell.h"
#include "game/shell/startup.h"
#include "tests/support/images.h"
#include "tests/support/scratch_directory.h"

namespace orb::shell::testing {

// The number behind a named code, for tables of numbers and for messages.
template <typename Code>
  requires std::is_enum_v<Code>
constexpr auto Number(Code code) {
  return static_cast<std::underlying_type_t<Code>>(code);
}

struct DrawCall {
  enum class Op { Fill, Draw, Stretch, Text, Flip };
  Op op = Op::Draw;
  ListId list = ListId::Main;
  int item = 0;
  int pattern = 0;
  int x = 0;
  int y = 0;
  int right = 0;   // Stretch only
  int bottom = 0;  // Stretch only
  int alpha = 0;   // Stretch only
  std::string text;
  int points = 0;
  int width = 0;  // Text only
  std::uint32_t colour = 0;
  friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

inline DrawCall Fill(std::uint32_t colour = 0) {
  DrawCall call;
  call.op = DrawCall::Op::Fill;
  call.colour = colour;
  return call;
}
inline DrawCall Draw(ListId list, int item, int pattern, int x, int y) {
  DrawCall call;
  call.list = list;
  call.item = item;
  call.pattern = pattern;
  call.x = x;
  call.y = y;
  return call;
}
inline DrawCall DrawMain(int item, int x, int y, int pattern = 0) {
  return Draw(ListId::Main, item, pattern, x, y);
}
inline DrawCall Stretch(int item, int pattern, int left, int top, int right, int bottom, int alpha) {
  DrawCall call = Draw(ListId::Main, item, pattern, left, top);
  call.op = DrawCall::Op::Stretch;
  call.right = right;
  call.bottom = bottom;
  call.alpha = alpha;
  return call;
}
inline DrawCall Text(int x, int y, std::string text, int points, int width) {
  DrawCall call;
  call.op = DrawCall::Op::Text;
  call.x = x;
  call.y = y;
  call.text = std::move(text);
  call.points = points;
  call.width = width;
  return call;
}
inline DrawCall Flip() {
  DrawCall call;
  call.op = DrawCall::Op::Flip;
  return call;
}

inline void PrintTo(const DrawCall& call, std::ostream* os) {
  static constexpr const char* kOps[] = {"Fill", "Draw", "Stretch", "Text", "Flip"};
  static constexpr const char* kLists[] = {"main", "land", "ball", "anim", "objectball", "surface"};
  *os << kOps[static_cast<int>(call.op)];
  switch (call.op) {
    case DrawCall::Op::Fill:
      *os << "(" << call.colour << ")";
      break;
    case DrawCall::Op::Draw:
      *os << "(" << kLists[static_cast<int>(call.list)] << " #" << call.item << " p" << call.pattern
          << " at " << call.x << "," << call.y << ")";
      break;
    case DrawCall::Op::Stretch:
      *os << "(#" << call.item << " p" << call.pattern << " " << call.x << "," << call.y << ".."
          << call.right << "," << call.bottom << " alpha " << call.alpha << ")";
      break;
    case DrawCall::Op::Text:
      *os << "(\"" << call.text << "\" at " << call.x << "," << call.y << " " << call.points
          << "pt, " << call.width << " wide)";
      break;
    case DrawCall::Op::Flip:
      break;
  }
}

class RecordingDisplay : public Display {
 public:
  std::vector<DrawCall> calls;
  bool canDraw = true;
  ScreenPoint pointer;

  bool CanDraw() override { return canDraw; }
  void Fill(std::uint32_t colour) override { calls.push_back(testing::Fill(colour)); }
  void Draw(ListId list, int item, int pattern, int x, int y) override {
    calls.push_back(testing::Draw(list, item, pattern, x, y));
  }
  void DrawStretchedAlpha(ListId list, int item, int pattern, int left, int top, int right,
                          int bottom, int alpha) override {
    DrawCall call = testing::Stretch(item, pattern, left, top, right, bottom, alpha);
    call.list = list;
    calls.push_back(call);
  }
  void Text(int x, int y, std::string_view text, int points, int width) override {
    calls.push_back(testing::Text(x, y, std::string(text), points, width));
  }
  void Flip() override { calls.push_back(testing::Flip()); }
  ScreenPoint Pointer() override { return pointer; }

  // The draw calls of one list, in order.
  std::vector<DrawCall> DrawsOf(ListId list) const {
    std::vector<DrawCall> result;
    for (const DrawCall& call : calls) {
      if (call.op == DrawCall::Op::Draw && call.list == list) result.push_back(call);
    }
    return result;
  }
};

class FakeSound : public Sound {
 public:
  std::vector<std::string> events;  // "play <wave>" and "stop <wave>", in order
  void Play(std::string_view wave) override { events.push_back("play " + std::string(wave)); }
  void Stop(std::string_view wave) override { events.push_back("stop " + std::string(wave)); }
};

class FakeDialogs : public Dialogs {
 public:
  std::vector<std::pair<MessageKind, std::string>> messages;
  std::function<void()> whileShown;  // runs while the box is "up", e.g. to inspect timers
  void Message(MessageKind kind, std::string_view text) override {
    messages.emplace_back(kind, std::string(text));
    if (whileShown) whileShown();
  }
};

class FakeTimers : public Timers {
 public:
  bool frameTimer = false;
  bool playClock = false;
  std::vector<bool> frameTimerHistory;  // every SetFrameTimer call
  std::vector<bool> playClockHistory;   // every SetPlayClock call
  void SetFrameTimer(bool enabled) override {
    frameTimer = enabled;
    frameTimerHistory.push_back(enabled);
  }
  void SetPlayClock(bool enabled) override {
    playClock = enabled;
    playClockHistory.push_back(enabled);
  }
  bool PlayClockRunning() const override { return playClock; }
};

class FakeWindow : public Window {
 public:
  bool closed = false;
  void Close() override { closed = true; }
};

// Heights the test lists give their pictures, so placements can be checked.
constexpr int kTestMainHeight = 8;
constexpr int kTestMarkHeight = 42;
constexpr int kTestLandHeight = 60;
constexpr int kTestBallHeight = 50;
constexpr int kTestOtherHeight = 70;
constexpr int kTestObjectHeight = 55;
constexpr int kTestSurfaceHeight = 42;
constexpr int kTestListSize = 20;  // items in each of the board lists
constexpr std::uint32_t kTestColour = 0xFFFFFFFF;  // every test picture is opaque white

// The named main-list items in the order MakeTestAssets appends them after index 35.
inline const std::vector<std::string>& TestMainNames() {
  static const std::vector<std::string> names = {
      "exit", "about", "hotbutton", "hotbtn2", "cursor", "cursorhand", "cursorgo", "lpad",
      "tpad", "steps", "menu", "num2", "timer", "win", "submenu", "loadsave", "loadnosave",
      "hotloadsave", "option", "op-autosave-hot", "op-backgroundmusic", "op-soundeffect",
      "op-radio", "sellev", "hotsel", "hint", "solved", "pointsel", "balldots", "inprogress",
      "focus", "parpad", "ending"};
  return names;
}

// A complete set of lists: main items 0..35 (32..35 the shot marks), then every named item;
// twenty items in each board list; the five waves (without sound).
inline Assets MakeTestAssets() {
  Assets assets;
  auto& main = assets.lists[static_cast<int>(ListId::Main)].items;
  for (int index = 0; index < 36; ++index) {
    const bool mark = index >= 32;
    main.push_back(orb::testing::SolidItem("", 4, mark ? kTestMarkHeight : kTestMainHeight, 11, kTestColour));
  }
  for (const std::string& name : TestMainNames()) {
    main.push_back(orb::testing::SolidItem(name, 4, kTestMainHeight, 11, kTestColour));
  }
  auto fill = [&assets](ListId list, int height, int patterns) {
    auto& items = assets.lists[static_cast<int>(list)].items;
    for (int index = 0; index < kTestListSize; ++index) {
      items.push_back(orb::testing::SolidItem("", 4, height, patterns, kTestColour));
    }
  };
  fill(ListId::Land, kTestLandHeight, 1);
  fill(ListId::Ball, kTestBallHeight, 22);
  fill(ListId::Other, kTestOtherHeight, 11);
  fill(ListId::ObjectBall, kTestObjectHeight, 11);
  fill(ListId::Surface, kTestSurfaceHeight, 1);
  for (const char* wave : {"main", "downbtn", "movebtn", "goobject", "win"}) {
    assets::WaveItem item;
    item.name = wave;
    assets.waves.items.push_back(item);
  }
  ResolveAssetNames(assets);
  assets.ballCoverage = CoverageOf(assets.List(ListId::Ball));
  return assets;
}

// A scratch program directory with empty level/ and save/ folders, removed afterwards.
class TempProgramDirectory {
 public:
  TempProgramDirectory() {
    std::filesystem::create_directory(path() / "level");
    std::filesystem::create_directory(path() / "save");
  }
  const std::filesystem::path& path() const { return scratch_.path(); }

 private:
  orb::testing::ScratchDirectory scratch_;
};

inline std::tm TestLocalTime() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 17;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  return time;
}

// A fresh Game with the fakes and test assets. The board is reset to 15 x 15 and the screen is
// the intro, as after OnStart without an option.ini (call OnStart to run the real one).
struct ShellFixture {
  TempProgramDirectory directory;
  Game game;
  RecordingDisplay display;
  FakeSound sound;
  FakeDialogs dialogs;
  FakeTimers timers;
  FakeWindow window;
  Assets assets = MakeTestAssets();
  Shell shell{display, sound, dialogs, timers, window, assets, files::Places::Beside(directory.path()),
              TestLocalTime};

  ShellFixture() {
    game.play.board.boardWidth = 15;
    game.play.board.boardHeight = 15;
    ResetBoard(game.play.board, ViewForm::Game);
  }

  // Puts the pointer at (x, y) as a frame would have read it.
  void PointAt(int x, int y) {
    display.pointer = {x, y};
    game.mouseX = x;
    game.mouseY = y;
  }
  int Item(std::string_view name) const { return assets.List(ListId::Main).IndexOf(name); }
};

}  // namespace orb::shell::testing
