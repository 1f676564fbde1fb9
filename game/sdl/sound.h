// The game's sound through SDL_mixer: every wave is decoded once; each play takes a free
// channel. Without an audio device the game is silent.
#pragma once

#include <SDL_mixer.h>

#include <vector>

#include "game/shell/shell.h"

namespace orb::sdl {

class SdlSound : public shell::Sound {
 public:
  explicit SdlSound(const assets::WaveList& waves);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool Audible() const { return open_; }
  void Play(std::string_view wave) override;
  // Halts every channel that is playing the wave.
  void Stop(std::string_view wave) override;

 private:
  const assets::WaveList& waves_;
  std::vector<Mix_Chunk*> chunks_;  // by wave index; null for a wave without sound
  bool open_ = false;
};

}  // namespace orb::sdl
