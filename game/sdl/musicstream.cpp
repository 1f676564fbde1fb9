/*
 * Streams a wave's samples from its file through an SDL audio stream that converts them to the
 * device's format. Filling a buffer pulls blocks from the file until enough converted bytes are
 * waiting, then takes them out. The read position and the converter's queue move together, so
 * going back to the start resets both.
 */
#include "game/sdl/musicstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/assets/wave.h"

namespace orb::sdl {

namespace {
constexpr std::size_t kBlockBytes = 16 * 1024;

SDL_AudioFormat SampleFormat(const assets::WaveFormat& format) {
  return format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}
}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(const std::filesystem::path& file,
                                               const assets::WaveItem& wave,
                                               const SDL_AudioSpec& device) {
  if (wave.samplesAt == 0 || wave.samples.empty()) return nullptr;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  SDL_AudioStream* stream = SDL_NewAudioStream(
      SampleFormat(wave.format), static_cast<Uint8>(wave.format.channels),
      wave.format.samplesPerSecond, device.format, device.channels, device.freq);
  if (stream == nullptr) {
    ::close(fd);
    return nullptr;
  }
  // The new object takes over the descriptor and the converter, and its destructor releases them.
  return std::unique_ptr<MusicStream>(new MusicStream(
      fd, wave.samplesAt, wave.samples.size(), assets::BytesPerFrame(wave.format), stream, device.silence));
}

MusicStream::MusicStream(int file, std::uint64_t at, std::uint64_t bytes, int frameBytes,
                         SDL_AudioStream* stream, std::uint8_t silence)
    : file_(file), at_(at), bytes_(bytes), frameBytes_(static_cast<std::size_t>(frameBytes)),
      stream_(stream), silence_(silence), block_(kBlockBytes) {}

MusicStream::~MusicStream() {
  SDL_FreeAudioStream(stream_);
  ::close(file_);
}

void MusicStream::Rewind() {
  // Without this, converted music still queued would be heard before the start.
  SDL_AudioStreamClear(stream_);
  position_ = 0;
}

bool MusicStream::ReadBlock() {
  // Never asks for bytes beyond the samples, whatever follows them in the file.
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(block_.size(), bytes_ - position_));
  const ssize_t got = ::pread(file_, block_.data(), want, static_cast<off_t>(at_ + position_));
  // Only whole frames go to the converter. With 4-byte frames, a read of 4099 bytes passes on
  // 4096, and the other 3 are read again next time.
  const std::size_t whole = got <= 0 ? 0 : static_cast<std::size_t>(got) / frameBytes_ * frameBytes_;
  if (whole == 0) return false;
  if (SDL_AudioStreamPut(stream_, block_.data(), static_cast<int>(whole)) != 0) return false;
  position_ += whole;
  // The converter is not cleared here, so the end runs straight on into the start.
  if (position_ == bytes_) position_ = 0;
  return true;
}

void MusicStream::Fill(std::uint8_t* out, int length) {
  while (SDL_AudioStreamAvailable(stream_) < length) {
    if (!ReadBlock()) break;
  }
  // A failed get returns -1, which counts as 0 here, so the silence below covers the whole buffer.
  const int got = std::max(0, SDL_AudioStreamGet(stream_, out, length));
  std::memset(out + got, silence_, static_cast<std::size_t>(length - got));
}

}  // namespace orb::sdl
