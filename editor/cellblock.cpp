/*
 * Cuts rectangles of cells out of a board as free-standing blocks, mirrors or turns those blocks,
 * pastes them back, and carries them as text. A rectangle spanned by two cells is clipped to the
 * board before its cells are copied or cleared, whereas a paste tests the bounds cell by cell.
 * Only clearing and pasting change a board; the other functions return new values. The text writer
 * and parser share one letter table and one token form, so a change to either must be made in
 * both.
 */
#include "editor/cellblock.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace orb::editor {
namespace {

// A letter's position is its kind number: "B" stands at index 1, so it means kind "1". Reordering
// the letters would change the meaning of text already copied.
constexpr std::string_view kKindLetters = "LBOT";  // kinds "0" to "3"

// The filled target item doesn't count, so it is pasted without a check for its ball.
bool IsTarget(const tcell& cell) { return cell.KindIs(kind::kObjectBall) && cell.image != kFilledTargetItem; }

bool BallOnBoard(const Board& board, int image) {
  return std::any_of(board.cells.begin(), board.cells.end(),
                     [image](const tcell& cell) { return cell.KindIs(kind::kBall) && cell.image == image; });
}

CellBlock EmptyBlock(int rows, int cols) {
  CellBlock block{rows, cols, std::vector<tcell>(std::size_t(rows * cols))};
  for (tcell& cell : block.cells) ResetCell(cell);
  return block;
}

// Accepts the text only if the number uses all of it: "12" gives 12, while "", "12x", "-3" and a
// value too large for int give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// For "B5/2" the part after the slash sets surface 2, then "B5" sets kind "1" and image 5. "./2"
// is a surface without a piece, but "/2" fails. A failed token may leave `cell` with its surface
// already set, so the caller must discard it.
bool ParseToken(std::string_view token, tcell& cell) {
  ResetCell(cell);
  const std::size_t slash = token.find('/');
  if (slash != std::string_view::npos) {
    const std::optional<int> surface = Number(token.substr(slash + 1));
    if (!surface) return false;
    cell.surface = *surface;
  }
  const std::string_view piece = token.substr(0, slash);
  if (piece == ".") return true;
  const std::size_t kindNumber = piece.empty() ? std::string_view::npos : kKindLetters.find(piece[0]);
  // The min keeps substr from throwing on an empty piece.
  const std::optional<int> image = Number(piece.substr(std::min<std::size_t>(1, piece.size())));
  if (kindNumber == std::string_view::npos || !image) return false;
  cell.SetKind(std::to_string(kindNumber));
  cell.image = *image;
  return true;
}

}  // namespace

// Both corners are included, hence the + 1: (4, 1) and (2, 5) give row 2, column 1, 3 rows and 5
// columns.
CellRect Spanning(CellPos a, CellPos b) {
  return {std::min(a.row, b.row), std::min(a.col, b.col), std::abs(a.row - b.row) + 1, std::abs(a.col - b.col) + 1};
}

CellRect ClippedTo(const Board& board, CellRect rect) {
  const int row = std::max(rect.row, 0);
  const int col = std::max(rect.col, 0);
  // Rows are bounded by boardWidth and columns by boardHeight. Row -2 with 5 rows becomes row 0
  // with 3 rows; a rectangle wholly outside gets a size of 0, so loops over it do nothing.
  const int lastRow = std::min(rect.row + rect.rows, board.boardWidth);
  const int lastCol = std::min(rect.col + rect.cols, board.boardHeight);
  return {row, col, std::max(lastRow - row, 0), std::max(lastCol - col, 0)};
}

CellBlock CopyBlock(const Board& board, CellRect rect) {
  rect = ClippedTo(board, rect);
  CellBlock block = EmptyBlock(rect.rows, rect.cols);
  for (int row = 0; row < rect.rows; ++row) {
    for (int col = 0; col < rect.cols; ++col) block.At(row, col) = board.Cell(rect.row + row, rect.col + col);
  }
  return block;
}

