#include "game/shell/options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "game/shell/screens.h"
#include "platform/files/files.h"
#include "platform/files/places.h"
#include "platform/files/ini.h"

namespace orb::shell {
namespace {

constexpr const char* kOptionFile = "option.ini";
constexpr const char* kSection = "OPTION";
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
// Far more than the nine keys and any notes written by hand; a larger file is not read.
constexpr std::size_t kMaxOptionFileSize = 64 * 1024;

using OptionField = std::string toption::*;

struct Key {
  const char* name;
  OptionField field;
};
// The file's keys, in the order they are read and written.
constexpr std::array<Key, 9> kKeys = {{
    {"autosave", &toption::autosave},
    {"backgroundmusic", &toption::backgroundmusic},
    {"soundeffect", &toption::soundeffect},
    {"srs_slow", &toption::srs_slow},
    {"srs_normal", &toption::srs_normal},
    {"srs_fast", &toption::srs_fast},
    {"bts_slow", &toption::bts_slow},
    {"bts_normal", &toption::bts_normal},
    {"bts_fast", &toption::bts_fast},
}};

// A radio group: its three fields (slow, normal, fast), the value each gives when chosen, and
// the area of each choice on the options screen.
struct RadioGroup {
  std::array<OptionField, 3> fields;
  std::array<int, 3> values;
  std::array<Area, 3> areas;
};
constexpr RadioGroup kScrollSpeed{
    {&toption::srs_slow, &toption::srs_normal, &toption::srs_fast},
    {2, 4, 6},
    layout::kScrollSpeedRadios};
constexpr RadioGroup kTravelSpeed{
    {&toption::bts_slow, &toption::bts_normal, &toption::bts_fast},
    {15, 10, 5},
    layout::kBallSpeedRadios};

struct Toggle {
  OptionField field;
  Area area;
};
constexpr std::array<Toggle, 3> kToggles = {{
    {&toption::autosave, layout::kOptionToggles[0]},
    {&toption::backgroundmusic, layout::kOptionToggles[1]},
    {&toption::soundeffect, layout::kOptionToggles[2]},
}};

// A picture drawn over the options screen while a field holds a value.
struct Overlay {
  OptionField field;
  const char* shownWhen;
  int MainItems::*item;
  layout::Point at;
};
constexpr std::array<Overlay, 9> kOverlays = {{
    {&toption::autosave, kOn, &MainItems::opAutosaveHot, layout::kToggleOverlays[0]},
    {&toption::backgroundmusic, kOff, &MainItems::opBackgroundMusic, layout::kToggleOverlays[1]},
    {&toption::soundeffect, kOff, &MainItems::opSoundEffect, layout::kToggleOverlays[2]},
    {&toption::srs_slow, kOn, &MainItems::opRadio, layout::kScrollSpeedMarks[0]},
    {&toption::srs_normal, kOn, &MainItems::opRadio, layout::kScrollSpeedMarks[1]},
    {&toption::srs_fast, kOn, &MainItems::opRadio, layout::kScrollSpeedMarks[2]},
    {&toption::bts_slow, kOn, &MainItems::opRadio, layout::kBallSpeedMarks[0]},
    {&toption::bts_normal, kOn, &MainItems::opRadio, layout::kBallSpeedMarks[1]},
    {&toption::bts_fast, kOn, &MainItems::opRadio, layout::kBallSpeedMarks[2]},
}};

constexpr Area kLeaveButton = layout::kOptionLeave;
constexpr Area kConfirmButton = layout::kOptionConfirm;

// The rows and buttons keys work on, top to bottom; their highlights are kOptionFocusMarks.
enum FocusStop { kAutosave, kMusic, kSound, kScrollSpeedRow, kTravelSpeedRow, kConfirm, kLeave, kStopCount };

// The last field of the group holding "1" sets the value; a group without one leaves it.
void DeriveFrom(const toption& options, const RadioGroup& group, std::int32_t& value) {
  for (std::size_t i = 0; i < group.fields.size(); ++i) {
    if (options.*group.fields[i] == kOn) value = group.values[i];
  }
}

void Derive(Game& game) {
  DeriveFrom(game.options.options, kScrollSpeed, game.scrollStep);
  DeriveFrom(game.options.options, kTravelSpeed, game.play.ballStepFrames);
}

// The choices in effect before the player has confirmed any: music and sound effects on,
// normal scrolling and travel, no autosave.
toption FirstStartOptions() {
  toption options{kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff};
  options.backgroundmusic = kOn;
  options.soundeffect = kOn;
  options.srs_normal = kOn;
  options.bts_normal = kOn;
  return options;
}

// Why the file's text cannot be read as options; empty when it can.
std::string Unusable(const ReadResult<std::string>& text) {
  if (!text) return text.error;
  if (text->find('\0') != std::string::npos)
    return "it holds zero bytes (UTF-16 text, or no text at all)";
  return {};
}

// One choice of a radio group is selected: the last one the file sets, else the middle one.
void SelectOne(toption& options, const RadioGroup& group) {
  std::size_t chosen = 1;
  for (std::size_t i = 0; i < group.fields.size(); ++i) {
    if (options.*group.fields[i] == kOn) chosen = i;
  }
  for (std::size_t i = 0; i < group.fields.size(); ++i)
    options.*group.fields[i] = i == chosen ? kOn : kOff;
}

// A file that cannot be used counts as none: the first start's options, and a warning the
// first time in a run.
void ReadOptions(Game& game, Shell& shell, const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) {
    game.options.savedOptions = FirstStartOptions();
    return;
  }
  const ReadResult<std::string> text = files::ReadFile(path, kMaxOptionFileSize);
  if (const std::string problem = Unusable(text); !problem.empty()) {
    game.options.savedOptions = FirstStartOptions();
    if (!game.options.unusableFileSaid) {
      game.options.unusableFileSaid = true;
      shell.dialogs.Message(MessageKind::Warning, "The options in " + path.string() +
                                                      " cannot be used (" + problem +
                                                      "): the usual options are in effect.");
    }
    return;
  }
  const auto values = files::ReadIniSection(*text, kSection);
  for (const Key& key : kKeys) {
    const auto found = values.find(key.name);
    game.options.savedOptions.*key.field = found == values.end() ? kOff : found->second;
  }
  SelectOne(game.options.savedOptions, kScrollSpeed);
  SelectOne(game.options.savedOptions, kTravelSpeed);
}

// Sets the nine keys in the file, keeping whatever else a hand-edited file holds; a file that
// cannot be used is left as it is, and the write refused.
WriteResult WriteOptions(const Game& game, const std::filesystem::path& path) {
  std::error_code error;
  const ReadResult<std::string> text = files::ReadFile(path, kMaxOptionFileSize);
  if (const std::string problem = Unusable(text);
      !problem.empty() && std::filesystem::exists(path, error)) {
    return WriteResult::Failed(problem);
  }
  std::vector<files::IniEntry> entries;
  for (const Key& key : kKeys) entries.emplace_back(key.name, game.options.options.*key.field);
  return files::WriteFileAtomically(path, files::SetIniValues(text ? *text : std::string(), kSection, entries));
}

}  // namespace

