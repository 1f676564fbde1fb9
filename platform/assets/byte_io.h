// Bounds-checked little-endian reading and writing of byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orb::assets {

// What is wrong with a collection file; caught where the file name is known.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);

// Reads from a span; every read past the end throws FormatError naming `what`.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return data_.size() - offset_; }

  std::uint8_t U8(std::string_view what);
  std::uint8_t PeekU8(std::string_view what);
  std::uint16_t U16(std::string_view what);
  std::uint32_t U32(std::string_view what);
  std::uint64_t U64(std::string_view what);
  std::int32_t I32(std::string_view what) { return static_cast<std::int32_t>(U32(what)); }
  std::span<const std::uint8_t> Take(std::uint64_t count, std::string_view what);
  void Skip(std::uint64_t count, std::string_view what) { Take(count, what); }
  // A u8 length and that many bytes.
  std::string ShortString(std::string_view what);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
};

// Appends little-endian values to a byte vector.
class ByteWriter {
 public:
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void Append(std::span<const std::uint8_t> data);
  void Append(std::string_view text);
  void PatchU32(std::size_t at, std::uint32_t v);

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orb::assets
