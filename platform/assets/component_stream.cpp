/*
 * Reads and writes collection files: a small resource header around a binary object stream whose
 * List property holds the items. ReadCollectionItems checks the header, cuts out the stream and
 * hands it to StreamParser, which walks it once by recursive descent, consuming skipped values
 * byte for byte because their length is known only by parsing them. CollectionWriter produces the
 * same layout: the constructor opens the list, items and their properties follow in order, and
 * Finish closes and wraps it. Binary values that are read stay views into the caller's bytes,
 * which must outlive the items.
 */
#include "platform/assets/component_stream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/assets/text.h"
#include "platform/files/ascii.h"

namespace orb::assets {
namespace {

std::string Hex(unsigned v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[(v >> 4) & 0xF] + kDigits[v & 0xF];
}

// An empty result means neither known class; ReadRoot uses that to choose between naming the kind
// of file and quoting the class.
std::string_view KindOfClass(std::string_view className) {
  if (files::EqualIgnoringCase(className, kPictureClass)) return "a picture collection";
  if (files::EqualIgnoringCase(className, kWaveClass)) return "a wave collection";
  return {};
}

class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> stream, std::span<const std::string_view> kept)
      : r_(stream), kept_(kept) {}

  std::vector<StreamedItem> ReadRoot(std::string_view className) {
    const auto magic = r_.Take(4, "stream signature");
    if (std::string_view(reinterpret_cast<const char*>(magic.data()), 4) != "TPF0") {
      Fail("the component stream does not start with \"TPF0\"");
    }
    std::vector<StreamedItem> items;
    bool hasList = false;
    const std::string rootClass = ReadObjectHeader(1);
    // A wave file opened as pictures thus reports "the file is a wave collection, not a picture
    // collection".
    if (!files::EqualIgnoringCase(rootClass, className)) {
      const std::string_view kind = KindOfClass(rootClass);
      Fail(kind.empty() ? "the stream holds an object of class \"" + rootClass + "\", not " +
                              std::string(KindOfClass(className))
                        : "the file is " + std::string(kind) + ", not " +
                              std::string(KindOfClass(className)));
    }
    while (true) {
      const std::string name = r_.ShortString("property name");
      if (name.empty()) break;
      if (files::EqualIgnoringCase(name, "List")) {
        if (r_.U8("value type") != static_cast<std::uint8_t>(ValueType::Collection)) {
          Fail("property List is not a collection");
        }
        // A repeated List replaces the earlier one, as a repeated property does within an item.
        items.clear();
        ReadCollection(2, &items);
        hasList = true;
      } else {
        ReadValue(2);
      }
    }
    // The child objects follow the property list and must be parsed even though nothing in them is
    // kept, so that a damaged tail is still reported.
    ReadChildren(1);
    if (!hasList) Fail("the stream has no List property");
    return items;
  }

 private:
  // [prefix] class name; returns the class.
  std::string ReadObjectHeader(int depth) {
    CheckDepth(depth);
    const std::uint8_t first = r_.PeekU8("object");
    // A high nibble of F marks an optional prefix byte; any other value is the length of the class
    // name, which is why the byte is only peeked at first. Bit 1 announces a position value, so F2
    // is followed by an integer and F1 directly by the class name.
    if ((first & 0xF0) == 0xF0) {
      r_.U8("object");
      if (first & 0x02) {
        Value position;
        ReadValue(depth + 1, &position);
        if (!position.IsInteger()) Fail("an object's position is not an integer");
      }
    }
    std::string className = r_.ShortString("class name");
    r_.ShortString("object name");
    return className;
  }

  // A nonzero byte is the start of the next child's header, so it is left in place for SkipObject;
  // the zero that ends the children is consumed afterwards.
  void ReadChildren(int depth) {
    while (r_.PeekU8("end of object") != 0) SkipObject(depth + 1);
    r_.U8("end of object");
  }

  // Recurses through ReadChildren one level deeper for each generation; the depth check in
  // ReadObjectHeader bounds that recursion.
  void SkipObject(int depth) {
    ReadObjectHeader(depth);
    ReadProperties(depth, nullptr);
    ReadChildren(depth);
  }

