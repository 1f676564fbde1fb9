/*
 * Builds test boards from text. BoardOf splits the text into lines and a line into tokens, gets a
 * reset board of that size from EmptyBoard, then lets Place write one cell per token. Malformed
 * text is reported through ADD_FAILURE, which marks the test failed without stopping it, so
 * callers still get a board back.
 */
#include "tests/support/boards.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace orb::testing {
namespace {

// Empty pieces are dropped, so a trailing newline or doubled spaces add no row or cell. The parts
// are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

int NumberIn(std::string_view digits, std::string_view token) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that is no digit, so the end check is what refuses
  // "1x", which would otherwise pass as 1.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    ADD_FAILURE() << "no number in the cell token \"" << token << "\"";
  }
  return value;
}

}  // namespace

void Place(Board& board, int row, int col, std::string_view token) {
  tcell& cell = board.Cell(row, col);
  const std::size_t slash = token.find('/');
  if (slash != std::string_view::npos) cell.surface = NumberIn(token.substr(slash + 1), token);
  // Without a slash the length is npos and the whole token is the piece; "L2/3" gives surface 3
  // and piece "L2".
  const std::string_view piece = token.substr(0, slash);
  cell.image = -1;
  if (piece == ".") {
    cell.SetKind("");
  } else if (piece == "-") {
    cell.SetKind(kind::kVacated);
  } else if (piece == "?") {
    cell.SetKind("01");
  } else {
    static constexpr std::string_view kLetters = "LBOT";  // kinds "0" to "3"
    const std::size_t kindNumber = piece.empty() ? std::string_view::npos : kLetters.find(piece[0]);
    if (kindNumber == std::string_view::npos) {
      ADD_FAILURE() << "unknown cell token \"" << token << "\"";
      return;
    }
    // The letter's position is the kind: "T16" finds T at 3, giving kind "3" and image 16.
    cell.SetKind(std::to_string(kindNumber));
    cell.image = NumberIn(piece.substr(1), token);
  }
}

tpoint CellMiddle(const Board& board, int row, int col) {
  const tpoint top = board.Shape(row, col).top;
  return {top.x - board.scrollX, top.y + kHalfCellHeight - board.scrollY};
}

Board EmptyBoard(int rows, int cols, ViewForm form) {
  Board board;
  board.boardWidth = rows;
  board.boardHeight = cols;
  ResetBoard(board, form);
  return board;
}

Board BoardOf(std::string_view rows, ViewForm form) {
  const std::vector<std::string_view> lines = Split(rows, '\n');
  Board board = EmptyBoard(static_cast<int>(lines.size()),
                           lines.empty() ? 0 : static_cast<int>(Split(lines.front(), ' ').size()), form);
  for (int row = 0; row < board.boardWidth; ++row) {
    const std::vector<std::string_view> tokens = Split(lines[static_cast<std::size_t>(row)], ' ');
    if (static_cast<int>(tokens.size()) != board.boardHeight) {
      ADD_FAILURE() << "row " << row << " has " << tokens.size() << " cells, the first "
                    << board.boardHeight << ": " << rows;
      // A row of the wrong length keeps its cells as the reset left them.
      continue;
    }
    for (int col = 0; col < board.boardHeight; ++col) Place(board, row, col, tokens[static_cast<std::size_t>(col)]);
  }
  return board;
}

}  // namespace orb::testing
