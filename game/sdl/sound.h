// The game's sound through SDL_mixer: every cue is converted once to the device's format and
// held; each play takes a free channel. A looped wave (the music) plays from its collection
// file as it goes, through the mixer's music hook. Without an audio device the game is silent.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/sdl/musicstream.h"
#include "game/shell/shell.h"

namespace orb::sdl {

// The format the mixer opened the sound device with.
SDL_AudioSpec MixerDeviceSpec();

class SdlSound : public shell::Sound {
 public:
  // `waveFile` is the collection the waves were read from.
  SdlSound(const assets::WaveList& waves, const std::filesystem::path& waveFile);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(std::string_view wave) override;
  // Halts every channel that is playing the wave.
  void Stop(std::string_view wave) override;

 private:
  void StopMusic();

  const assets::WaveList& waves_;
  // By wave index; a looped wave has a stream and no chunk, a wave without sound neither.
  std::vector<Mix_Chunk*> chunks_;
  std::vector<std::unique_ptr<MusicStream>> streams_;
  MusicStream* playing_ = nullptr;  // the stream in the music hook
  bool open_ = false;
};

}  // namespace orb::sdl
