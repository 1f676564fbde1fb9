// Level files: a signature, the two sizes, every diamond, then every cell, byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "platform/files/result.h"

namespace orb {

// The programs' own messages for the two ways a level file can fail.
inline constexpr const char* kOpenFailedMessage = "打开文件失败。";
inline constexpr const char* kInvalidLevelMessage = "无效的关卡文件。";

constexpr std::size_t kShapeRecordSize = 32;
constexpr std::size_t kCellRecordSize = 76;
constexpr std::size_t kLevelHeaderSize = 59;

enum class LevelReadStatus {
  Loaded,      // the board now holds the file's level
  CannotOpen,  // the file could not be opened: show kOpenFailedMessage (error)
  Refused,     // not a level file the programs can use: show kInvalidLevelMessage (warning)
};

struct LevelReadResult {
  LevelReadStatus status;
  std::string detail;  // why, for tools and logs; the programs show their fixed messages
  // Loaded, but the file ends inside its records, so the cells past the cut stay empty:
  // "the level file is cut short: N of M cells" (N whole cell records of M). Empty otherwise.
  std::string warning;
};

// Replaces `board` by the level in the file, or leaves it untouched on failure.
LevelReadResult ReadLevelFile(const std::filesystem::path& path, Board& board, ViewForm form);
LevelReadResult ReadLevelBytes(std::span<const std::uint8_t> bytes, Board& board, ViewForm form);

// The file image of a board.
std::vector<std::uint8_t> EncodeLevel(const Board& board);

// Writes the level atomically: on failure the old file is untouched; returns the reason.
WriteResult WriteLevelFile(const std::filesystem::path& path, const Board& board);

// Record encoding shared with the game's save files: every shape record then every cell record.
void AppendBoardRecords(std::vector<std::uint8_t>& out, const Board& board);
// Reads as many whole or partial records as `bytes` holds over a freshly reset board; a record
// cut short keeps, past the cut, the bytes it had.
void ReadBoardRecords(std::span<const std::uint8_t> bytes, Board& board);

}  // namespace orb
