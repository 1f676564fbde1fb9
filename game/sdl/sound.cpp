#include "game/sdl/sound.h"

#include <SDL.h>

namespace orb::sdl {

namespace {
constexpr int kChannels = 32;
}

SdlSound::SdlSound(const assets::WaveList& waves) : waves_(waves) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  for (const assets::WaveItem& wave : waves_.items) {
    Mix_Chunk* chunk = nullptr;
    if (wave.HasSound()) {
      const std::vector<std::uint8_t> riff = wave.CleanRiff();
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size())), 1);
    }
    chunks_.push_back(chunk);
  }
}

SdlSound::~SdlSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::Play(std::string_view wave) {
  if (!open_) return;
  const int index = waves_.IndexOf(wave);
  if (index < 0 || chunks_[static_cast<std::size_t>(index)] == nullptr) return;
  const bool looped = waves_.items[static_cast<std::size_t>(index)].looped;
  Mix_PlayChannel(-1, chunks_[static_cast<std::size_t>(index)], looped ? -1 : 0);
}

void SdlSound::Stop(std::string_view wave) {
  if (!open_) return;
  const int index = waves_.IndexOf(wave);
  if (index < 0 || chunks_[static_cast<std::size_t>(index)] == nullptr) return;
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunks_[static_cast<std::size_t>(index)]) {
      Mix_HaltChannel(channel);
    }
  }
}

}  // namespace orb::sdl
