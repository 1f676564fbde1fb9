/*
 * Turns a saved game into one block of bytes and back. EncodeSave writes a title field of fixed
 * size, seven int32 values and then the board's records. DecodeSave reads the same seven values in
 * the same order, so the two lists have to change together. It checks the header's length, the
 * board's size and the total length, in that order, before it fills the board.
 */
#include "board/savefile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "board/levelfile.h"
#include "platform/files/little_endian.h"

namespace orb {
namespace {

void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  // The pointer is taken after the growth, because growing may move the buffer.
  out.resize(out.size() + 4);
  files::StoreI32(out.data() + out.size() - 4, value);
}

}  // namespace

std::string SaveTitle(std::int32_t levelNumber, const std::tm& time) {
  char stamp[64];
  // std::tm counts months from 0 and years from 1900: tm_mon 0 and tm_year 126 print as 01 and
  // 2026.
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d", time.tm_mon + 1,
                time.tm_mday, time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
  return "Level" + std::to_string(levelNumber) + " DateTime:" + stamp;
}

std::vector<std::uint8_t> EncodeSave(const SaveHeader& header, const Board& board) {
  std::vector<std::uint8_t> out(kSaveTitleFieldSize, 0);
  const std::size_t length = std::min(header.title.size(), kSaveTitleCapacity);
  // The cut to 100 makes the length fit one byte; after a shorter title the rest of the field
  // stays zero.
  out[0] = static_cast<std::uint8_t>(length);
  std::copy_n(header.title.begin(), length, out.begin() + 1);
  for (std::int32_t value : {header.levelNumber, header.elapsedSeconds, header.steps,
                             header.catalogueRow, header.catalogueCol, board.boardWidth,
                             board.boardHeight})
    AppendInt32(out, value);
  AppendBoardRecords(out, board);
  return out;
}

std::string DecodeSaveTitle(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSaveTitleFieldSize) return {};
  // A length byte can say as much as 255, so it is capped to keep the copy inside the title field.
  const std::size_t length = std::min<std::size_t>(bytes[0], kSaveTitleCapacity);
  return std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

ReadResult<SaveGame> DecodeSave(std::span<const std::uint8_t> bytes) {
  using Result = ReadResult<SaveGame>;
  if (bytes.size() < kSaveHeaderSize)
    return Result::Failed("the save is " + std::to_string(bytes.size()) +
                          " bytes long, shorter than its header");
  SaveGame save;
  SaveHeader& header = save.header;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t at = kSaveTitleFieldSize;
  for (std::int32_t* field : {&header.levelNumber, &header.elapsedSeconds, &header.steps,
                              &header.catalogueRow, &header.catalogueCol, &width, &height}) {
    *field = files::LoadI32(bytes.data() + at);
    at += 4;
  }
  // Checked before the multiplication: a negative size would become a huge unsigned count, while
  // 99 x 99 gives at most 9801 cells.
  if (width != height || width < 0 || width > kMaxBoardSize)
    return Result::Failed("the board size " + std::to_string(width) + " x " +
                          std::to_string(height) + " is not a square of 0 to " +
                          std::to_string(kMaxBoardSize));
  const auto cellCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t expected = kSaveHeaderSize + (kShapeRecordSize + kCellRecordSize) * cellCount;
  // The length must match exactly: a 2 x 2 board takes 129 + 108 x 4 = 561 bytes, so a record cut
  // short never gets as far as ReadBoardRecords.
  if (bytes.size() != expected)
    return Result::Failed("the save is " + std::to_string(bytes.size()) + " bytes long, not the " +
                          std::to_string(expected) + " its " + std::to_string(width) + " x " +
                          std::to_string(height) + " board takes");

  header.title = DecodeSaveTitle(bytes);
  save.board.boardWidth = width;
  save.board.boardHeight = height;
  // ReadBoardRecords works over a freshly reset board, so the reset stands between setting the
  // sizes and reading the records.
  ResetBoard(save.board, ViewForm::Game);
  ReadBoardRecords(bytes.subspan(kSaveHeaderSize), save.board);
  return {std::move(save), {}};
}

}  // namespace orb
