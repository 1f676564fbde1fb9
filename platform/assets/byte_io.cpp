/*
 * Reads and writes little-endian values in memory. The reader's methods all go through Take, which
 * holds the one bounds check and moves the offset; the writer only grows its vector, except when
 * patching.
 */
#include "platform/assets/byte_io.h"

#include "platform/files/little_endian.h"

namespace orb::assets {

void Fail(const std::string& what) { throw FormatError(what); }

// Comparing with what remains, instead of adding to the offset, keeps a huge 64-bit count from
// wrapping round. On failure the offset has not moved. The span returned views the reader's buffer
// and copies nothing.
std::span<const std::uint8_t> ByteReader::Take(std::uint64_t count, std::string_view what) {
  if (count > Remaining()) {
    Fail(std::string(what) + " needs " + std::to_string(count) + " bytes, only " +
         std::to_string(Remaining()) + " left");
  }
  auto part = data_.subspan(offset_, static_cast<std::size_t>(count));
  offset_ += static_cast<std::size_t>(count);
  return part;
}

std::uint8_t ByteReader::U8(std::string_view what) { return Take(1, what)[0]; }
std::uint8_t ByteReader::PeekU8(std::string_view what) {
  const std::uint8_t v = U8(what);
  --offset_;
  return v;
}
std::uint16_t ByteReader::U16(std::string_view what) { return files::LoadU16(Take(2, what).data()); }
std::uint32_t ByteReader::U32(std::string_view what) { return files::LoadU32(Take(4, what).data()); }
// The low half is stored first.
std::uint64_t ByteReader::U64(std::string_view what) {
  const auto* p = Take(8, what).data();
  return files::LoadU32(p) | (static_cast<std::uint64_t>(files::LoadU32(p + 4)) << 32);
}

std::string ByteReader::ShortString(std::string_view what) {
  const std::uint8_t length = U8(what);
  auto text = Take(length, what);
  return std::string(text.begin(), text.end());
}

void ByteWriter::U16(std::uint16_t v) {
  U8(static_cast<std::uint8_t>(v));
  U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
  U16(static_cast<std::uint16_t>(v));
  U16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::Append(std::span<const std::uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ByteWriter::Append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

// Overwrites four bytes already written; `at + 4` must not exceed Size().
void ByteWriter::PatchU32(std::size_t at, std::uint32_t v) {
  files::StoreU32(&bytes_[at], v);
}

}  // namespace orb::assets
