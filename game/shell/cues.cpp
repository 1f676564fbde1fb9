// Sound cues, the background music rule, and the host the rules call back into.
#include <array>
#include <string_view>

#include "game/shell/shell.h"

namespace orb::shell {

namespace {
// Indexed by rules::Cue.
constexpr std::array<std::string_view, 4> kCueWaves = {"downbtn", "movebtn", "goobject", "win"};
constexpr std::string_view kMusicWave = "main";
}  // namespace

void PlayCue(Game& game, Shell& shell, rules::Cue cue) {
  if (game.options.savedOptions.soundeffect != "1") return;
  const auto index = static_cast<std::size_t>(cue);
  if (index >= kCueWaves.size()) return;
  shell.sound.Play(kCueWaves[index]);
}

void ApplyMusicRule(Game& game, Shell& shell) {
  if (game.options.options.backgroundmusic == "1") {
    if (!game.musicPlaying) {
      shell.sound.Play(kMusicWave);
      game.musicPlaying = true;
    }
  } else {
    game.musicPlaying = false;
    shell.sound.Stop(kMusicWave);
  }
}

void ShellHost::PlayCue(rules::Cue cue) { shell::PlayCue(game_, shell_, cue); }

void ShellHost::StartPlayClock() { shell_.timers.SetPlayClock(true); }

}  // namespace orb::shell
