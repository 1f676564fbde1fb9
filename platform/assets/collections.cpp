/*
 * Reads collections of pictures and waves into lists of items and encodes such lists back into
 * collection files. Reading runs in two stages: the stream is split into named properties, then
 * each item is built from its own. Faults travel as FormatError and gain context on the way up,
 * until ReadList turns them into one message with the file name. Budgets for pixels and seconds
 * are shared by the items of a file, so many moderate items are limited just like one huge one.
 */
#include "platform/assets/collections.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/assets/byte_io.h"
#include "platform/assets/colours.h"
#include "platform/assets/component_stream.h"
#include "platform/assets/dib.h"
#include "platform/assets/text.h"
#include "platform/assets/wave.h"
#include "platform/files/ascii.h"
#include "platform/files/files.h"

namespace orb::assets {
namespace {

// Pattern sizes and gaps larger than any picture are refused.
constexpr int kMaxPatternValue = kMaxPictureSide;

// Searches from the back, so among items of the same name the last one wins. The test comes before
// the decrement, which lets index 0 be visited and makes an empty list give -1.
template <typename Item>
int LastIndexOf(const std::vector<Item>& items, std::string_view name) {
  for (std::size_t i = items.size(); i-- > 0;) {
    if (files::EqualIgnoringCase(items[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// The stored integer is wider than an int, so the range is checked before narrowing.
int AsInt(const Property& p) {
  if (!p.value.IsInteger()) Fail("property " + p.name + " is not an integer");
  if (p.value.integer < std::numeric_limits<std::int32_t>::min() ||
      p.value.integer > std::numeric_limits<std::int32_t>::max()) {
    Fail("property " + p.name + " is out of range");
  }
  return static_cast<int>(p.value.integer);
}

// Pattern sizes may be negative, because Width() and Height() take anything not above zero to mean
// the whole picture. Gaps may not, as they are added to the step between patterns.
int AsPatternValue(const Property& p, bool allowNegative) {
  const int v = AsInt(p);
  if (!allowNegative && v < 0) Fail("property " + p.name + " is negative");
  if (v > kMaxPatternValue) {
    Fail("property " + p.name + " is " + std::to_string(v) + ", above " + std::to_string(kMaxPatternValue));
  }
  return v;
}

bool AsBool(const Property& p) {
  if (!p.value.IsBoolean()) Fail("property " + p.name + " is not a boolean");
  return p.value.type == ValueType::True;
}

std::string AsString(const Property& p) {
  if (!p.value.IsString()) Fail("property " + p.name + " is not a string");
  return p.value.text;
}

// Gives a view, not a copy. BuildWaveItem relies on it lying inside the file's bytes to work out
// an offset.
std::span<const std::uint8_t> AsBinary(const Property& p) {
  if (p.value.type != ValueType::Binary) Fail("property " + p.name + " is not binary data");
  return p.value.binary;
}

Colour AsColour(const Property& p) {
  if (p.value.type == ValueType::Ident) {
    const auto c = ResolveColourIdent(p.value.text);
    if (!c) Fail("colour identifier \"" + p.value.text + "\" is unknown");
    return *c;
  }
  // The range covers both signed and unsigned 32-bit values, because the same bits can be stored
  // either way: -1 and 4294967295 both become 0xFFFFFFFF in the cast below.
  if (!p.value.IsInteger() || p.value.integer < std::numeric_limits<std::int32_t>::min() ||
      p.value.integer > std::numeric_limits<std::uint32_t>::max()) {
    Fail("property " + p.name + " is not a colour");
  }
  const auto c = ResolveStoredColour(static_cast<std::uint32_t>(p.value.integer));
  if (!c) Fail("system colour index " + std::to_string(p.value.integer & 0xFF) + " is unknown");
  return *c;
}

// Picture.Data: a graphic class name and that class's data; nullopt for no picture.
std::optional<Picture> DecodePictureData(std::span<const std::uint8_t> data) {
  ByteReader r(data);
  const std::string graphicClass = r.ShortString("graphic class");
  const auto rest = data.subspan(r.Offset());
  if (graphicClass.empty()) return std::nullopt;
  if (graphicClass == "TDIB") return DecodeTdib(rest);
  if (graphicClass == "TBitmap") {
    // A bitmap has a 32-bit length between the class name and its data; a length of zero means no
    // picture.
    ByteReader bitmap(rest);
    const std::uint32_t length = bitmap.U32("TBitmap length");
    if (length == 0) return std::nullopt;
    return DecodeBmpFile(bitmap.Take(length, "TBitmap data"));
  }
  Fail("pictures of class \"" + graphicClass + "\" are not supported");
}

// The pixels Picture.Data declares, read from its header alone; 0 for no picture.
std::int64_t DeclaredPicturePixels(std::span<const std::uint8_t> data) {
  // Steps over the same prefix as DecodePictureData; the two must change together, or the early
  // check would measure something other than what is decoded.
  ByteReader r(data);
  const std::string graphicClass = r.ShortString("graphic class");
  const auto rest = data.subspan(r.Offset());
  if (graphicClass == "TDIB") return DeclaredPixels(rest, false);
  if (graphicClass != "TBitmap") return 0;  // none, or a class the decoder refuses
  ByteReader bitmap(rest);
  const std::uint32_t length = bitmap.U32("TBitmap length");
  return length == 0 ? 0 : DeclaredPixels(bitmap.Take(length, "TBitmap data"), true);
}

// The names of the properties each kind of item is built from.
constexpr std::string_view kImageProperties[] = {"Name", "PatternWidth", "PatternHeight", "SkipWidth", "SkipHeight",
                                                 "SystemMemory", "Transparent", "TransparentColor", "Picture.Data"};
// These names match the branches in BuildWaveItem and the properties EncodeWaveList writes, so a
// new property has to be added in all three places.
constexpr std::string_view kWaveProperties[] = {"Name", "Looped", "MaxPlayingCount", "Wave.WAVE"};

// Alpha 0 where the pixel matches the key colour at 5-6-5 precision.
void ApplyColourKey(ImageItem& item) {
  if (!item.transparent) return;
  const Colour key = item.transparentColor;
  for (std::size_t i = 0; i + 3 < item.rgba.size(); i += 4) {
    const std::uint8_t* p = &item.rgba[i];
    // Red and blue lose their low three bits and green its low two. With a key red of 255, a pixel
    // red of 248 matches (both give 31) but 247 does not (30).
    if ((p[0] >> 3) == (Red(key) >> 3) && (p[1] >> 2) == (Green(key) >> 2) &&
        (p[2] >> 3) == (Blue(key) >> 3)) {
      item.rgba[i + 3] = 0;
    }
  }
}

// Properties may come in any order; unknown names are ignored and a repeated one overrides the
// earlier. The budget belongs to the whole file and is reduced by each picture decoded.
ImageItem BuildImageItem(const StreamedItem& properties, std::int64_t& pixelBudget) {
  ImageItem item;
  for (const Property& p : properties) {
    const std::string_view n = p.name;
    if (files::EqualIgnoringCase(n, "Name")) {
      item.name = AsString(p);
    } else if (files::EqualIgnoringCase(n, "PatternWidth")) {
      item.patternWidth = AsPatternValue(p, true);
    } else if (files::EqualIgnoringCase(n, "PatternHeight")) {
      item.patternHeight = AsPatternValue(p, true);
    } else if (files::EqualIgnoringCase(n, "SkipWidth")) {
      item.skipWidth = AsPatternValue(p, false);
    } else if (files::EqualIgnoringCase(n, "SkipHeight")) {
      item.skipHeight = AsPatternValue(p, false);
    } else if (files::EqualIgnoringCase(n, "SystemMemory")) {
      item.systemMemory = AsBool(p);
    } else if (files::EqualIgnoringCase(n, "Transparent")) {
      item.transparent = AsBool(p);
    } else if (files::EqualIgnoringCase(n, "TransparentColor")) {
      item.transparentColor = AsColour(p);
    } else if (files::EqualIgnoringCase(n, "Picture.Data")) {
      std::optional<Picture> picture;
      try {
        picture = DecodePictureData(AsBinary(p));
      } catch (const FormatError& e) {
        // Thrown again with the property's name in front. ReadList adds the file and the item, so
        // the user sees: file: item 3 "Ball": Picture.Data: reason.
        Fail(std::string("Picture.Data: ") + e.what());
      }
      item.pictureWidth = picture ? picture->width : 0;
      item.pictureHeight = picture ? picture->height : 0;
      item.rgba = picture ? std::move(picture->rgba) : std::vector<std::uint8_t>{};
      // Widened before multiplying, so that the product cannot overflow an int. This charges the
      // size actually decoded, in addition to the check on declared sizes.
      pixelBudget -= static_cast<std::int64_t>(item.pictureWidth) * item.pictureHeight;
      if (pixelBudget < 0) Fail("the pictures of the file hold too many pixels together");
    }
  }
  // Has to wait until all properties are read: EncodeImageList, for one, writes Transparent and
  // TransparentColor after the picture.
  ApplyColourKey(item);
  return item;
}

// `file` must be the start of the buffer the properties were read from, since the position of the
// samples is measured from it.
WaveItem BuildWaveItem(const StreamedItem& properties, const std::uint8_t* file, double& secondsBudget) {
  WaveItem item;
  for (const Property& p : properties) {
    const std::string_view n = p.name;
    if (files::EqualIgnoringCase(n, "Name")) {
      item.name = AsString(p);
    } else if (files::EqualIgnoringCase(n, "Looped")) {
      item.looped = AsBool(p);
    } else if (files::EqualIgnoringCase(n, "MaxPlayingCount")) {
      // A negative count is taken as 0 instead of being refused.
      item.maxPlayingCount = std::max(0, AsInt(p));
    } else if (files::EqualIgnoringCase(n, "Wave.WAVE")) {
      const auto riff = AsBinary(p);
      item.stored.assign(riff.begin(), riff.end());
      // Cleared first, so that a repeated Wave.WAVE with empty data leaves nothing of the earlier
      // wave behind. Empty data is no fault: the item simply has no samples.
      item.format = {};
      item.samples.clear();
      item.samplesAt = 0;
      if (!riff.empty()) {
        try {
          DecodedWave wave = DecodeRiffWave(riff);
          item.format = wave.format;
          item.samples = std::move(wave.samples);
          // The position in the whole file: where the RIFF data starts plus where the samples
          // start within it. Data at 1000 with samples at 44 gives 1044.
          item.samplesAt = static_cast<std::size_t>(riff.data() - file) + wave.samplesAt;
        } catch (const FormatError& e) {
          Fail(std::string("Wave.WAVE: ") + e.what());
        }
        // Seconds() works from the format and samples, so both must be set by now.
        secondsBudget -= item.Seconds();
        if (secondsBudget < 0) {
          Fail("the waves of the file play for more than " + std::to_string(kMaxWaveListSeconds) +
               " seconds together");
        }
      }
    }
  }
  return item;
}

// Works from the raw properties because it is needed when building the item has failed. The index
// counts from 0, and a Name that is not a string is left out.
std::string ItemLabel(std::size_t index, const StreamedItem& properties) {
  std::string label = "item " + std::to_string(index);
  for (const Property& p : properties) {
    if (files::EqualIgnoringCase(p.name, "Name") && p.value.IsString()) label += " \"" + p.value.text + "\"";
  }
  return label;
}

// The pictures of the items together may not declare more pixels than the budget: checked
// from their headers before any is decoded.
void CheckDeclaredPixels(const std::vector<StreamedItem>& items) {
  std::int64_t declared = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (const Property& p : items[i]) {
      // A Picture.Data of the wrong type is passed over here; AsBinary reports it when the item is
      // built.
      if (!files::EqualIgnoringCase(p.name, "Picture.Data") || p.value.type != ValueType::Binary) continue;
      try {
        declared += DeclaredPicturePixels(p.value.binary);
      } catch (const FormatError& e) {
        Fail(ItemLabel(i, items[i]) + ": Picture.Data: " + e.what());
      }
      // Tested after each picture, so the sum stops growing as soon as it passes the limit.
      if (declared > kMaxPicturePixels) {
        Fail("the pictures of the file declare more than " + std::to_string(kMaxPicturePixels) +
             " pixels together");
      }
    }
  }
}

// Reads the collection and builds each item, or gives one message naming file and fault.
template <typename List, typename Check, typename Build>
ReadResult<List> ReadList(std::span<const std::uint8_t> bytes, std::string_view fileName,
                          std::string_view className, std::span<const std::string_view> properties, Check check,
                          Build build) {
  // The result is all or nothing: one bad item discards the list, and the value is set only after
  // the last item is built. Only FormatError becomes a message; other exceptions pass through to
  // the caller.
  ReadResult<List> result;
  std::vector<StreamedItem> streamed;
  try {
    streamed = ReadCollectionItems(bytes, className, properties);
    check(streamed);
  } catch (const FormatError& e) {
    result.error = std::string(fileName) + ": " + e.what();
    return result;
  }
  List list;
  for (std::size_t i = 0; i < streamed.size(); ++i) {
    try {
      // Items are built in file order, so the message for an exhausted budget names the item that
      // crossed the limit.
      list.items.push_back(build(streamed[i]));
    } catch (const FormatError& e) {
      result.error = std::string(fileName) + ": " + ItemLabel(i, streamed[i]) + ": " + e.what();
      return result;
    }
  }
  result.value = std::move(list);
  return result;
}

// The file's bytes live only until this returns, so the items must own copies of whatever they
// keep. An error from reading the file is passed on unchanged.
template <typename List>
ReadResult<List> ReadListFile(const std::filesystem::path& path,
                              ReadResult<List> (*read)(std::span<const std::uint8_t>, std::string_view)) {
  const ReadResult<std::string> bytes = files::ReadFile(path, kMaxCollectionFileSize);
  if (!bytes) return ReadResult<List>::Failed(bytes.error);
  return read({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path.string());
}

}  // namespace

// A pattern size of zero or less stands for the whole picture.
int ImageItem::Width() const { return patternWidth > 0 ? patternWidth : pictureWidth; }
int ImageItem::Height() const { return patternHeight > 0 ? patternHeight : pictureHeight; }

int ImageItem::PatternCount() const {
  if (!HasPicture()) return 0;
  const std::int64_t w = Width(), h = Height();
  // A pattern as large as the picture counts once, whatever the gaps are.
  if (w == pictureWidth && h == pictureHeight) return 1;
  const std::int64_t stepX = w + skipWidth, stepY = h + skipHeight;
  // Guards the divisions below against gaps that cancel out the pattern size. Items read from a
  // file cannot have negative gaps, but items filled in by other code might.
  if (stepX <= 0 || stepY <= 0) return 0;
  // The last column needs no gap after it, so one gap is added to the picture. Width 100 with
  // patterns of 32 and gaps of 2 gives 102 / 34 = 3 columns, where 100 / 34 would lose one.
  const std::int64_t cols = (pictureWidth + skipWidth) / stepX;
  const std::int64_t rows = (pictureHeight + skipHeight) / stepY;
  return static_cast<int>(std::max<std::int64_t>(0, cols) * std::max<std::int64_t>(0, rows));
}

// Numbers the patterns row by row from the top left. With 3 columns, a width of 32 and a gap of 2,
// pattern 4 is column 1 of row 1, so its x is 34. The range check comes first and also guarantees
// that `cols` is at least 1 for the division.
Rect ImageItem::PatternRect(int pattern) const {
  if (pattern < 0 || pattern >= PatternCount()) return {};
  const int w = Width(), h = Height();
  if (w == pictureWidth && h == pictureHeight) return {0, 0, w, h};
  const int cols = (pictureWidth + skipWidth) / (w + skipWidth);
  return {(pattern % cols) * (w + skipWidth), (pattern / cols) * (h + skipHeight), w, h};
}

int ImageList::IndexOf(std::string_view name) const { return LastIndexOf(items, name); }
// The pointer goes into `items`, so it holds only until that vector is changed; null when no item
// has the name.
const ImageItem* ImageList::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
}

int WaveList::IndexOf(std::string_view name) const { return LastIndexOf(items, name); }
// Null and lifetime are as for ImageList::Find.
const WaveItem* WaveList::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
}

// Counts whole frames only: 88202 bytes at 4 bytes a frame are 22050 frames, which is 0.5 seconds
// at 44100 a second. Without a usable format the result is 0, so an empty wave takes nothing from
// the budget.
double WaveItem::Seconds() const {
  const int frameBytes = BytesPerFrame(format);
  if (frameBytes <= 0 || format.samplesPerSecond <= 0) return 0.0;
  return static_cast<double>(samples.size() / static_cast<std::size_t>(frameBytes)) /
         format.samplesPerSecond;
}

// Rebuilds the RIFF data from the decoded format and samples, whereas `stored` holds the bytes as
// they were read. Zero channels marks an item without a wave and gives empty data, which
// BuildWaveItem accepts.
std::vector<std::uint8_t> WaveItem::CleanRiff() const {
  if (format.channels == 0) return {};
  return EncodeRiffWave(format, samples);
}

WaveItem MakeWave(std::string name, bool looped, WaveFormat format,
                  std::vector<std::uint8_t> samples) {
  WaveItem item;
  item.name = std::move(name);
  item.looped = looped;
  item.format = format;
  item.samples = std::move(samples);
  // Must come after the format and samples are set, as it is encoded from them.
  item.stored = item.CleanRiff();
  return item;
}

ReadResult<ImageList> ReadImageListBytes(std::span<const std::uint8_t> bytes,
                                         std::string_view fileName) {
  // A fresh budget for each file. The lambda holds it by reference, so the items draw on the same
  // amount.
  std::int64_t pixelBudget = kMaxPicturePixels;
  return ReadList<ImageList>(bytes, fileName, kPictureClass, kImageProperties, CheckDeclaredPixels,
                             [&](const StreamedItem& item) { return BuildImageItem(item, pixelBudget); });
}

ReadResult<WaveList> ReadWaveListBytes(std::span<const std::uint8_t> bytes,
                                       std::string_view fileName) {
  double secondsBudget = kMaxWaveListSeconds;
  // Waves have no check ahead of building; their limit is applied one by one as they are decoded.
  return ReadList<WaveList>(
      bytes, fileName, kWaveClass, kWaveProperties, [](const std::vector<StreamedItem>&) {},
      [&](const StreamedItem& item) { return BuildWaveItem(item, bytes.data(), secondsBudget); });
}

ReadResult<ImageList> ReadImageList(const std::filesystem::path& path) {
  return ReadListFile<ImageList>(path, ReadImageListBytes);
}

ReadResult<WaveList> ReadWaveList(const std::filesystem::path& path) {
  return ReadListFile<WaveList>(path, ReadWaveListBytes);
}

// The futures come in the order of the paths. A failed read arrives as an error in its result, not
// as an exception, when the fault is one ReadImageList reports.
std::vector<std::future<ReadResult<ImageList>>> StartReadingImageLists(
    const std::vector<std::filesystem::path>& paths) {
  std::vector<std::future<ReadResult<ImageList>>> reading;
  reading.reserve(paths.size());
  for (const std::filesystem::path& path : paths) {
    // With both policies allowed, the library may start a thread or run the read only when its
    // result is asked for. The path is copied, so the caller's vector need not outlive the call.
    reading.push_back(std::async(std::launch::async | std::launch::deferred,
                                 [path] { return ReadImageList(path); }));
  }
  return reading;
}

std::vector<std::uint8_t> EncodeImageList(const ImageList& list) {
  CollectionWriter out(kPictureClass);
  for (const ImageItem& item : list.items) {
    out.BeginItem();
    if (!item.name.empty()) out.String("Name", item.name);
    out.Integer("PatternHeight", item.patternHeight);
    out.Integer("PatternWidth", item.patternWidth);
    if (item.HasPicture()) {
      // The class name as DecodePictureData expects it: a length byte of 4, then the four letters.
      std::vector<std::uint8_t> data{4, 'T', 'D', 'I', 'B'};
      const auto dib = EncodeTdib(item.pictureWidth, item.pictureHeight, item.rgba);
      data.insert(data.end(), dib.begin(), dib.end());
      out.Binary("Picture.Data", data);
    }
    if (item.skipHeight != 0) out.Integer("SkipHeight", item.skipHeight);
    if (item.skipWidth != 0) out.Integer("SkipWidth", item.skipWidth);
    out.Boolean("SystemMemory", item.systemMemory);
    out.Boolean("Transparent", item.transparent);
    // Keeps the 24 colour bits only. A colour with an identifier is written as that name, others
    // as a number; AsColour reads both forms.
    const Colour key = item.transparentColor & 0xFFFFFFu;
    if (const auto ident = IdentForColour(key)) {
      out.Ident("TransparentColor", *ident);
    } else {
      out.Integer("TransparentColor", key);
    }
    out.EndItem();
  }
  return out.Finish(kPictureResource);
}

std::vector<std::uint8_t> EncodeWaveList(const WaveList& list) {
  CollectionWriter out(kWaveClass);
  for (const WaveItem& item : list.items) {
    out.BeginItem();
    if (!item.name.empty()) out.String("Name", item.name);
    out.Boolean("Looped", item.looped);
    out.Integer("MaxPlayingCount", item.maxPlayingCount);
    // Written from the decoded samples, not from `stored`, so anything else the original data held
    // is not carried over.
    out.Binary("Wave.WAVE", item.CleanRiff());
    out.EndItem();
  }
  return out.Finish(kWaveResource);
}

}  // namespace orb::assets
