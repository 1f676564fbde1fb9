// The writer: its exact layout, and write-then-read giving back the same items.
#include <gtest/gtest.h>

#include "platform/assets/component_stream.h"
#include "platform/assets/collections.h"
#include "tests/support/collection_files.h"

namespace orb::assets {
namespace {

using testing::Bytes;
using testing::ExpectSameItems;
using testing::ExpectSameWaves;

// Alpha is 255 throughout, even where a pixel has the colour that a caller later sets as the key.
// The reader works out alpha from the key, so a picture built here can differ from its read copy
// in that byte. At the sizes used below no colour value passes 255.
ImageItem Gradient(std::string name, int w, int h) {
  ImageItem item;
  item.name = std::move(name);
  item.pictureWidth = w;
  item.pictureHeight = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      item.rgba.insert(item.rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                         static_cast<std::uint8_t>(x ^ y), 255});
    }
  }
  return item;
}

ImageList SampleImages() {
  ImageList list;
  // The last pattern of a row or column needs no skip after it. Three columns take 3 * 10 + 2 * 3
  // = 36 of the 37 pixels and two rows take 2 * 9 + 2 = 20 of 20, which gives the six patterns
  // expected later.
  ImageItem frames = Gradient("frames", 37, 20);
  frames.patternWidth = 10;
  frames.patternHeight = 9;
  frames.skipWidth = 3;
  frames.skipHeight = 2;
  // Black is the colour of the gradient's first pixel, so this item is sure to have some
  // transparent pixels.
  frames.transparentColor = 0x000000;
  list.items.push_back(frames);
  ImageItem keyed = Gradient("Gr\xC3\xBCn", 5, 3);  // not ASCII: stored as UTF-8
  // Red sits in the low byte: this is red 0x80, green 0x40, blue 0x20.
  keyed.transparentColor = 0x204080;
  keyed.systemMemory = true;
  list.items.push_back(keyed);
  ImageItem opaque = Gradient(std::string(300, 'n'), 1, 1);  // long: stored as LString
  opaque.transparent = false;
  opaque.transparentColor = 0xFF00FF;
  list.items.push_back(opaque);
  list.items.push_back(ImageItem{});  // no name, no picture
  return list;
}

TEST(Writer, PicturesRoundTrip) {
  const ImageList original = SampleImages();
  const auto read = ReadImageListBytes(EncodeImageList(original), "written.dxg");
  ASSERT_TRUE(read) << read.error;
  const ImageList& back = *read.value;
  ASSERT_EQ(back.items.size(), original.items.size());
  for (std::size_t i = 0; i < back.items.size(); ++i) {
    const ImageItem& a = original.items[i];
    const ImageItem& b = back.items[i];
    EXPECT_EQ(a.name, b.name);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    for (std::size_t p = 0; p < a.rgba.size(); p += 4) {
      // Only the three colour bytes are compared with the original, since alpha is set by the
      // reader and checked on its own below.
      ASSERT_EQ(std::vector(a.rgba.begin() + p, a.rgba.begin() + p + 3),
                std::vector(b.rgba.begin() + p, b.rgba.begin() + p + 3));
      // Colours match the key at 5, 6 and 5 bits, so near shades count too. With a black key,
      // pixel 1, 0 of the gradient (7, 0, 1) shifts down to zeros and becomes transparent, while
      // pixel 2, 0 has red 14, 14 >> 3 is 1, and it stays opaque.
      const bool key = b.transparent && b.rgba[p] >> 3 == (b.transparentColor & 0xFF) >> 3 &&
                       b.rgba[p + 1] >> 2 == ((b.transparentColor >> 8) & 0xFF) >> 2 &&
                       b.rgba[p + 2] >> 3 == ((b.transparentColor >> 16) & 0xFF) >> 3;
      ASSERT_EQ(b.rgba[p + 3], key ? 0 : 255);
    }
  }
  EXPECT_EQ(back.items[0].PatternCount(), 3 * 2);
  EXPECT_GT(testing::TransparentPixels(back.items[0]), 0);
  // Reading what was read and written again changes nothing.
  const auto again = ReadImageListBytes(EncodeImageList(back), "again.dxg");
  ASSERT_TRUE(again) << again.error;
  // Whole items can be compared this time, because the first reading has already set alpha from
  // the key.
  ExpectSameItems(back, *again.value);
}

// These files come from another writer, so this covers values that the hand-made lists here may
// not have. The comparison is between decoded items, not between the bytes of the two files.
TEST(Writer, FixturesSurviveRewriting) {
  for (const char* name : {"pixel-formats.dxg", "item-kinds.dxg"}) {
    const auto read = ReadImageList(testing::FixtureDir() / name);
    ASSERT_TRUE(read) << read.error;
    const auto again = ReadImageListBytes(EncodeImageList(*read.value), name);
    ASSERT_TRUE(again) << again.error;
    ExpectSameItems(*read.value, *again.value);
  }
  for (const char* name : {"waves.dxw", "wave-quirks.dxw"}) {
    const auto read = ReadWaveList(testing::FixtureDir() / name);
    ASSERT_TRUE(read) << read.error;
    const auto again = ReadWaveListBytes(EncodeWaveList(*read.value), name);
    ASSERT_TRUE(again) << again.error;
    ExpectSameWaves(*read.value, *again.value);
  }
}

