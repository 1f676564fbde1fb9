// The streamed-component container of both collection kinds: a resource entry holding a
// "TPF0" object whose `List` property is a collection of items.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/byte_io.h"

namespace orb::assets {

enum class ValueType : std::uint8_t {
  Null = 0x00, List = 0x01, Int8 = 0x02, Int16 = 0x03, Int32 = 0x04, Extended = 0x05,
  String = 0x06, Ident = 0x07, False = 0x08, True = 0x09, Binary = 0x0A, Set = 0x0B,
  LString = 0x0C, Nil = 0x0D, Collection = 0x0E, Single = 0x0F, Currency = 0x10, Date = 0x11,
  WString = 0x12, Int64 = 0x13, Utf8String = 0x14, Double = 0x15,
};

// One property value. Nested values (lists, sets, collections) are checked and skipped.
struct Value {
  ValueType type = ValueType::Null;
  std::int64_t integer = 0;            // Int8, Int16, Int32, Int64
  std::string text;                    // strings as UTF-8; Ident as stored
  std::span<const std::uint8_t> binary;  // Binary: a view into the file

  bool IsInteger() const;
  bool IsString() const;
  bool IsBoolean() const { return type == ValueType::False || type == ValueType::True; }
};

struct Property {
  std::string name;
  Value value;
};
using StreamedItem = std::vector<Property>;

// The root object's class and the resource entry's name of each kind of collection.
inline constexpr std::string_view kPictureClass = "TPictureCollectionComponent";
inline constexpr std::string_view kWaveClass = "TWaveCollectionComponent";
inline constexpr std::string_view kPictureResource = "DELPHIXPICTURECOLLECTION";
inline constexpr std::string_view kWaveResource = "DELPHIXWAVECOLLECTION";

inline constexpr std::size_t kMaxItems = 65536;
inline constexpr int kMaxNesting = 16;

// The items of the collection file `file` whose root object has class `className`, each
// with the properties named in `kept` (ignoring case; the last of a name; every property when
// `kept` is empty). Throws FormatError naming what is wrong.
std::vector<StreamedItem> ReadCollectionItems(std::span<const std::uint8_t> file,
                                              std::string_view className,
                                              std::span<const std::string_view> kept = {});

// Writes a collection file in the form the reader expects, property by property.
class CollectionWriter {
 public:
  explicit CollectionWriter(std::string_view className);
  void BeginItem() { out_.U8(0x01); }
  void EndItem() { out_.U8(0x00); }
  void Integer(std::string_view name, std::int64_t value);
  void Boolean(std::string_view name, bool value);
  void String(std::string_view name, std::string_view utf8);
  void Ident(std::string_view name, std::string_view ident);
  void Binary(std::string_view name, std::span<const std::uint8_t> data);
  // Closes the stream and wraps it in a resource entry called `resourceName`.
  std::vector<std::uint8_t> Finish(std::string_view resourceName);

 private:
  void Name(std::string_view name);
  ByteWriter out_;
};

}  // namespace orb::assets