  // Depth 16 is accepted and 17 fails. Objects, values and collections share this one count, so
  // mixing them cannot get round the limit on stack use.
  static void CheckDepth(int depth) {
    if (depth > kMaxNesting) Fail("values are nested deeper than " + std::to_string(kMaxNesting));
  }

  // Properties up to the empty name that ends them; kept in `keep` when given.
  void ReadProperties(int depth, StreamedItem* keep) {
    while (true) {
      std::string name = r_.ShortString("property name");
      if (name.empty()) return;
      Value value;
      try {
        ReadValue(depth + 1, keep ? &value : nullptr);
      } catch (const FormatError& e) {
        // Each level puts its own place in front of the message and throws again, giving for
        // example "item 0: property Name: value type 0x16 is unknown".
        Fail("property " + name + ": " + e.what());
      }
      if (keep) Keep(*keep, std::move(name), std::move(value));
    }
  }

  // A property the reader uses is kept, once: a later one of the same name replaces it. So a
  // file's bytes cannot make the reader hold more than a few properties per item.
  void Keep(StreamedItem& item, std::string name, Value value) {
    if (!kept_.empty() && std::ranges::none_of(kept_, [&](std::string_view k) { return files::EqualIgnoringCase(k, name); })) {
      return;
    }
    const auto same = std::ranges::find_if(item, [&](const Property& p) { return files::EqualIgnoringCase(p.name, name); });
    // The replacement goes to the end, so an item's properties stand in the order of their last
    // occurrence.
    if (same != item.end()) item.erase(same);
    item.push_back({std::move(name), std::move(value)});
  }

  // 0E was read; items until 00, each [integer] 01 {property} 00.
  void ReadCollection(int depth, std::vector<StreamedItem>* keep) {
    CheckDepth(depth);
    std::size_t count = 0;
    while (true) {
      std::uint8_t tag = r_.U8("collection item");
      if (tag == 0) return;
      // The optional integer before an item is read to get past it and then dropped; items are
      // numbered by their order in the stream.
      if (tag == 0x02 || tag == 0x03 || tag == 0x04) {
        ReadIntegerPayload(static_cast<ValueType>(tag));
        tag = r_.U8("collection item");
      }
      if (tag != 0x01) Fail("a collection item starts with " + Hex(tag) + " instead of 0x01");
      // Counted even when the items are not kept. Item 65536 is accepted and the next one fails;
      // messages use count - 1, so numbering starts at 0.
      if (++count > kMaxItems) Fail("the collection has more than " + std::to_string(kMaxItems) + " items");
      StreamedItem item;
      try {
        ReadProperties(depth, keep ? &item : nullptr);
      } catch (const FormatError& e) {
        Fail("item " + std::to_string(count - 1) + ": " + e.what());
      }
      if (keep) keep->push_back(std::move(item));
    }
  }

  // Expects one of the four integer types. The casts to signed types extend the sign, so an Int8
  // byte of FF gives -1 and not 255.
  std::int64_t ReadIntegerPayload(ValueType type) {
    switch (type) {
      case ValueType::Int8: return static_cast<std::int8_t>(r_.U8("integer"));
      case ValueType::Int16: return static_cast<std::int16_t>(r_.U16("integer"));
      case ValueType::Int32: return r_.I32("integer");
      default: return static_cast<std::int64_t>(r_.U64("integer"));
    }
  }

  // The 64-bit unit size makes the product 64-bit: 0x80000000 two-byte units give 0x100000000
  // bytes instead of wrapping to 0.
  std::span<const std::uint8_t> LongBytes(std::uint64_t unitSize, std::string_view what) {
    return r_.Take(r_.U32(what) * unitSize, what);
  }