void ClearRect(Board& board, CellRect rect) {
  rect = ClippedTo(board, rect);
  for (int row = rect.row; row < rect.row + rect.rows; ++row) {
    for (int col = rect.col; col < rect.col + rect.cols; ++col) ResetCell(board.Cell(row, col));
  }
}

CellBlock MirroredLeftRight(const CellBlock& block) {
  CellBlock mirrored = block;
  for (int row = 0; row < block.rows; ++row) {
    for (int col = 0; col < block.cols; ++col) mirrored.At(row, col) = block.At(row, block.cols - 1 - col);
  }
  return mirrored;
}

CellBlock MirroredTopBottom(const CellBlock& block) {
  CellBlock mirrored = block;
  for (int row = 0; row < block.rows; ++row) {
    for (int col = 0; col < block.cols; ++col) mirrored.At(row, col) = block.At(block.rows - 1 - row, col);
  }
  return mirrored;
}

// Turns counterclockwise: the last column, read downwards, becomes the top row. A block of 2 rows
// and 3 columns becomes 3 by 2, with its cell (0, 2) at (0, 0).
CellBlock TurnedQuarter(const CellBlock& block) {
  CellBlock turned = EmptyBlock(block.cols, block.rows);
  for (int row = 0; row < turned.rows; ++row) {
    for (int col = 0; col < turned.cols; ++col) turned.At(row, col) = block.At(col, block.cols - 1 - row);
  }
  return turned;
}

std::vector<CellPos> PasteBlock(Board& board, const CellBlock& block, CellPos at) {
  std::vector<CellPos> refused;
  // Targets go in a second pass so that balls from the same block are already on the board when
  // the targets look for them, wherever they lie in the block.
  for (const bool targets : {false, true}) {
    for (int row = 0; row < block.rows; ++row) {
      for (int col = 0; col < block.cols; ++col) {
        const CellPos to{at.row + row, at.col + col};
        const tcell& from = block.At(row, col);
        if (!board.Contains(to.row, to.col) || IsTarget(from) != targets) continue;
        tcell& cell = board.Cell(to.row, to.col);
        cell = from;
        // Checked after the cell is overwritten, since the paste may just have replaced the ball
        // the target needs. A refused target loses its piece but keeps the pasted surface.
        if (targets && !BallOnBoard(board, from.image)) {
          cell.SetKind("");
          cell.image = -1;
          refused.push_back(to);
        }
      }
    }
  }
  return refused;
}

std::string BlockText(const CellBlock& block) {
  std::string text;
  for (int row = 0; row < block.rows; ++row) {
    for (int col = 0; col < block.cols; ++col) {
      const tcell& cell = block.At(row, col);
      const std::string_view kind = cell.Kind();
      // Guards the table index below; a cell of another kind is written as "." and so loses its
      // piece in the text.
      const bool known = kind.size() == 1 && kind[0] >= '0' && kind[0] <= '3';
      std::string token = known ? kKindLetters[std::size_t(kind[0] - '0')] + std::to_string(cell.image) : ".";
      if (cell.surface >= 0) token += "/" + std::to_string(cell.surface);
      text += (col ? " " : "") + token;
    }
    text += "\n";
  }
  return text;
}

std::optional<CellBlock> ParseBlockText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) tokens.push_back(token);
    if (!tokens.empty()) lines.push_back(std::move(tokens));
  }
  // Size limits are tested before the block is allocated. Blank lines were dropped above, and the
  // first remaining line sets the width that the others must match.
  if (lines.empty() || lines.size() > std::size_t(kMaxBoardSize)) return std::nullopt;
  const std::size_t cols = lines[0].size();
  if (cols > std::size_t(kMaxBoardSize)) return std::nullopt;
  CellBlock block = EmptyBlock(int(lines.size()), int(cols));
  for (std::size_t row = 0; row < lines.size(); ++row) {
    if (lines[row].size() != cols) return std::nullopt;
    for (std::size_t col = 0; col < cols; ++col) {
      if (!ParseToken(lines[row][col], block.At(int(row), int(col)))) return std::nullopt;
    }
  }
  return block;
}

}  // namespace orb::editor
