/*
 * Keeps the editing state of one level: its board, file name, chosen page and item, and the
 * encoded form last marked as saved. A click is turned into a cell, by picture first and by
 * diamond otherwise, and ApplyToCell then changes that cell according to button and page. Unsaved
 * changes are found by encoding the board again and comparing, so the moment MarkSaved is called
 * decides what counts as changed.
 */
#include "editor/document.h"

#include <algorithm>
#include <charconv>

#include "board/levelfile.h"
#include "editor/painting.h"

namespace orb::editor {

std::string CellName(CellPos at) {
  return "row " + std::to_string(at.row) + ", column " + std::to_string(at.col);
}

std::string DescribeCell(const Board& board, CellPos at) {
  static constexpr std::pair<std::string_view, const char*> kKindNames[] = {
      {kind::kLand, "Land"}, {kind::kBall, "Ball"}, {kind::kOther, "Other"}, {kind::kObjectBall, "Object Ball"}};
  const tcell& cell = board.Cell(at.row, at.col);
  std::string text = CellName(at);
  // Relies on CellName starting with "row". A full line reads "Row 3, column 4: Ball 2 on surface
  // 1"; a surface of -1 means none.
  text[0] = 'R';
  std::string piece;
  for (const auto& [code, name] : kKindNames) {
    if (cell.KindIs(code)) piece = std::string(name) + " " + std::to_string(cell.image);
  }
  const std::string surface = cell.surface == -1 ? "" : "surface " + std::to_string(cell.surface);
  if (piece.empty() && surface.empty()) return text + ": empty";
  if (piece.empty()) return text + ": " + surface;
  return text + ": " + piece + (surface.empty() ? "" : " on " + surface);
}

void Animation::Advance() {
  ++animTick;
  if (animTick == 6) {
    ++animPattern;
    animTick = 0;
  }
  // The round restarts at 1, not 0: with animLimit 5, patterns 1 to 4 take turns, six ticks each.
  if (animPattern >= animLimit) animPattern = 1;
}

std::optional<int> ParseBoardSize(std::string_view text) {
  // from_chars alone would take "-3"; this test refuses signs, spaces and empty text. A number too
  // large for an int comes back as an error below.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value > kMaxBoardSize) {
    return std::nullopt;
  }
  return value;
}

void Document::ClearBoard() {
  selectedItem = "0";
  ResetBoard(board, ViewForm::Editor);
}

void Document::NewLevel() {
  currentFile.clear();
  ShowUntitled();
  ClearBoard();
  MarkSaved();
}

void Document::TakeLevel(const Board& level) {
  board.boardWidth = level.boardWidth;
  board.boardHeight = level.boardHeight;
  NewLevel();
  // Copied in after NewLevel has marked the empty board as saved, so a level that differs from it
  // counts as unsaved.
  board = level;
  sizeLabel = std::to_string(level.boardWidth) + "X" + std::to_string(level.boardHeight);
}

void Document::ShowUntitled() { caption = std::string(kProgramTitle) + "--Untitled"; }

void Document::ShowTitled(const std::filesystem::path& file) {
  caption = std::string(kProgramTitle) + "--" + file.filename().string();
}

Page PageOfKind(std::string_view kind) {
  for (const Page page : {Page::Ball, Page::Other, Page::ObjectBall}) {
    if (kind == KindOf(page)) return page;
  }
  // An empty or unknown kind ends here as well. Page::Surface is left out of the loop because its
  // kind is empty and would match a cell without a piece.
  return Page::Land;
}

std::string_view KindOf(Page page) {
  switch (page) {
    case Page::Land: return kind::kLand;
    case Page::Ball: return kind::kBall;
    case Page::Other: return kind::kOther;
    case Page::ObjectBall: return kind::kObjectBall;
    case Page::Surface: break;
  }
  return {};
}

void Document::SelectPage(Page page) {
  activePage = page;
  // The old index counted items of the page just left.
  selectedItem = "0";
}

bool Document::ApplyGridSize(std::string_view widthText, std::string_view heightText) {
  const std::optional<int> width = ParseBoardSize(widthText);
  const std::optional<int> height = ParseBoardSize(heightText);
  // Both sizes are checked before anything changes, so a bad one leaves the level as it was.
  if (!width || !height) return false;
  board.boardWidth = *width;
  board.boardHeight = *height;
  ClearBoard();
  sizeLabel = std::string(widthText) + "X" + std::string(heightText);
  currentFile.clear();
  ShowUntitled();
  MarkSaved();
  return true;
}

bool Document::HasChanges() const { return EncodeLevel(board) != savedLevel_; }

void Document::MarkSaved() { savedLevel_ = EncodeLevel(board); }

// Leaves the board alone: HasChanges then compares the present board with the restored saved form.
void Document::RestoreFile(const FileState& file) {
  currentFile = file.currentFile;
  caption = file.caption;
  savedLevel_ = file.savedLevel;
}

int Document::SelectedIndex() const {
  int value = 0;
  // Text that does not start with a number leaves the value at 0.
  std::from_chars(selectedItem.data(), selectedItem.data() + selectedItem.size(), value);
  return value;
}

bool Document::BallExists(int image) const {
  return std::any_of(board.cells.begin(), board.cells.end(), [image](const tcell& cell) {
    return cell.KindIs(kind::kBall) && cell.image == image;
  });
}

std::optional<CellPos> Document::CellAt(int x, int y) const {
  // Adding the scroll turns a view point into a board point: with scrollX 50, a click at x 10 is
  // looked up at 60.
  const tpoint point{x + board.scrollX, y + board.scrollY};
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (PointInPolygon(point, board.Shape(row, col).Corners(), 4)) return CellPos{row, col};
    }
  }
  return std::nullopt;
}

std::optional<CellPos> Document::TargetAt(int x, int y) const {
  if (pictures) {
    if (auto piece = PieceAt(board, *pictures, animation.animPattern, tpoint{x, y})) return piece;
  }
  return CellAt(x, y);
}

void Document::ClearLayer(CellPos at, Layer layer) {
  tcell& cell = board.Cell(at.row, at.col);
  if (layer == Layer::Surfaces) {
    cell.surface = -1;
  } else if (!cell.Kind().empty()) {
    cell.SetKind("");
    cell.image = -1;
  }
}

int Document::ApplyToCell(MouseButton button, CellPos at) {
  tcell& cell = board.Cell(at.row, at.col);
  const int item = SelectedIndex();
  if (button == MouseButton::Middle) return 0;
  if (button == MouseButton::Right) {
    // Right clicks peel a cell: the first takes the piece, the next the surface under it.
    ClearLayer(at, cell.Kind().empty() ? Layer::Surfaces : Layer::Pieces);
  } else if (activePage == Page::Surface) {
    cell.surface = item;
  } else if (activePage == Page::ObjectBall && item != kFilledTargetItem) {
    // Such a target needs a ball with the same image somewhere on the board. Without one the cell
    // stays as it is, and the result is 1 if it holds no piece.
    if (BallExists(item)) {
      cell.SetKind(kind::kObjectBall);
      cell.image = item;
    }
    if (cell.Kind().empty()) return 1;
  } else {
    // Replaces the piece but keeps the cell's surface.
    cell.SetKind(KindOf(activePage));
    cell.image = item;
  }
  return 0;
}

// With the board's geometry a point lies in at most one diamond.
int Document::PointerPressed(MouseButton button, int x, int y) {
  const std::optional<CellPos> at = TargetAt(x, y);
  return at ? ApplyToCell(button, *at) : 0;
}

}  // namespace orb::editor