  // Reads one value; fills `out` when given, else only checks and skips it.
  void ReadValue(int depth, Value* out = nullptr) {
    CheckDepth(depth);
    Value scratch;
    Value& v = out ? *out : scratch;
    const std::uint8_t code = r_.U8("value type");
    // The type codes run from 0 to 0x15 without gaps, so this one comparison ensures that the
    // switch below has a case for the code.
    if (code > static_cast<std::uint8_t>(ValueType::Double)) Fail("value type " + Hex(code) + " is unknown");
    v.type = static_cast<ValueType>(code);
    switch (v.type) {
      case ValueType::Null:
      case ValueType::False:
      case ValueType::True:
      case ValueType::Nil: break;
      // Elements are whole values with their own type bytes. A zero byte ends the list, so a Null
      // value cannot be an element.
      case ValueType::List:
        while (r_.PeekU8("list") != 0) ReadValue(depth + 1);
        r_.U8("list");
        break;
      case ValueType::Int8:
      case ValueType::Int16:
      case ValueType::Int32:
      case ValueType::Int64: v.integer = ReadIntegerPayload(v.type); break;
      // Floating-point values keep their type but not their number; only their fixed width matters
      // for reaching the next value.
      case ValueType::Extended: r_.Skip(10, "extended value"); break;
      case ValueType::Single: r_.Skip(4, "single value"); break;
      case ValueType::Currency:
      case ValueType::Date:
      case ValueType::Double: r_.Skip(8, "floating-point value"); break;
      case ValueType::String: {
        const std::uint8_t length = r_.U8("string");
        v.text = Cp1252ToUtf8(r_.Take(length, "string"));
        break;
      }
      case ValueType::Ident: v.text = r_.ShortString("identifier"); break;
      case ValueType::LString: v.text = Cp1252ToUtf8(LongBytes(1, "string")); break;
      case ValueType::WString: v.text = Utf16ToUtf8(LongBytes(2, "wide string")); break;
      case ValueType::Utf8String: {
        const auto bytes = LongBytes(1, "UTF-8 string");
        v.text.assign(bytes.begin(), bytes.end());
        break;
      }
      case ValueType::Binary: v.binary = LongBytes(1, "binary value"); break;
      case ValueType::Set:
        // Reading the empty name also consumes the terminator, so no further byte is read here,
        // unlike after a list.
        while (!r_.ShortString("set element").empty()) {
        }
        break;
      case ValueType::Collection: ReadCollection(depth + 1, nullptr); break;
    }
  }

  ByteReader r_;
  std::span<const std::string_view> kept_;
};

// The length has to fit its single byte, so longer text throws before anything of it is written.
void WriteShortString(ByteWriter& out, std::string_view text) {
  if (text.size() > 255) throw std::invalid_argument("name longer than 255 bytes");
  out.U8(static_cast<std::uint8_t>(text.size()));
  out.Append(text);
}

}  // namespace

bool Value::IsInteger() const {
  return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 ||
         type == ValueType::Int64;
}

// Ident is left out although it also fills `text`, so a caller can tell an identifier from a
// string.
bool Value::IsString() const {
  return type == ValueType::String || type == ValueType::LString || type == ValueType::WString ||
         type == ValueType::Utf8String;
}

std::vector<StreamedItem> ReadCollectionItems(std::span<const std::uint8_t> file,
                                              std::string_view className,
                                              std::span<const std::string_view> kept) {
  ByteReader r(file);
  const auto signature = r.Take(3, "resource header");
  if (signature[0] != 0xFF || signature[1] != 0x0A || signature[2] != 0x00) {
    Fail("not a collection file (it does not start with FF 0A 00)");
  }
  for (int i = 0;; ++i) {
    // The terminator counts towards the 64 bytes, so a name has at most 63. The name is not
    // compared with anything; the root class decides the kind.
    if (i == 64) Fail("the resource name is not terminated within 64 bytes");
    if (r.U8("resource name") == 0) break;
  }
  r.U16("resource header");  // memory flags
  const std::uint32_t streamSize = r.U32("resource header");
  if (streamSize > r.Remaining()) {
    Fail("the stream size " + std::to_string(streamSize) + " runs past the end of the file (" +
         std::to_string(r.Remaining()) + " bytes left)");
  }
  // The parser sees just the declared stream, so no value in it can reach into bytes that follow.
  StreamParser parser(r.Take(streamSize, "component stream"), kept);
  return parser.ReadRoot(className);
}

