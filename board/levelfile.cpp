/*
 * Converts boards to level file bytes and back. The layout is a header with a signature and two
 * sizes, then every diamond, then every cell. Reading checks the header first and leaves the board
 * alone if it refuses; otherwise it resets the board to the stored size and lays the records over
 * it, so whatever a short file lacks keeps its reset value. Writing encodes the whole level in
 * memory before it touches the disk.
 */
#include "board/levelfile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/files/files.h"
#include "platform/files/little_endian.h"

namespace orb {

namespace {

constexpr std::string_view kSignature = "Tavrend Marbloom2";
// One length byte and room for 50 characters, of which the signature uses 17; the rest are written
// as zero.
constexpr std::size_t kSignatureFieldSize = 51;
constexpr std::size_t kWidthOffset = 51;
constexpr std::size_t kHeightOffset = 55;
// A 99 x 99 level; anything a reader finds past it is never used.
constexpr std::size_t kMaxLevelFileSize =
    kLevelHeaderSize + (kShapeRecordSize + kCellRecordSize) * kMaxBoardSize * kMaxBoardSize;

// Offsets inside a cell record.
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kMarkOffset = 12;
constexpr std::size_t kTagOffset = 16;
constexpr std::size_t kImageOffset = 68;
constexpr std::size_t kSurfaceOffset = 72;
constexpr std::size_t kKindCapacity = sizeof(tcell::kindChars);

// Each corner takes eight bytes, x then y, in the order top, left, bottom, right. The left
// corner's y is thus at offset 12.
void EncodeShape(const tcellshape& shape, std::uint8_t* out) {
  const tpoint* corners = shape.Corners();
  for (int i = 0; i < 4; ++i) {
    files::StoreI32(out + 8 * i, corners[i].x);
    files::StoreI32(out + 8 * i + 4, corners[i].y);
  }
}

// The bytes that mean nothing (byte 11, the kind characters past the length, the tag
// characters) are written as zero; `out` arrives zeroed.
void EncodeCell(const tcell& cell, std::uint8_t* out) {
  // The length byte is stored as it stands, even above 10, while Kind() limits the characters
  // copied to the ten the field holds.
  out[kKindOffset] = cell.kindLength;
  const std::string_view kind = cell.Kind();
  std::copy(kind.begin(), kind.end(), out + kKindOffset + 1);
  files::StoreI32(out + kMarkOffset, cell.mark);
  out[kTagOffset] = cell.tagLength;
  files::StoreI32(out + kImageOffset, cell.image);
  files::StoreI32(out + kSurfaceOffset, cell.surface);
}

// Reads a record that may be cut short: every byte the record holds replaces the matching byte
// of the field, the bytes past the cut keep what the field held.
class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> record) : record_(record) {}

  void Byte(std::size_t offset, std::uint8_t& value) const {
    if (offset < record_.size()) value = record_[offset];
  }
  void Chars(std::size_t offset, char* chars, std::size_t count) const {
    const std::span<const std::uint8_t> held = Held(offset, count);
    std::memcpy(chars, held.data(), held.size());
  }
  // Lays the held bytes over the old value's little-endian bytes. If the value was -1 and the
  // record ends after the two bytes 05 00, the result is FFFF0005 in hex, or -65531.
  void Int32(std::size_t offset, std::int32_t& value) const {
    std::uint8_t bytes[4];
    files::StoreI32(bytes, value);
    const std::span<const std::uint8_t> held = Held(offset, 4);
    std::memcpy(bytes, held.data(), held.size());
    value = files::LoadI32(bytes);
  }

 private:
  // The bytes from `offset` to `offset + count` that the record holds.
  std::span<const std::uint8_t> Held(std::size_t offset, std::size_t count) const {
    // Limiting the start keeps subspan within the record. For offset 68 and count 4, a 70-byte
    // record yields two bytes and a 50-byte record none.
    const std::size_t from = std::min(offset, record_.size());
    return record_.subspan(from, std::min(count, record_.size() - from));
  }

  // A view of the caller's bytes, which must outlive the reader.
  std::span<const std::uint8_t> record_;
};

void DecodeShape(const RecordReader& in, tcellshape& shape) {
  tpoint* corners[] = {&shape.top, &shape.left, &shape.bottom, &shape.right};
  for (std::size_t i = 0; i < 4; ++i) {
    in.Int32(8 * i, corners[i]->x);
    in.Int32(8 * i + 4, corners[i]->y);
  }
}

void DecodeCell(const RecordReader& in, tcell& cell) {
  // Taken unchecked from the file, so it can exceed 10; Kind() limits it when the code is read.
  in.Byte(kKindOffset, cell.kindLength);
  in.Chars(kKindOffset + 1, cell.kindChars, kKindCapacity);
  in.Byte(kKindOffset + 1 + kKindCapacity, cell.unused);
  in.Int32(kMarkOffset, cell.mark);
  in.Byte(kTagOffset, cell.tagLength);
  in.Chars(kTagOffset + 1, cell.tagChars, sizeof cell.tagChars);
  in.Int32(kImageOffset, cell.image);
  in.Int32(kSurfaceOffset, cell.surface);
}

