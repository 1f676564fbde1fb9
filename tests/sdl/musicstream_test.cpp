// The music played from its collection file gives the very samples the mixer played when it
// held the whole wave decoded (Mix_LoadWAV, looped), over several rounds and whatever the
// size of the pieces the device asks for.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <random>

#include "game/sdl/musicstream.h"
#include "game/sdl/sound.h"
#include "platform/assets/wave.h"
#include "tests/support/scratch_directory.h"

namespace orb::sdl {
namespace {

// Writes a wave collection to a scratch file, reads it back and compares MusicStream's output byte
// for byte with SDL_mixer's own decoding of the same wave. The mixer is opened once for the suite,
// because both sides convert to its device format: Mix_LoadWAV_RW implicitly, the stream through
// MixerDeviceSpec. The stream reads from the file while it plays, so the file has to stay in place
// during the comparison.
class MusicStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL picks its audio driver during initialisation, so the variable must be set first. The
    // dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A collection file of a short cue and the music, read back as the game reads it.
  assets::WaveList WriteAndRead(const assets::WaveFormat& format, int frames) {
    // A fixed seed gives the same noise on every run, and noise makes a shifted or repeated sample
    // show up as a mismatch.
    std::mt19937 random(7);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(frames * assets::BytesPerFrame(format)));
    for (std::uint8_t& byte : samples) byte = static_cast<std::uint8_t>(random());
    assets::WaveList list;
    // With a cue listed ahead of it, the music is not the collection's first wave, so a stream
    // that took the first one would fail.
    list.items.push_back(assets::MakeWave("downbtn", false, {1, 22050, 8}, {1, 2, 3, 4}));
    list.items.push_back(assets::MakeWave("main", true, format, samples));
    const std::vector<std::uint8_t> bytes = assets::EncodeWaveList(list);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // they are read back.
    std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    auto read = assets::ReadWaveList(file_);
    EXPECT_TRUE(read) << read.error;
    return read ? std::move(*read.value) : assets::WaveList{};
  }

  testing::ScratchDirectory scratch_;
  std::filesystem::path file_ = scratch_.path() / "main.dxw";
};

TEST_F(MusicStreamTest, GivesTheSamplesOfTheDecodedWaveRoundAndRound) {
  const struct {
    assets::WaveFormat format;
    int frames;
  } cases[] = {
      {{1, 44100, 16}, 20011},  // the shipped music's format
      {{2, 44100, 16}, 9001},
      {{2, 44100, 8}, 7777},
      {{1, 44100, 8}, 15000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format.channels << " channels, " << c.format.bitsPerSample << " bits");
    const assets::WaveList waves = WriteAndRead(c.format, c.frames);
    const assets::WaveItem& music = *waves.Find("main");
    const std::vector<std::uint8_t> riff = music.CleanRiff();
    // The 1 makes the mixer free the SDL_RWops, which only points into riff; riff must therefore
    // outlive this call.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const std::vector<std::uint8_t> decoded(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);

    const auto stream = MusicStream::Open(file_, music, MixerDeviceSpec());
    ASSERT_NE(stream, nullptr);
    std::vector<std::uint8_t> played;
    // The sizes do not divide the music evenly, so its end falls inside a piece and Fill has to
    // carry on from the start within one call. Four bytes are a single frame of 16-bit stereo.
    const int pieces[] = {4096, 1024, 4, 8192, 512};
    for (int round = 0; played.size() < decoded.size() * 5 / 2; ++round) {
      std::vector<std::uint8_t> piece(static_cast<std::size_t>(pieces[round % 5]));
      stream->Fill(piece.data(), static_cast<int>(piece.size()));
      played.insert(played.end(), piece.begin(), piece.end());
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
      // The modulo folds later rounds onto the first: byte decoded.size() must equal byte 0 again,
      // with no gap at the seam.
      ASSERT_EQ(played[i], decoded[i % decoded.size()]) << "byte " << i << " of " << decoded.size();
    }

    // Rewinding starts the music again from its first sample.
    stream->Rewind();
    // At least two and a half rounds have been played by now, so matching the opening 1000 bytes
    // depends on the rewind.
    std::vector<std::uint8_t> again(1000);
    stream->Fill(again.data(), static_cast<int>(again.size()));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), decoded.begin()));
  }
}

TEST_F(MusicStreamTest, IsSilentWhereTheFileCannotBeRead) {
  const assets::WaveList waves = WriteAndRead({1, 44100, 16}, 5000);
  const auto stream = MusicStream::Open(file_, *waves.Find("main"), MixerDeviceSpec());
  ASSERT_NE(stream, nullptr);
  // Cutting the file at samplesAt keeps what precedes the samples and removes them under a stream
  // that is already open.
  std::filesystem::resize_file(file_, waves.Find("main")->samplesAt);  // the samples cut off
  // The buffer starts as 0x55, so the 4096 zeros counted below must have been written by Fill;
  // leaving it untouched would fail.
  std::vector<std::uint8_t> played(4096, 0x55);
  stream->Fill(played.data(), static_cast<int>(played.size()));
  EXPECT_EQ(std::count(played.begin(), played.end(), 0), 4096);

  std::filesystem::remove(file_);
  EXPECT_EQ(MusicStream::Open(file_, *waves.Find("main"), MixerDeviceSpec()), nullptr);
  EXPECT_EQ(MusicStream::Open(file_, *waves.Find("downbtn"), MixerDeviceSpec()), nullptr);
}

}  // namespace
}  // namespace orb::sdl