// Leaves the List collection open, so the next call must be BeginItem or Finish. No prefix byte is
// written; the reader takes the class name's length for one from 240 up.
CollectionWriter::CollectionWriter(std::string_view className) {
  out_.Append("TPF0");
  WriteShortString(out_, className);
  out_.U8(0);  // object name
  Name("List");
  out_.U8(static_cast<std::uint8_t>(ValueType::Collection));
}

void CollectionWriter::Name(std::string_view name) { WriteShortString(out_, name); }

// Picks the narrowest type that holds the value: 127 is written as 02 7F, 128 as 03 80 00.
void CollectionWriter::Integer(std::string_view name, std::int64_t value) {
  Name(name);
  if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
    out_.U8(static_cast<std::uint8_t>(ValueType::Int8));
    out_.U8(static_cast<std::uint8_t>(value));
  } else if (value >= std::numeric_limits<std::int16_t>::min() &&
             value <= std::numeric_limits<std::int16_t>::max()) {
    out_.U8(static_cast<std::uint8_t>(ValueType::Int16));
    out_.U16(static_cast<std::uint16_t>(value));
  } else if (value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max()) {
    out_.U8(static_cast<std::uint8_t>(ValueType::Int32));
    out_.U32(static_cast<std::uint32_t>(value));
  } else {
    out_.U8(static_cast<std::uint8_t>(ValueType::Int64));
    // The low half goes first to keep the whole number little-endian: 0x100000000 is written as 0,
    // then 1.
    out_.U32(static_cast<std::uint32_t>(value));
    out_.U32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
  }
}

// The type byte is itself the value, so no payload follows.
void CollectionWriter::Boolean(std::string_view name, bool value) {
  Name(name);
  out_.U8(static_cast<std::uint8_t>(value ? ValueType::True : ValueType::False));
}

void CollectionWriter::String(std::string_view name, std::string_view utf8) {
  Name(name);
  // The reader decodes the two other string types as code page 1252, where the two UTF-8 bytes of
  // one accented letter would come back as two characters. ASCII text is the same in both, so it
  // can use the shorter forms.
  if (!IsAscii(utf8)) {
    out_.U8(static_cast<std::uint8_t>(ValueType::Utf8String));
    out_.U32(static_cast<std::uint32_t>(utf8.size()));
  } else if (utf8.size() > 255) {
    out_.U8(static_cast<std::uint8_t>(ValueType::LString));
    out_.U32(static_cast<std::uint32_t>(utf8.size()));
  } else {
    out_.U8(static_cast<std::uint8_t>(ValueType::String));
    out_.U8(static_cast<std::uint8_t>(utf8.size()));
  }
  out_.Append(utf8);
}

void CollectionWriter::Ident(std::string_view name, std::string_view ident) {
  Name(name);
  out_.U8(static_cast<std::uint8_t>(ValueType::Ident));
  WriteShortString(out_, ident);
}

void CollectionWriter::Binary(std::string_view name, std::span<const std::uint8_t> data) {
  Name(name);
  out_.U8(static_cast<std::uint8_t>(ValueType::Binary));
  out_.U32(static_cast<std::uint32_t>(data.size()));
  out_.Append(data);
}

// Call once, after the last EndItem: the three zeros are appended to the writer's own buffer, and
// a second call would add three more. They must go in before the size is taken, since the reader
// needs them inside the stream.
std::vector<std::uint8_t> CollectionWriter::Finish(std::string_view resourceName) {
  out_.U8(0);  // end of the collection
  out_.U8(0);  // end of the object's properties
  out_.U8(0);  // end of its child objects
  ByteWriter file;
  file.U8(0xFF);
  // Written little-endian as 0A 00, which completes the FF 0A 00 signature that
  // ReadCollectionItems checks.
  file.U16(10);
  file.Append(resourceName);
  file.U8(0);
  file.U16(0x1030);
  file.U32(static_cast<std::uint32_t>(out_.Size()));
  file.Append(out_.Bytes());
  return std::move(file.Bytes());
}

}  // namespace orb::assets
