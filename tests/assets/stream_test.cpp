// The component stream and the item properties, with forms built here byte by byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/assets/collections.h"
#include "tests/support/collection_files.h"

namespace orb::assets {
namespace {

using testing::Bytes;
using testing::Dib40;

// Raw stream bytes, appended piece by piece.
struct Raw {
  Bytes b;
  // Each method returns the object itself, so a chain of calls reads in the order of the bytes in
  // the stream.
  Raw& U8(std::initializer_list<std::uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  Raw& S(std::string_view text) {  // sstr
    // The length takes one byte, so text given here must not be longer than 255 bytes.
    b.push_back(static_cast<std::uint8_t>(text.size()));
    testing::PutText(b, text);
    return *this;
  }
  Raw& U32(std::uint32_t v) {
    testing::PutU32(b, v);
    return *this;
  }
  Raw& Add(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
};

// The header is 10 bytes plus the name, and its size field always agrees with the stream. Tests
// that need a wrong size or signature change the finished bytes afterwards.
Bytes Resource(const Bytes& stream, std::string_view name = "DELPHIXPICTURECOLLECTION") {
  Raw r;
  r.U8({0xFF, 0x0A, 0x00});
  testing::PutText(r.b, name);
  r.U8({0, 0x30, 0x10}).U32(static_cast<std::uint32_t>(stream.size())).Add(stream);
  return r.b;
}

// A collection file whose List holds `items` (each 01 ... 00 written by the caller).
Bytes File(const Bytes& items, std::string_view className = "TPictureCollectionComponent") {
  Raw s;
  testing::PutText(s.b, "TPF0");
  // The object gets an empty name and a single property. The three zeros end the collection, the
  // object's properties and its list of children. A class name other than the wave one goes into a
  // resource with the picture name.
  s.S(className).S("").S("List").U8({0x0E}).Add(items).U8({0, 0, 0});
  return Resource(s.b, className == "TWaveCollectionComponent" ? "DELPHIXWAVECOLLECTION"
                                                               : "DELPHIXPICTURECOLLECTION");
}

// The leading 01 opens the item's property list and the 00 ends it. The caller's properties are
// not checked, so they may be malformed on purpose.
Bytes Item(const Raw& properties) {
  Raw r;
  r.U8({0x01}).Add(properties.b).U8({0x00});
  return r.b;
}

// The fixed file names matter, since later tests look for "test.dxg: " at the start of each
// message.
ReadResult<ImageList> Pictures(const Bytes& file) { return ReadImageListBytes(file, "test.dxg"); }
ReadResult<WaveList> Waves(const Bytes& file) { return ReadWaveListBytes(file, "test.dxw"); }

std::string NameOf(const Raw& nameValue) {
  Raw p;
  p.S("Name").Add(nameValue.b);
  const auto list = Pictures(File(Item(p)));
  // ASSERT cannot be used in a function that returns a value. On a failed read the failure is
  // recorded and an empty name goes back.
  EXPECT_TRUE(list) << list.error;
  return list ? list.value->items.at(0).name : "";
}

TEST(Stream, NamesInEveryStringForm) {
  Raw ansi, lstring, wide, utf8;
  ansi.U8({0x06, 3, 'C', 0xE9, 0x80});  // Windows-1252: e acute, euro sign
  lstring.U8({0x0C}).U32(2).U8({'o', 'k'});
  // The count is in UTF-16 units, so 2 means four bytes. The units D83D and DE00 join to U+1F600,
  // which takes four bytes in UTF-8. The UTF-8 form below counts bytes instead.
  wide.U8({0x12}).U32(2).U8({0x3D, 0xD8, 0x00, 0xDE});  // one surrogate pair
  utf8.U8({0x14}).U32(2).U8({0xC3, 0xBC});
  EXPECT_EQ(NameOf(ansi), "C\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(NameOf(lstring), "ok");
  EXPECT_EQ(NameOf(wide), "\xF0\x9F\x98\x80");
  EXPECT_EQ(NameOf(utf8), "\xC3\xBC");
}

TEST(Stream, DefaultsApplyWhenPropertiesAreMissing) {
  const auto list = Pictures(File(Item(Raw{})));
  ASSERT_TRUE(list) << list.error;
  const ImageItem& item = list.value->items.at(0);
  EXPECT_EQ(item.name, "");
  EXPECT_TRUE(item.transparent);
  EXPECT_FALSE(item.systemMemory);
  EXPECT_EQ(item.transparentColor, 0u);
  EXPECT_FALSE(item.HasPicture());
  EXPECT_EQ(item.PatternCount(), 0);
}

TEST(Stream, SkipsEveryValueTypeAndItemIndexes) {
  // Name comes last on purpose. If the reader skipped one byte too many or too few in any value
  // before it, the rest would be out of step and "after" would not be found.
  Raw tags;
  // The two closing zeros end the inner list, then the outer one.
  tags.S("T1").U8({0x01, 0x02, 7, 0x01, 0x06, 1, 'x', 0x00, 0x00});  // list in a list
  // A set is a run of short strings ended by an empty one, so the closing zero is itself a string
  // of length 0.
  tags.S("T2").U8({0x0B}).S("a").S("bb").U8({0x00});                 // set
  // The value 9 before the item is an item index. The last two zeros end the item and then the
  // collection.
  tags.S("T3").U8({0x0E, 0x02, 9, 0x01}).S("In").U8({0x09, 0x00, 0x00});  // collection
  tags.S("T4").U8({0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});            // extended
  tags.S("T5").U8({0x0F, 1, 2, 3, 4});                               // single
  tags.S("T6").U8({0x10, 1, 2, 3, 4, 5, 6, 7, 8});                   // currency
  tags.S("T7").U8({0x11, 1, 2, 3, 4, 5, 6, 7, 8});                   // date
  tags.S("T8").U8({0x15, 1, 2, 3, 4, 5, 6, 7, 8});                   // double
  tags.S("T9").U8({0x13, 1, 2, 3, 4, 5, 6, 7, 8});                   // int64
  // The first two values consist of their type byte alone. The third has a four-byte count and
  // then that many bytes.
  tags.S("TA").U8({0x00}).S("TB").U8({0x0D}).S("TC").U8({0x0A}).U32(2).U8({1, 2});
  tags.S("Name").U8({0x06}).S("after");
  Raw indexed;
  // Items may carry an index in front, here 0x1234 in two bytes and 1 in one byte. It does not
  // decide their place: the item marked 0x1234 is still the first in the list.
  indexed.U8({0x03, 0x34, 0x12}).Add(Item(tags)).U8({0x02, 0x01}).Add(Item(Raw{}));
  const auto list = Pictures(File(indexed.b));
  ASSERT_TRUE(list) << list.error;
  ASSERT_EQ(list.value->items.size(), 2u);
  EXPECT_EQ(list.value->items[0].name, "after");
}

TEST(Stream, ResourceHeaderAndObjectVariants) {
  const Bytes valid = File(Item(Raw{}));
  EXPECT_TRUE(Pictures(valid));
  // Another resource name, and bytes after the stream: accepted.
  Raw s;
  testing::PutText(s.b, "TPF0");
  s.S("TPictureCollectionComponent").S("").S("List").U8({0x0E, 0x00});
  s.U8({0, 0});
  Bytes fork = Resource(s.b, "FORK");
  // This byte lies beyond the size in the header, so it is not part of the stream.
  fork.push_back(0x77);
  EXPECT_TRUE(Pictures(fork)) << Pictures(fork).error;
  // An object prefix with a position, another property, and a child object: accepted.
  Raw prefixed;
  testing::PutText(prefixed.b, "TPF0");
  // The high half of 0xF2 marks a prefix and the bit 2 says that a position follows, here the
  // one-byte integer 5.
  prefixed.U8({0xF2, 0x02, 0x05}).S("TPictureCollectionComponent").S("Images");
  prefixed.S("Tag").U8({0x02, 1}).S("List").U8({0x0E}).Add(Item(Raw{})).U8({0x00, 0x00});
  // The child closes its own properties and children with two zeros. The last zero ends the child
  // list of the outer object.
  prefixed.S("TChild").S("c").S("Left").U8({0x02, 3, 0x00, 0x00}).U8({0x00});
  EXPECT_TRUE(Pictures(Resource(prefixed.b))) << Pictures(Resource(prefixed.b)).error;
}

TEST(Stream, MalformedStreamsAreRefused) {
  Raw noList;
  testing::PutText(noList.b, "TPF0");
  noList.S("TPictureCollectionComponent").S("").U8({0, 0});
  Raw listNotCollection;
  testing::PutText(listNotCollection.b, "TPF0");
  // The value is the integer 0 and the two zeros after it close the object, so the type of List is
  // the only thing wrong.
  listNotCollection.S("TPictureCollectionComponent").S("").S("List").U8({0x02, 0, 0, 0});
  Raw deep;
  deep.S("Tag");
  // Every list that is opened is closed again, which leaves the depth of 20 as the one reason to
  // refuse.
  for (int i = 0; i < 20; ++i) deep.U8({0x01});
  for (int i = 0; i < 20; ++i) deep.U8({0x00});
  Bytes badSignature = File(Item(Raw{}));
  badSignature[1] = 0x0B;
  Bytes longName{0xFF, 0x0A, 0x00};
  // The fill runs to the end of the data, so a search for the end of the name finds no NUL.
  longName.resize(200, 'A');
  Bytes sizePastEnd = File(Item(Raw{}));
  // The size in the header stays as it was and now asks for one byte more than there is.
  sizePastEnd.pop_back();
  // The object has another class but sits in a resource with the usual picture name, so the
  // refusal has to come from the class.
  Bytes wrongClass = File(Item(Raw{}), "TSomethingElse");

  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"signature", badSignature},
      {"resource name without NUL", longName},
      {"stream size past the end", sizePastEnd},
      {"no List", Resource(noList.b)},
      {"List not a collection", Resource(listNotCollection.b)},
      {"wrong class", wrongClass},
      {"nesting deeper than 16", File(Item(deep))},
      {"item not starting with 01", File(Raw{}.U8({0x05, 0x00}).b)},
      {"value type 0x16", File(Item(Raw{}.S("Tag").U8({0x16})))},
      {"boolean given as integer", File(Item(Raw{}.S("Transparent").U8({0x02, 1})))},
      {"name given as integer", File(Item(Raw{}.S("name").U8({0x02, 1})))},
      {"unknown colour identifier", File(Item(Raw{}.S("TransparentColor").U8({0x07}).S("clPink")))},
      {"unknown system colour", File(Item(Raw{}.S("TransparentColor").U8({0x04, 0x40, 0, 0, 0x80})))},
      {"negative skip", File(Item(Raw{}.S("SkipWidth").U8({0x02, 0xFF})))},
      {"absurd pattern width", File(Item(Raw{}.S("PatternWidth").U8({0x04, 0, 0, 0, 0x40})))},
      {"Picture.Data not binary", File(Item(Raw{}.S("Picture.Data").U8({0x06}).S("x")))},
      {"unsupported graphic class", File(Item(Raw{}.S("Picture.Data").U8({0x0A}).U32(12).S("TJPEGImage").U8({0})))},
      {"TBitmap length past its data", File(Item(Raw{}.S("Picture.Data").U8({0x0A}).U32(12).S("TBitmap").U32(9)))},
  };
  for (const Case& c : cases) {
    const auto result = Pictures(c.file);
    EXPECT_FALSE(result) << c.what;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(result.error.rfind("test.dxg: ", 0), 0u) << c.what << ": " << result.error;
  }
  // The index counts from 0 and points at the unsupported graphic class. A case added or removed
  // above it would shift it.
  EXPECT_NE(Pictures(cases[16].file).error.find("TJPEGImage"), std::string::npos);
}

TEST(Stream, ColoursInEveryStoredForm) {
  struct Case {
    Raw value;
    // Expected values have blue in the high byte and red in the low one: 0xC8D0D4 is red 0xD4,
    // green 0xD0, blue 0xC8.
    Colour expected;
  };
  // Names are matched without regard to case. In the stored integers the low byte comes first, so
  // 0F 00 00 FF is 0xFF00000F, system colour 15. The last case is a plain two-byte colour, 0x3C5A.
  const Case cases[] = {
      {Raw{}.U8({0x07}).S("CLFUCHSIA"), 0xFF00FF},
      {Raw{}.U8({0x07}).S("clNone"), 0xFFFFFF},
      {Raw{}.U8({0x07}).S("clInfoBk"), 0xE1FFFF},
      {Raw{}.U8({0x04, 0x0F, 0, 0, 0xFF}), 0xC8D0D4},  // system colour 15, later style
      {Raw{}.U8({0x04, 0x18, 0, 0, 0x80}), 0xE1FFFF},  // system colour 24, early style
      {Raw{}.U8({0x04, 0, 0, 0, 0x20}), 0x000000},     // clDefault as an integer
      {Raw{}.U8({0x03, 0x5A, 0x3C}), 0x003C5A},
  };
  for (const Case& c : cases) {
    const auto list = Pictures(File(Item(Raw{}.S("TransparentColor").Add(c.value.b))));
    ASSERT_TRUE(list) << list.error;
    EXPECT_EQ(list.value->items[0].transparentColor, c.expected);
  }
}

TEST(Stream, EmptyPictureDataMeansNoPicture) {
  // A lone zero is a class name of length 0. The other form does name its class but brings no
  // bitmap bytes.
  for (const Bytes& data : {Bytes{0}, testing::BitmapData({})}) {
    const auto list = Pictures(testing::OneItemPictureFile(data));
    ASSERT_TRUE(list) << list.error;
    EXPECT_FALSE(list.value->items[0].HasPicture());
    EXPECT_EQ(list.value->items[0].PatternCount(), 0);
  }
}

Bytes WaveFile(const Bytes& riff, int maxPlaying = 0) {
  Raw p;
  // The count is stored as one signed byte, so 0xFF reaches the reader as -1 and values above 127
  // cannot be given here.
  p.S("Name").U8({0x06}).S("w").S("MaxPlayingCount").U8({0x02, static_cast<std::uint8_t>(maxPlaying)});
  p.S("Wave.WAVE").U8({0x0A}).U32(static_cast<std::uint32_t>(riff.size())).Add(riff);
  return File(Item(p), "TWaveCollectionComponent");
}

// The arguments are written as given, without checking one against another, so a test can declare
// a format or length that the bytes do not bear out. dataSize is what the chunk claims,
// dataPresent what really follows.
Bytes Riff(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint16_t blockAlign,
           std::uint32_t fmtSize, std::uint32_t dataSize, std::size_t dataPresent) {
  Raw r;
  testing::PutText(r.b, "RIFF");
  // The outer size stays 0. The case of whole frames below still reads, which shows that the
  // reader does not depend on this field.
  r.U32(0);
  testing::PutText(r.b, "WAVEfmt ");
  r.U32(fmtSize);
  testing::PutU16(r.b, tag);
  testing::PutU16(r.b, channels);
  r.U32(8000).U32(8000u * blockAlign);
  testing::PutU16(r.b, blockAlign);
  testing::PutU16(r.b, bits);
  // The fields above always fill 16 bytes. A larger fmtSize is padded with zeros, while a smaller
  // one only changes the declared size.
  r.b.resize(r.b.size() + (fmtSize > 16 ? fmtSize - 16 : 0), 0);
  testing::PutText(r.b, "data");
  r.U32(dataSize);
  r.b.resize(r.b.size() + dataPresent, 0x80);
  return r.b;
}

TEST(Stream, WaveItems) {
  const auto empty = Waves(WaveFile({}, 0xFF));
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_FALSE(empty.value->items[0].HasSound());
  EXPECT_EQ(empty.value->items[0].maxPlayingCount, 0);  // negative reads as 0
  EXPECT_TRUE(empty.value->items[0].CleanRiff().empty());

  // Frames take 4 bytes here, so 10 bytes hold two whole frames and the last 2 bytes are dropped.
  const auto odd = Waves(WaveFile(Riff(1, 2, 16, 4, 16, 10, 10)));
  ASSERT_TRUE(odd) << odd.error;
  EXPECT_EQ(odd.value->items[0].samples.size(), 8u);  // whole frames only

  struct Case {
    const char* what;
    Bytes riff;
  };
  Bytes notRiff = Riff(1, 1, 8, 1, 16, 4, 4);
  notRiff[0] = 'X';
  Bytes noData = Riff(1, 1, 8, 1, 16, 0, 0);
  // With no samples the file ends in the tag and size of the data chunk, and cutting those 8 bytes
  // removes the chunk altogether.
  noData.resize(noData.size() - 8);
  const Case cases[] = {
      {"not RIFF", notRiff},
      {"float samples", Riff(3, 1, 32, 4, 16, 4, 4)},
      {"24-bit", Riff(1, 1, 24, 3, 16, 3, 3)},
      {"three channels", Riff(1, 3, 8, 3, 16, 3, 3)},
      {"format chunk of 14 bytes", Riff(1, 1, 8, 1, 14, 4, 4)},
      {"block align 0", Riff(1, 1, 8, 0, 16, 4, 4)},
      {"data past the end", Riff(1, 1, 8, 1, 16, 40, 4)},
      {"no data chunk", noData},
  };
  for (const Case& c : cases) {
    const auto result = Waves(WaveFile(c.riff));
    EXPECT_FALSE(result) << c.what;
    // The message must name the property at fault, whichever check refused the wave.
    EXPECT_NE(result.error.find("Wave.WAVE"), std::string::npos) << c.what << ": " << result.error;
  }
}

// Waves the game would have to blow up to the device's rate: a tiny sample rate, or more sound
// than a game holds. The one-line message names the item.
TEST(Stream, ImplausibleWavesAreRefusedByName) {
  const WaveFormat tiny{1, 200, 8};
  const WaveFormat slow{1, 1000, 8};
  // One byte per frame at 1000 frames a second makes 500,000 bytes last 500 s. One such wave is
  // under the limit of 900 s, two together reach 1000 s, so the second item is the one named.
  const std::vector<std::uint8_t> minutes(500 * 1000, 0x80);  // 500 s at 1000 Hz
  struct Case {
    const char* what;
    WaveList list;
    std::string message;
  };
  const Case cases[] = {
      {"tiny rate", {{MakeWave("beep", false, {1, 44100, 16}, {0, 0}), MakeWave("hum", false, tiny, {1, 2, 3})}},
       "w.dxw: item 1 \"hum\": Wave.WAVE: the sample rate 200 Hz is outside 1000 to 1000000 Hz"},
      {"too long together", {{MakeWave("a", true, slow, minutes), MakeWave("b", true, slow, minutes)}},
       "w.dxw: item 1 \"b\": the waves of the file play for more than 900 seconds together"},
  };
  for (const Case& c : cases) {
    // The writer encodes these waves without complaint, so the refusal under test comes from the
    // reader.
    const std::vector<std::uint8_t> file = EncodeWaveList(c.list);
    const ReadResult<WaveList> read = ReadWaveListBytes(file, "w.dxw");
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(read.error, c.message) << c.what;
  }
  // The lower limit of the rate is inclusive, and the same 500 s that fail in a pair pass alone.
  const WaveList lowest{{MakeWave("low", false, slow, minutes)}};
  EXPECT_TRUE(ReadWaveListBytes(EncodeWaveList(lowest), "w.dxw")) << "1000 Hz and 500 s are playable";
}

// Every cut of a valid file, with the stream size made to agree, is refused without a crash.
TEST(Stream, CutsAtEveryOffsetAreRefused) {
  for (const char* name : {"pixel-formats.dxg", "item-kinds.dxg", "waves.dxw", "wave-quirks.dxw"}) {
    const Bytes whole = testing::ReadBytes(testing::FixtureDir() / name);
    ASSERT_FALSE(whole.empty()) << name;
    const bool wave = std::string_view(name).ends_with(".dxw");
    // The header is 10 bytes plus the name, 21 letters for waves and 24 for pictures.
    const std::size_t header = wave ? 31 : 34;
    for (std::size_t length = 0; length < whole.size(); ++length) {
      Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      // A cut inside the header has no complete size field to correct, and writing to it would run
      // past the end of the data.
      if (length >= header) {
        const auto s = static_cast<std::uint32_t>(length - header);
        // The size is the last four bytes of the header, low byte first. Without this step each
        // cut would be refused for its size alone, and the code that reads values and items would
        // never meet the cut.
        for (int i = 0; i < 4; ++i) cut[header - 4 + i] = static_cast<std::uint8_t>(s >> (8 * i));
      }
      const bool refused = wave ? !Waves(cut) : !Pictures(cut);
      ASSERT_TRUE(refused) << name << " cut at " << length;
    }
  }
}

// Memory the reading of `file` adds at its peak, in MB, measured in a child process; its
// outcome ("read N items" or the message) in `outcome`.
long ReadingPeakMb(const Bytes& file, std::string& outcome) {
  // The peak that getrusage reports never falls during the life of a process. A child for each
  // case keeps earlier, larger peaks from hiding what this reading adds.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto list = ReadImageListBytes(file, "test.dxg");
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // Linux gives the peak in kilobytes, so dividing by 1024 makes it MB. The child sends one text
    // such as "3|read 1 items".
    const std::string text = std::to_string((after.ru_maxrss - before.ru_maxrss) / 1024) + "|" +
                             (list ? "read " + std::to_string(list.value->items.size()) + " items" : list.error);
    // _exit ends the child at once, so it does not run the exit handlers or flush the output
    // buffers it copied from the test program.
    if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  // The loop ends when every write end is closed, which is why the parent closes its own copy
  // first. Reading comes before waiting, so the child cannot be stuck on a full pipe.
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  const std::size_t bar = text.find('|');
  // A child that died before writing leaves no bar. The result is then -1, which the caller's
  // lower bound turns into a failure.
  if (bar == std::string::npos) return -1;
  outcome = text.substr(bar + 1);
  return std::stol(text.substr(0, bar));
}

// Small files that declare much: the reader refuses what the bytes cannot describe, checks
// the pixels a collection declares before decoding any, and keeps only the properties it uses.
// Each case: the outcome, and the memory reading added at its peak (at most 24 MB beyond the
// file's own size, here at most 6 MB).
TEST(Stream, SmallFilesCannotMakeTheReaderHoldMuch) {
  // The pictures have 8 bits per pixel, run-length compression and a palette of two colours, black
  // and white. The size field matches the codes, so only width and height overstate the content.
  const auto rlePicture = [](int width, int height, const Bytes& codes) {
    return testing::TdibData(Dib40(width, height, 8, 1, static_cast<std::uint32_t>(codes.size()), 2,
                                   Bytes{0, 0, 0, 0, 255, 255, 255, 0}, codes));
  };
  const auto picture = [](const Bytes& data) {
    Raw p;
    p.S("Picture.Data").U8({0x0A}).U32(static_cast<std::uint32_t>(data.size())).Add(data);
    return Item(p);
  };
  Raw emptyProperties;
  // Each of these properties takes 3 bytes, which makes 6 MB of input whose values are not used.
  for (int i = 0; i < 2'000'000; ++i) emptyProperties.S("X").U8({0x00});
  Raw repeatedNames;
  // The same name arrives half a million times at 8 bytes each, so keeping every copy would show
  // in the peak.
  for (int i = 0; i < 500'000; ++i) repeatedNames.S("Name").U8({0x06}).S("n");
  Bytes manyItems;
  // An empty item is just its opening and closing byte, so 65536 of them fit in 128 KB.
  for (int i = 0; i < 65536; ++i) manyItems.insert(manyItems.end(), {0x01, 0x00});
  // 8192 x 6144 is 50,331,648 pixels. One such picture stays under the limit of 67,108,864 and two
  // exceed it, so only a sum over the whole file can refuse them. They bring no pixel data, so the
  // expected message also shows that the sum is checked before decoding.
  Bytes twoLarge = picture(testing::TdibData(Dib40(8192, 6144, 24, 0, 0, 0, {}, {})));
  twoLarge.insert(twoLarge.end(), twoLarge.begin(), twoLarge.end());

  struct Case {
    const char* what;
    Bytes file;
    std::string outcome;
  };
  // 16384 x 4096 is exactly the pixel limit, so the first picture is not refused for its area but
  // for having too few codes. The second shows that short data alone is no fault: one run of 200
  // pixels and an end mark are accepted for 200 x 200.
  const std::vector<Case> cases = {
      {"run-length picture of 16 bytes declaring 16384 x 4096",
       File(picture(rlePicture(16384, 4096, Bytes{255, 1, 0, 0, 255, 1, 0, 0, 255, 1, 0, 0, 255, 1, 0, 1}))),
       "test.dxg: item 0: Picture.Data: run-length data of 16 bytes cannot describe 16384 x 4096 pixels"},
      {"run-length picture of 200 x 200 in 4 bytes", File(picture(rlePicture(200, 200, Bytes{200, 1, 0, 1}))),
       "read 1 items"},
      {"two pictures declaring 48 M pixels each, no pixel data", File(twoLarge),
       "test.dxg: the pictures of the file declare more than 67108864 pixels together"},
      {"6 MB of unknown empty properties", File(Item(emptyProperties)), "read 1 items"},
      {"3 MB of names repeated", File(Item(repeatedNames)), "read 1 items"},
      {"65536 empty items", File(manyItems), "read 65536 items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string outcome;
    const long peakMb = ReadingPeakMb(c.file, outcome);
    std::cout << c.what << ": " << c.file.size() << " bytes, " << outcome << ", peak +" << peakMb << " MB\n";
    EXPECT_EQ(outcome, c.outcome);
    // This catches the -1 of a failed measurement, which would otherwise pass the upper bound.
    EXPECT_GE(peakMb, 0);
    // The shift rounds the file size down to whole MB, so the 6,000,000 bytes of empty properties
    // add 5 and allow 29 MB.
    EXPECT_LE(peakMb, 24 + static_cast<long>(c.file.size() >> 20));
  }
}

}  // namespace
}  // namespace orb::assets