std::filesystem::path OptionFilePath(const Shell& shell) {
  return shell.places.SettingsFile(kOptionFile);
}

void LoadOptions(Game& game, Shell& shell) {
  ReadOptions(game, shell, OptionFilePath(shell));
  game.options.options = game.options.savedOptions;
  Derive(game);
}

WriteResult SaveOptions(Game& game, Shell& shell) {
  const std::filesystem::path path = OptionFilePath(shell);
  files::MakeFolder(path.parent_path());
  const WriteResult written = WriteOptions(game, path);
  if (!written) {
    shell.dialogs.Message(MessageKind::Error, "Unable to write to " + path.string() + "\n" + written.error);
    return written;
  }
  game.options.savedOptions = game.options.options;
  Derive(game);
  return written;
}

void ToggleMute(Game& game, Shell& shell) {
  OptionsState& state = game.options;
  const bool anyOn = state.savedOptions.backgroundmusic == kOn || state.savedOptions.soundeffect == kOn;
  state.options = state.savedOptions;
  state.options.backgroundmusic = anyOn ? kOff : kOn;
  state.options.soundeffect = anyOn ? kOff : kOn;
  if (!SaveOptions(game, shell)) state.options = state.savedOptions;
  ApplyMusicRule(game, shell);
}

void DrawOptions(const Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.Draw(ListId::Main, shell.assets.main.option, 0, layout::kOptionScreen.x, layout::kOptionScreen.y);
  for (const Overlay& overlay : kOverlays) {
    if (game.options.options.*overlay.field == overlay.shownWhen) {
      display.Draw(ListId::Main, shell.assets.main.*overlay.item, 0, overlay.at.x, overlay.at.y);
    }
  }
  if (game.options.focus >= 0) {
    const layout::Point at = layout::kOptionFocusMarks[static_cast<std::size_t>(game.options.focus)];
    display.Draw(ListId::Main, shell.assets.main.hotbutton, 0, at.x, at.y);
  }
}

