/*
 * Plays waves by name through SDL_mixer along two paths, settled for each wave at construction: a
 * looped wave that opens as a MusicStream is pulled through the music hook, and other waves with
 * sound are chunks played on channels. The constructor fills chunks_ and streams_ in step with
 * waves_.items, so one index from IndexOf serves all three. The hook holds one stream at a time,
 * kept in playing_. While open_ is false, Play, Stop and the destructor return at once.
 */
#include "game/sdl/sound.h"

#include <SDL.h>

namespace orb::sdl {

namespace {
constexpr int kChannels = 32;

void FeedMusic(void* stream, Uint8* out, int length) {
  static_cast<MusicStream*>(stream)->Fill(out, length);
}
}  // namespace

SDL_AudioSpec MixerDeviceSpec() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  SDL_AudioSpec spec{};
  spec.freq = frequency;
  spec.format = format;
  spec.channels = static_cast<Uint8>(channels);
  // Unsigned samples rest at mid-range, signed ones at zero.
  spec.silence = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
  return spec;
}

SdlSound::SdlSound(const assets::WaveList& waves, const std::filesystem::path& waveFile)
    : waves_(waves) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undone here because the destructor does nothing while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  const SDL_AudioSpec device = MixerDeviceSpec();
  for (const assets::WaveItem& wave : waves_.items) {
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<MusicStream> stream;
    if (wave.HasSound() && wave.looped) stream = MusicStream::Open(waveFile, wave, device);
    // A looped wave whose stream does not open falls back to a chunk, which Play repeats with loop
    // count -1.
    if (wave.HasSound() && stream == nullptr) {
      const std::vector<std::uint8_t> riff = wave.CleanRiff();
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size())), 1);
    }
    // Null entries are pushed too, to keep the indexes in step.
    chunks_.push_back(chunk);
    streams_.push_back(std::move(stream));
  }
}

SdlSound::~SdlSound() {
  if (!open_) return;
  // The hook must let go of its stream before streams_ is destroyed.
  StopMusic();
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::StopMusic() {
  if (playing_ == nullptr) return;
  Mix_HookMusic(nullptr, nullptr);
  playing_ = nullptr;
}

void SdlSound::Play(std::string_view wave) {
  if (!open_) return;
  const int index = waves_.IndexOf(wave);
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (MusicStream* stream = streams_[i].get()) {
    StopMusic();
    // The stream is out of the hook by now, so the audio thread is not inside Fill while it
    // rewinds.
    stream->Rewind();
    Mix_HookMusic(FeedMusic, stream);
    playing_ = stream;
    return;
  }
  if (chunks_[i] == nullptr) return;
  Mix_PlayChannel(-1, chunks_[i], waves_.items[i].looped ? -1 : 0);
}

void SdlSound::Stop(std::string_view wave) {
  if (!open_) return;
  const int index = waves_.IndexOf(wave);
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (streams_[i] != nullptr) {
    if (playing_ == streams_[i].get()) StopMusic();
    return;
  }
  if (chunks_[i] == nullptr) return;
  // An argument of -1 asks for the channel count without changing it.
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunks_[i]) Mix_HaltChannel(channel);
  }
}

}  // namespace orb::sdl