// Reads `count` records of `recordSize` bytes from the front of `bytes` (as many as it holds)
// and returns what follows them.
template <typename Record, typename Decode>
std::span<const std::uint8_t> ReadRecords(std::span<const std::uint8_t> bytes,
                                          std::vector<Record>& records, std::size_t recordSize,
                                          Decode decode) {
  // The vector's size sets how many records are read, so the board must be sized beforehand. Bytes
  // beyond the last record are returned, not treated as an error.
  for (Record& record : records) {
    if (bytes.empty()) break;
    // The last record may be partial. Decoding it uses up the bytes, and the next pass stops,
    // leaving later records untouched.
    const std::size_t size = std::min(recordSize, bytes.size());
    decode(RecordReader(bytes.first(size)), record);
    bytes = bytes.subspan(size);
  }
  return bytes;
}

bool HasSignature(std::span<const std::uint8_t> bytes) {
  // Reads the first 18 bytes without checking the length, so the caller must make sure they exist.
  // What follows the signature in its field is not compared.
  return bytes[0] == kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), bytes.begin() + 1,
                    [](char expected, std::uint8_t stored) {
                      return static_cast<std::uint8_t>(expected) == stored;
                    });
}

LevelReadResult Refused(std::string detail) {
  return {LevelReadStatus::Refused, std::move(detail), {}};
}

// The warning for records of `cellCount` cells that `recordBytes` bytes do not hold whole.
std::string CutShortWarning(std::size_t recordBytes, std::size_t cellCount) {
  const std::size_t shapeBytes = kShapeRecordSize * cellCount;
  if (recordBytes >= shapeBytes + kCellRecordSize * cellCount) return {};
  // A cell counts only when its record is complete, and cells start after all the diamonds. For 10
  // cells, a file with every diamond and three and a half cell records reports 3 of 10; one that
  // ends among the diamonds reports 0.
  const std::size_t wholeCells = recordBytes > shapeBytes ? (recordBytes - shapeBytes) / kCellRecordSize : 0;
  return "the level file is cut short: " + std::to_string(wholeCells) + " of " +
         std::to_string(cellCount) + " cells";
}

}  // namespace

void AppendBoardRecords(std::vector<std::uint8_t>& out, const Board& board) {
  std::size_t at = out.size();
  // Growing the vector zero-fills the new bytes, which EncodeCell relies on for those it skips. It
  // may also move the storage, so the position is kept as an index and data() is taken afterwards.
  out.resize(at + kShapeRecordSize * board.shapes.size() + kCellRecordSize * board.cells.size());
  for (const tcellshape& shape : board.shapes) {
    EncodeShape(shape, out.data() + at);
    at += kShapeRecordSize;
  }
  for (const tcell& cell : board.cells) {
    EncodeCell(cell, out.data() + at);
    at += kCellRecordSize;
  }
}

void ReadBoardRecords(std::span<const std::uint8_t> bytes, Board& board) {
  // The cells start where the diamonds end, so the remainder is passed on. If the file ends among
  // the diamonds, it is empty and no cell changes.
  bytes = ReadRecords(bytes, board.shapes, kShapeRecordSize, DecodeShape);
  ReadRecords(bytes, board.cells, kCellRecordSize, DecodeCell);
}

std::vector<std::uint8_t> EncodeLevel(const Board& board) {
  std::vector<std::uint8_t> out(kLevelHeaderSize);
  out[0] = static_cast<std::uint8_t>(kSignature.size());
  std::copy(kSignature.begin(), kSignature.end(), out.begin() + 1);
  files::StoreI32(out.data() + kWidthOffset, board.boardWidth);
  files::StoreI32(out.data() + kHeightOffset, board.boardHeight);
  AppendBoardRecords(out, board);
  return out;
}

LevelReadResult ReadLevelBytes(std::span<const std::uint8_t> bytes, Board& board, ViewForm form) {
  if (bytes.size() < kLevelHeaderSize)
    return Refused("the file is " + std::to_string(bytes.size()) +
                   " bytes long, shorter than a level header");
  if (!HasSignature(bytes.first(kSignatureFieldSize)))
    return Refused("the signature does not match");
  const std::int32_t width = files::LoadI32(bytes.data() + kWidthOffset);
  const std::int32_t height = files::LoadI32(bytes.data() + kHeightOffset);
  // Once both sizes are equal, checking the width covers the height too. 15 x 14 and 100 x 100 are
  // refused; 0 x 0 is accepted as an empty board.
  if (width != height || width < 0 || width > kMaxBoardSize)
    return Refused("the board size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a square of 0 to " + std::to_string(kMaxBoardSize));

  board.boardWidth = width;
  board.boardHeight = height;
  // Must come before the records are read: it sizes the arrays they fill and supplies the defaults
  // for a short file. It also sets the scroll offsets, which the file does not hold, while stored
  // diamonds replace the computed ones.
  ResetBoard(board, form);
  const std::span<const std::uint8_t> records = bytes.subspan(kLevelHeaderSize);
  ReadBoardRecords(records, board);
  return {LevelReadStatus::Loaded, {}, CutShortWarning(records.size(), board.cells.size())};
}

LevelReadResult ReadLevelFile(const std::filesystem::path& path, Board& board, ViewForm form) {
  // A longer file is read up to the limit and not refused.
  const ReadResult<std::string> bytes = files::ReadFileStart(path, kMaxLevelFileSize);
  if (!bytes) return {LevelReadStatus::CannotOpen, bytes.error, {}};
  return ReadLevelBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), board, form);
}

WriteResult WriteLevelFile(const std::filesystem::path& path, const Board& board) {
  return files::WriteFileAtomically(path, EncodeLevel(board));
}

}  // namespace orb