std::vector<std::string> Names(const StreamedItem& item) {
  std::vector<std::string> names;
  for (const Property& p : item) names.push_back(p.name);
  return names;
}

TEST(Writer, PictureLayoutIsTheOneDelphiXWrites) {
  ImageList list;
  list.items.push_back(Gradient("a", 2, 2));
  list.items[0].skipWidth = 1;
  // 300 is beyond the 127 that one signed byte holds, which makes the writer choose the two-byte
  // form checked below.
  list.items[0].skipHeight = 300;
  list.items[0].transparentColor = 0xFF00FF;
  list.items.push_back(ImageItem{});
  list.items[1].transparentColor = 0x204080;
  const Bytes file = EncodeImageList(list);

  // The header has 3 bytes of signature, 24 of name, a NUL, 2 of flags and 4 of size, 34 in all.
  // The size counts only what follows it.
  Bytes header{0xFF, 0x0A, 0x00};
  testing::PutText(header, "DELPHIXPICTURECOLLECTION");
  header.insert(header.end(), {0, 0x30, 0x10});
  testing::PutU32(header, static_cast<std::uint32_t>(file.size() - 34));
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 34), header);
  // The four zeros close, from the inside out, the last item, the collection, the object's
  // properties and its list of children.
  EXPECT_EQ(Bytes(file.end() - 4, file.end()), (Bytes{0, 0, 0, 0}));

  const auto items = ReadCollectionItems(file, "TPictureCollectionComponent");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Names(items[0]), (std::vector<std::string>{"Name", "PatternHeight", "PatternWidth", "Picture.Data",
                                                       "SkipHeight", "SkipWidth", "SystemMemory", "Transparent",
                                                       "TransparentColor"}));
  // An empty name, a missing picture and skips of 0 are left out, while SystemMemory and
  // Transparent are written even at their default values. The indexes used below depend on this
  // order.
  EXPECT_EQ(Names(items[1]), (std::vector<std::string>{"PatternHeight", "PatternWidth", "SystemMemory",
                                                       "Transparent", "TransparentColor"}));
  EXPECT_EQ(items[0][1].value.type, ValueType::Int8);
  EXPECT_EQ(items[0][4].value.type, ValueType::Int16);
  // A colour that has a name is stored as that name. 0x204080 has none and needs more than 16
  // bits, so it becomes a four-byte integer.
  EXPECT_EQ(items[0][8].value.type, ValueType::Ident);
  EXPECT_EQ(items[0][8].value.text, "clFuchsia");
  EXPECT_EQ(items[1][4].value.type, ValueType::Int32);
  EXPECT_EQ(items[1][4].value.integer, 0x204080);
  const auto data = items[0][3].value.binary;
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 5), (Bytes{4, 'T', 'D', 'I', 'B'}));
  // After the class name come a 40-byte bitmap header and two rows of 8 bytes. The exact total
  // leaves no room for a bitmap file header.
  EXPECT_EQ(data.size(), 5u + 40 + 2 * 8);
}

TEST(Writer, WavesRoundTripWithExactLayout) {
  WaveList list;
  std::vector<std::uint8_t> stereo;
  // 400 bytes at 4 bytes per frame are 100 frames, which is where the length of 100 / 22050
  // seconds below comes from.
  for (int i = 0; i < 400; ++i) stereo.push_back(static_cast<std::uint8_t>(i * 13));
  list.items.push_back(MakeWave("hum", true, {2, 22050, 16}, stereo));
  list.items.back().maxPlayingCount = 3;
  list.items.push_back(MakeWave("blip", false, {1, 11025, 8}, {128, 200, 50}));
  list.items.push_back(WaveItem{});  // no sound
  const Bytes file = EncodeWaveList(list);
  // The name of 21 letters and its NUL fill bytes 3 to 24, right after the three bytes of
  // signature.
  EXPECT_EQ(Bytes(file.begin() + 3, file.begin() + 25), ([] {
              Bytes b;
              testing::PutText(b, "DELPHIXWAVECOLLECTION");
              b.push_back(0);
              return b;
            }()));

  const auto items = ReadCollectionItems(file, "TWaveCollectionComponent");
  EXPECT_EQ(Names(items[0]), (std::vector<std::string>{"Name", "Looped", "MaxPlayingCount", "Wave.WAVE"}));
  const auto riff = items[0][3].value.binary;
  ASSERT_EQ(riff.size(), 44u + 400);
  EXPECT_EQ(riff[16], 16);  // fmt chunk of 16 bytes

  const auto read = ReadWaveListBytes(file, "written.dxw");
  ASSERT_TRUE(read) << read.error;
  ExpectSameWaves(list, *read.value);
  // The whole stored RIFF must come back byte for byte, not only the samples decoded from it.
  EXPECT_EQ(read.value->items[0].stored, list.items[0].stored);
  EXPECT_DOUBLE_EQ(read.value->items[0].Seconds(), 100.0 / 22050);
  EXPECT_FALSE(read.value->items[2].HasSound());
}

}  // namespace
}  // namespace orb::assets
