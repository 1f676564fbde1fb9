// The shared fixture files, made by an independent writer, against their expected.json.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/collections.h"
#include "platform/assets/colours.h"
#include "platform/assets/wave.h"
#include "tests/support/collection_files.h"

namespace orb::assets {
namespace {

using nlohmann::json;
using testing::FixtureDir;

// ADD_FAILURE marks the test as failed but does not leave the function, so an empty array goes
// back and the caller's check for an empty list ends the test. Malformed JSON is not caught here:
// parse throws, and the test fails on the exception.
json Expected() {
  std::ifstream in(FixtureDir() / "expected.json");
  if (!in) {
    ADD_FAILURE() << "cannot open expected.json in " << FixtureDir();
    return json::array();
  }
  return json::parse(in);
}

// Eight digits and the closing NUL fill the nine chars exactly. The padding and lower case matter
// because the result is compared as text: 0x1A2B gives "00001a2b".
std::string Hex8(std::uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

// The counts must agree before any item is looked up, because list.items is indexed without a
// bounds check. The ASSERT leaves only this function, so the calling loop goes on with the next
// file.
void CheckPictures(const json& file, const ImageList& list) {
  const json& items = file["items"];
  ASSERT_EQ(list.items.size(), items.size());
  for (const json& e : items) {
    // The entry says which item it describes, so the order of entries in the JSON does not matter.
    const ImageItem& item = list.items[e["index"].get<std::size_t>()];
    SCOPED_TRACE("item " + e["name"].get<std::string>());
    EXPECT_EQ(item.name, e["name"]);
    EXPECT_EQ(item.pictureWidth, e["width"]);
    EXPECT_EQ(item.pictureHeight, e["height"]);
    EXPECT_EQ(item.Width(), e["patternWidth"]);
    EXPECT_EQ(item.Height(), e["patternHeight"]);
    EXPECT_EQ(item.PatternCount(), e["patternCount"]);
    EXPECT_EQ(item.transparent, e["transparent"]);
    // The key colour is a packed integer in the item but a list of red, green and blue in the
    // JSON, so it is taken apart before comparing.
    const Colour key = item.transparentColor;
    EXPECT_EQ(json::array({Red(key), Green(key), Blue(key)}), e["keyColor"]);
    // A null checksum marks an item that must have no picture. The count of keyed pixels below is
    // compared in both cases.
    if (e["crc32"].is_null()) {
      EXPECT_FALSE(item.HasPicture());
    } else {
      EXPECT_EQ(Hex8(testing::RgbCrc(item)), e["crc32"]);
    }
    EXPECT_EQ(testing::TransparentPixels(item), e["keyed"]);
  }
}

void CheckWaves(const json& file, const WaveList& list) {
  const json& items = file["items"];
  ASSERT_EQ(list.items.size(), items.size());
  for (const json& e : items) {
    const WaveItem& item = list.items[e["index"].get<std::size_t>()];
    SCOPED_TRACE("wave " + e["name"].get<std::string>());
    EXPECT_EQ(item.name, e["name"]);
    EXPECT_EQ(item.looped, e["looped"]);
    EXPECT_EQ(item.maxPlayingCount, e["maxPlayingCount"]);
    EXPECT_EQ(item.format.channels, e["channels"]);
    EXPECT_EQ(item.format.samplesPerSecond, e["rate"]);
    EXPECT_EQ(item.format.bitsPerSample, e["bits"]);
    // The copy into an int settles the JSON type before the arithmetic. With 16-bit stereo, 100
    // frames of 4 bytes must give 400 bytes of samples.
    const int frames = e["frames"];
    EXPECT_EQ(item.samples.size(), static_cast<std::size_t>(frames * BytesPerFrame(item.format)));
    EXPECT_DOUBLE_EQ(item.Seconds(), static_cast<double>(frames) / e["rate"].get<int>());
  }
}

TEST(CollectionFixtures, DecodeAsExpectedOrAreRefused) {
  const json expected = Expected();
  // Without this check an empty list would skip the loop and pass with nothing tested.
  ASSERT_FALSE(expected.empty());
  for (const json& file : expected) {
    const std::string name = file["file"];
    SCOPED_TRACE(name);
    const auto path = FixtureDir() / name;
    // A missing file is refused by the reader too, so its absence has to be ruled out before a
    // refusal can count as a result.
    ASSERT_TRUE(std::filesystem::exists(path));
    const bool isWave = path.extension() == ".dxw";
    // "refuse" may be left out and then counts as false. This branch comes before the choice by
    // extension, so a file marked this way goes through the picture reader whatever its ending.
    if (file.value("refuse", false)) {
      const auto result = ReadImageList(path);
      EXPECT_FALSE(result.value.has_value());
      // The message must name the file and stay on one line.
      EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
      EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    } else if (isWave) {
      const auto result = ReadWaveList(path);
      ASSERT_TRUE(result) << result.error;
      CheckWaves(file, *result.value);
    } else {
      const auto result = ReadImageList(path);
      ASSERT_TRUE(result) << result.error;
      CheckPictures(file, *result.value);
    }
  }
}

TEST(CollectionFixtures, PatternsWithSkipsLieOnTheGrid) {
  const auto list = ReadImageList(FixtureDir() / "item-kinds.dxg");
  ASSERT_TRUE(list) << list.error;
  const ImageItem& numbers = list.value->items[0];
  ASSERT_EQ(numbers.PatternCount(), 12);
  // Patterns run left to right, then down, four to a row. A step is the pattern plus its skip: 12
  // + 3 = 15 across and 9 + 2 = 11 down, so pattern 5 starts at 15, 11.
  for (int i = 0; i < 12; ++i) {
    const Rect r = numbers.PatternRect(i);
    EXPECT_EQ(r.x, 15 * (i % 4));
    EXPECT_EQ(r.y, 11 * (i / 4));
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.height, 9);
  }
  // The gap right of pattern 0 and the strip below the last row are the key colour.
  auto alphaAt = [&](int x, int y) { return numbers.rgba[(y * numbers.pictureWidth + x) * 4 + 3]; };
  EXPECT_EQ(alphaAt(13, 0), 0);
  EXPECT_EQ(alphaAt(0, 35), 0);

  const auto formats = ReadImageList(FixtureDir() / "pixel-formats.dxg");
  ASSERT_TRUE(formats) << formats.error;
  EXPECT_EQ(formats.value->items[3].PatternRect(2).x, 14);
  // Patterns outside the item draw nothing.
  for (int outside : {-1, 12, 1000}) EXPECT_EQ(numbers.PatternRect(outside).width, 0) << outside;
  EXPECT_EQ(list.value->items[1].PatternRect(0).width, 0);  // no picture
}

TEST(CollectionFixtures, NamesAreFoundIgnoringCaseLastOneWins) {
  const auto list = ReadImageList(FixtureDir() / "item-kinds.dxg");
  ASSERT_TRUE(list) << list.error;
  for (const char* name : {"marble", "Marble", "MARBLE", "mArBlE"}) {
    EXPECT_EQ(list.value->IndexOf(name), 4) << name;
  }
  // Find must give the address of the element inside the list, not of a copy. An absent name gives
  // nullptr here and -1 from IndexOf.
  EXPECT_EQ(list.value->Find("NUMBERS"), &list.value->items[0]);
  EXPECT_EQ(list.value->IndexOf("marbles"), -1);
  EXPECT_EQ(list.value->Find("nothing"), nullptr);

  const auto waves = ReadWaveList(FixtureDir() / "waves.dxw");
  ASSERT_TRUE(waves) << waves.error;
  EXPECT_EQ(waves.value->IndexOf("BLIP"), 1);
}

TEST(CollectionFixtures, KindOfCollectionMustMatch) {
  const auto asWaves = ReadWaveList(FixtureDir() / "pixel-formats.dxg");
  EXPECT_FALSE(asWaves);
  // The refusal has to say what the file really holds, not just that it is no wave collection.
  EXPECT_NE(asWaves.error.find("picture collection"), std::string::npos) << asWaves.error;
  EXPECT_FALSE(ReadImageList(FixtureDir() / "waves.dxw"));
  const auto missing = ReadImageList(FixtureDir() / "no-such-file.dxg");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("no-such-file.dxg"), std::string::npos);
}

// A stored RIFF size that is short must not reach the sound library: the clean copy has exact
// sizes and every sample.
TEST(CollectionFixtures, QuirkyWavesGiveCleanRiff) {
  const auto list = ReadWaveList(FixtureDir() / "wave-quirks.dxw");
  ASSERT_TRUE(list) << list.error;
  for (const WaveItem& item : list.value->items) {
    SCOPED_TRACE(item.name);
    const auto riff = item.CleanRiff();
    // The 44 bytes are 12 for RIFF, its size and WAVE, 24 for the format chunk and 8 for the
    // header of the data chunk.
    ASSERT_EQ(riff.size(), 44 + item.samples.size());
    const std::uint32_t riffSize = riff[4] | (riff[5] << 8) | (riff[6] << 16) | (riff[7] << 24);
    // The size field leaves out the tag and itself, 8 bytes in all. With 8 bytes of samples the
    // copy has 52 bytes and the field holds 44.
    EXPECT_EQ(riffSize, riff.size() - 8);
    const DecodedWave again = DecodeRiffWave(riff);
    EXPECT_EQ(again.samples, item.samples);
    EXPECT_EQ(again.format.samplesPerSecond, item.format.samplesPerSecond);
    EXPECT_NE(item.stored, riff);  // the stored bytes are kept as the file holds them
  }
}

}  // namespace
}  // namespace orb::assets