namespace {

void PressLeave(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  game.screenState = Screen::MainMenu;
}

void PressConfirm(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  if (SaveOptions(game, shell)) game.screenState = Screen::MainMenu;
}

void FlipToggle(Game& game, Shell& shell, const Toggle& toggle) {
  toption& options = game.options.options;
  PlayCue(game, shell, rules::Cue::DownButton);
  options.*toggle.field = options.*toggle.field == kOff ? kOn : kOff;
}

void ChooseRadio(Game& game, Shell& shell, const RadioGroup& group, std::size_t chosen) {
  PlayCue(game, shell, rules::Cue::DownButton);
  for (std::size_t i = 0; i < group.fields.size(); ++i) {
    game.options.options.*group.fields[i] = i == chosen ? kOn : kOff;
  }
}

// The group's choice holding "1" (the last, as Derive reads it); -1 for none.
int ChosenRadio(const Game& game, const RadioGroup& group) {
  int chosen = -1;
  for (std::size_t i = 0; i < group.fields.size(); ++i) {
    if (game.options.options.*group.fields[i] == kOn) chosen = static_cast<int>(i);
  }
  return chosen;
}

// Left (step -1), Right (step 1) or Enter (step 0) on the focused row or button.
void ChangeFocused(Game& game, Shell& shell, int step) {
  const int stop = game.options.focus;
  if (stop <= kSound) {
    FlipToggle(game, shell, kToggles[static_cast<std::size_t>(stop)]);
  } else if (stop <= kTravelSpeedRow) {
    const RadioGroup& group = stop == kScrollSpeedRow ? kScrollSpeed : kTravelSpeed;
    const int count = static_cast<int>(group.fields.size());
    const int chosen = ChosenRadio(game, group);
    const int next = step == 0 ? (chosen + 1) % count : std::clamp(chosen + step, 0, count - 1);
    if (next != chosen) ChooseRadio(game, shell, group, static_cast<std::size_t>(next));
  } else if (step != 0) {
    game.options.focus = step < 0 ? kConfirm : kLeave;
  } else if (stop == kConfirm) {
    PressConfirm(game, shell);
  } else {
    PressLeave(game, shell);
  }
}

}  // namespace

void ClickOptions(Game& game, Shell& shell) {
  if (PointerIn(game, kLeaveButton)) PressLeave(game, shell);
  if (PointerIn(game, kConfirmButton)) PressConfirm(game, shell);
  ChooseOptionAt(game, shell, game.mouseX, game.mouseY);
}

void ChooseOptionAt(Game& game, Shell& shell, int x, int y) {
  for (const Toggle& toggle : kToggles) {
    if (toggle.area.Contains(x, y)) FlipToggle(game, shell, toggle);
  }
  for (const RadioGroup* group : {&kScrollSpeed, &kTravelSpeed}) {
    for (std::size_t chosen = 0; chosen < group->areas.size(); ++chosen) {
      if (group->areas[chosen].Contains(x, y)) ChooseRadio(game, shell, *group, chosen);
    }
  }
}

void OptionsKey(Game& game, Shell& shell, int key) {
  int& focus = game.options.focus;
  if (key == kKeyDown || key == kKeyUp) {
    const int step = key == kKeyDown ? 1 : -1;
    focus = focus < 0 ? (step > 0 ? 0 : kStopCount - 1) : (focus + step + kStopCount) % kStopCount;
  } else if (key == kKeyLeft || key == kKeyRight || key == kKeyEnter) {
    if (focus < 0) {
      focus = kAutosave;
    } else {
      ChangeFocused(game, shell, key == kKeyEnter ? 0 : key == kKeyRight ? 1 : -1);
    }
  }
}

}  // namespace orb::shell
