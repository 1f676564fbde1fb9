// Background music read from its collection file while it plays and converted to the sound
// device's format as it goes, so that it is never held decoded in memory.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/assets/collections.h"

namespace orb::sdl {

class MusicStream {
 public:
  // Plays the samples of `wave` from `file`, where the wave was read from, converted to
  // `device` (frequency, format and channels). Null when the file cannot be opened or the
  // wave has no samples in it.
  static std::unique_ptr<MusicStream> Open(const std::filesystem::path& file,
                                           const assets::WaveItem& wave, const SDL_AudioSpec& device);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Writes the next `length` bytes of the music in the device's format, going round to the
  // start at its end. Where the file cannot be read, silence.
  void Fill(std::uint8_t* out, int length);
  // Back to the start of the music.
  void Rewind();

 private:
  MusicStream(int file, std::uint64_t at, std::uint64_t bytes, int frameBytes,
              SDL_AudioStream* stream, std::uint8_t silence);
  // Reads the next block of the file into the converter; false when the file fails.
  bool ReadBlock();

  int file_;
  std::uint64_t at_;     // where the samples begin in the file
  std::uint64_t bytes_;  // how many bytes of samples
  std::size_t frameBytes_;
  std::uint64_t position_ = 0;
  SDL_AudioStream* stream_;
  std::uint8_t silence_;
  std::vector<std::uint8_t> block_;
};

}  // namespace orb::sdl
