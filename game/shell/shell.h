// What a running game works with besides its state: the platform and the loaded assets.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>

#include "game/shell/coverage.h"
#include "game/shell/game.h"
#include "game/shell/layout.h"
#include "game/shell/platform.h"
#include "platform/assets/collections.h"
#include "platform/files/places.h"

namespace orb::shell {

// Indices of the main list's named items, resolved once at start-up.
struct MainItems {
  int exit = -1, about = -1, hotbutton = -1, hotbtn2 = -1;
  int cursor = -1, cursorhand = -1, cursorgo = -1;
  int lpad = -1, tpad = -1, steps = -1, menu = -1, num2 = -1, timer = -1;
  int win = -1, submenu = -1, loadsave = -1, loadnosave = -1, hotloadsave = -1;
  int option = -1, opAutosaveHot = -1, opBackgroundMusic = -1, opSoundEffect = -1, opRadio = -1;
  int sellev = -1, hotsel = -1;
  // Optional: collections without them draw nothing there (the pointed tile: "hotsel").
  int hint = -1, solved = -1, pointsel = -1, balldots = -1, inProgress = -1, focus = -1,
      parPad = -1, ending = -1;
};

struct Assets {
  assets::ImageList lists[kListCount];  // indexed by ListId
  assets::WaveList waves;
  std::filesystem::path waveFile;  // the collection the waves were read from
  MainItems main;
  std::vector<Coverage> ballCoverage;  // of each ball picture, for pointing at balls
  const assets::ImageList& List(ListId id) const { return lists[static_cast<int>(id)]; }
};

struct Shell {
  Display& display;
  Sound& sound;
  Dialogs& dialogs;
  Timers& timers;
  Window& window;
  const Assets& assets;
  files::Places places;  // the data, the settings and the player's files
  std::function<std::tm()> localTime;  // the local date and time, for save titles
};

using layout::Area;

// Whether the pointer, as the last frame read it, lies in the area.
inline bool PointerIn(const Game& game, const Area& area) {
  return area.Contains(game.mouseX, game.mouseY);
}

// Plays a sound cue ("downbtn", "movebtn", "goobject", "win") when the saved sound-effects
// option is on.
void PlayCue(Game& game, Shell& shell, rules::Cue cue);

// Starts the background music "main" while the edited music option is on, stops it while off.
void ApplyMusicRule(Game& game, Shell& shell);

// What the rules call back into: sound cues and the play clock.
class ShellHost : public rules::RulesHost {
 public:
  ShellHost(Game& game, Shell& shell) : game_(game), shell_(shell) {}
  void PlayCue(rules::Cue cue) override;
  void StartPlayClock() override;

 private:
  Game& game_;
  Shell& shell_;
};

}  // namespace orb::shell
