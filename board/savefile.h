// The save file of a slot: a title, the level's counters and position, and the whole board in
// the record layout of level files. Pure data; the slots module reads and writes the files.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/levelfile.h"
#include "platform/files/result.h"

namespace orb {

constexpr std::size_t kSaveTitleFieldSize = 101;  // length byte and up to 100 characters
constexpr std::size_t kSaveTitleCapacity = 100;
constexpr std::size_t kSaveHeaderSize = 129;       // the title field, then seven int32
// The save of a 99 x 99 board, the largest there is.
constexpr std::size_t kMaxSaveFileSize =
    kSaveHeaderSize + (kShapeRecordSize + kCellRecordSize) * kMaxBoardSize * kMaxBoardSize;

// What a save file holds besides the board.
struct SaveHeader {
  std::string title;
  std::int32_t levelNumber = 0;
  std::int32_t elapsedSeconds = 0;
  std::int32_t steps = 0;
  std::int32_t catalogueRow = 0;
  std::int32_t catalogueCol = 0;
};

struct SaveGame {
  SaveHeader header;
  Board board;
};

// "Level<n> DateTime:mm/dd/yyyy hh:mm:ss".
std::string SaveTitle(std::int32_t levelNumber, const std::tm& time);

// The file image: 129 + 108 x W x H bytes; a title longer than 100 characters is cut.
std::vector<std::uint8_t> EncodeSave(const SaveHeader& header, const Board& board);

// The title stored in the first 101 bytes of a save file; empty when fewer bytes are given.
std::string DecodeSaveTitle(std::span<const std::uint8_t> bytes);

// The saved game, or the reason the bytes are no save the game can use: a board that is not
// a square of 0 to 99, or a length other than the one its sizes give.
ReadResult<SaveGame> DecodeSave(std::span<const std::uint8_t> bytes);

}  // namespace orb
