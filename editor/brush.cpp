#include "editor/brush.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace orb::editor {
namespace {

// Fast moves sample the segment between two pointer points at this spacing, well below the
// narrowest part of a diamond a pointer can cross.
constexpr int kSampleSpacing = 4;

// What a flood fill compares: the surface, or the piece (every empty cell alike).
struct Content {
  bool hasPiece = false;
  std::string kind;
  int value = -1;
  friend bool operator==(const Content&, const Content&) = default;
};

Content ContentOf(const tcell& cell, bool surfaces) {
  if (surfaces) return {false, "", cell.surface};
  if (!cell.IsBlocking()) return {};
  return {true, std::string(cell.Kind()), cell.image};
}

}  // namespace

Stroke::Stroke(Document& document, MouseButton button)
    : document_(document), button_(button), visited_(document.board.cells.size(), false) {}

void Stroke::MoveTo(int x, int y) {
  if (last_) {
    const int steps = std::max(std::abs(x - last_->x), std::abs(y - last_->y)) / kSampleSpacing;
    for (int step = 1; step < steps; ++step) {
      Visit(last_->x + (x - last_->x) * step / steps, last_->y + (y - last_->y) * step / steps);
    }
  }
  Visit(x, y);
  last_ = tpoint{x, y};
}

void Stroke::Visit(int x, int y) {
  if (!layer_) {
    if (button_ == MouseButton::Left) {
      layer_ = document_.activePage == Page::Surface ? Layer::Surfaces : Layer::Pieces;
    } else {
      const std::optional<CellPos> start = document_.TargetAt(x, y);
      if (!start) return;  // outside the board: the layer is decided on the first cell
      layer_ = document_.board.Cell(start->row, start->col).IsBlocking() ? Layer::Pieces : Layer::Surfaces;
    }
  }
  const std::optional<CellPos> at = *layer_ == Layer::Pieces ? document_.TargetAt(x, y) : document_.CellAt(x, y);
  if (!at) return;
  const std::size_t index = document_.board.IndexOf(at->row, at->col);
  if (visited_[index]) return;
  visited_[index] = true;
  if (button_ == MouseButton::Left) {
    refused_ += document_.ApplyToCell(button_, *at);
  } else if (button_ == MouseButton::Right) {
    document_.ClearLayer(*at, *layer_);
  }
}

int FloodFill(Document& document, int x, int y) {
  const std::optional<CellPos> start = document.TargetAt(x, y);
  if (!start) return 0;
  Board& board = document.board;
  const bool surfaces = document.activePage == Page::Surface;
  const Content region = ContentOf(board.Cell(start->row, start->col), surfaces);
  // The region is found on the board as it was, so cells changed by the fill do not spread it.
  std::vector<bool> inRegion(board.cells.size(), false);
  std::vector<CellPos> cells{*start};
  inRegion[board.IndexOf(start->row, start->col)] = true;
  for (std::size_t next = 0; next < cells.size(); ++next) {
    const CellPos at = cells[next];
    const CellPos neighbours[] = {
        {at.row - 1, at.col}, {at.row + 1, at.col}, {at.row, at.col - 1}, {at.row, at.col + 1}};
    for (const CellPos n : neighbours) {
      if (!board.Contains(n.row, n.col) || inRegion[board.IndexOf(n.row, n.col)]) continue;
      if (!(ContentOf(board.Cell(n.row, n.col), surfaces) == region)) continue;
      inRegion[board.IndexOf(n.row, n.col)] = true;
      cells.push_back(n);
    }
  }
  int refused = 0;
  for (const CellPos at : cells) refused += document.ApplyToCell(MouseButton::Left, at);
  return refused;
}

bool PickItem(Document& document, int x, int y) {
  const std::optional<CellPos> at = document.TargetAt(x, y);
  if (!at) return false;
  const tcell& cell = document.board.Cell(at->row, at->col);
  const bool hasSurface = cell.surface != -1;
  const bool takeSurface = hasSurface && (document.activePage == Page::Surface || !cell.IsBlocking());
  if (!takeSurface && !cell.IsBlocking()) return false;
  document.SelectPage(takeSurface ? Page::Surface : PageOfKind(cell.Kind()));
  document.selectedItem = std::to_string(takeSurface ? cell.surface : cell.image);
  return true;
}

}  // namespace orb::editor
