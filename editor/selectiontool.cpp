/*
 * Keeps one rectangle selection and at most one floating paste over the document's board. A press,
 * its drags and the release either span a new rectangle or carry the selected cells elsewhere.
 * Moves, cuts, deletes, mirrors and turns all end in Replace, while a paste waits in floating_
 * until Land. Both take a copy of the document before changing it and record that copy as one
 * history step.
 */
#include "editor/selectiontool.h"

namespace orb::editor {

std::optional<CellRect> SelectionTool::Floating() const {
  if (!floating_) return std::nullopt;
  return CellRect{hover_.row, hover_.col, floating_->rows, floating_->cols};
}

void SelectionTool::SelectAll() {
  selection_ = CellRect{0, 0, document_.board.boardWidth, document_.board.boardHeight};
}

// Dropping pressedAt_ as well makes Drag and Release ignore the rest of a press that was under
// way.
void SelectionTool::Forget() {
  selection_.reset();
  floating_.reset();
  pressedAt_.reset();
}

void SelectionTool::Press(CellPos at) {
  pressedAt_ = at;
  dragTo_ = at;
  // Decided once for the whole press: a drag that began inside the selection stays a move wherever
  // the pointer goes.
  moving_ = selection_ && selection_->Contains(at);
  if (!moving_) selection_ = Spanning(at, at);
}

void SelectionTool::Drag(CellPos at) {
  if (!pressedAt_) return;
  dragTo_ = at;
  // During a move the selection stays where it was, because Release needs its old place both to
  // copy the cells and to work out the shift.
  if (!moving_) selection_ = Spanning(*pressedAt_, at);
}

void SelectionTool::Release() {
  if (!pressedAt_) return;
  const CellPos from = *pressedAt_;
  pressedAt_.reset();
  // A move dropped on the cell it started from leaves the board alone and records no step.
  if (!moving_ || dragTo_ == from) return;
  const CellBlock block = Copy();
  // The block shifts by the pointer's travel: a selection starting at row 2, column 3, pressed at
  // (3, 4) and released at (5, 4), lands at row 2 + 5 - 3 = 4, column 3 + 4 - 4 = 3.
  Replace(block, {selection_->row + dragTo_.row - from.row, selection_->col + dragTo_.col - from.col}, "Move");
}

CellBlock SelectionTool::Copy() const { return selection_ ? CopyBlock(document_.board, *selection_) : CellBlock{}; }

// An empty block makes Replace only clear the cells. Nothing is copied here, so a caller that
// wants the cells calls Copy first.
void SelectionTool::Cut() { Replace({}, {0, 0}, "Cut"); }

void SelectionTool::Delete() { Replace({}, {0, 0}, "Delete"); }

std::vector<CellPos> SelectionTool::MirrorLeftRight() {
  return selection_ ? Replace(MirroredLeftRight(Copy()), {selection_->row, selection_->col}, "Mirror") : std::vector<CellPos>{};
}

std::vector<CellPos> SelectionTool::MirrorTopBottom() {
  return selection_ ? Replace(MirroredTopBottom(Copy()), {selection_->row, selection_->col}, "Mirror") : std::vector<CellPos>{};
}

std::vector<CellPos> SelectionTool::Turn() {
  return selection_ ? Replace(TurnedQuarter(Copy()), {selection_->row, selection_->col}, "Turn") : std::vector<CellPos>{};
}

void SelectionTool::StartPaste(CellBlock block) {
  // An empty block is ignored and leaves a paste that already floats in place.
  if (block.rows > 0 && block.cols > 0) floating_ = std::move(block);
}

std::optional<Board> SelectionTool::Landing() const {
  if (!floating_) return std::nullopt;
  // Pastes into a copy of the board, so the document and the history stay untouched.
  Board board = document_.board;
  PasteBlock(board, *floating_, hover_);
  return board;
}

std::vector<CellPos> SelectionTool::Land() {
  if (!floating_) return {};
  const Document before = document_;
  const std::vector<CellPos> refused = PasteBlock(document_.board, *floating_, hover_);
  // The landed cells become the selection; this reads floating_, so it must come before the reset.
  selection_ = ClippedTo(document_.board, {hover_.row, hover_.col, floating_->rows, floating_->cols});
  floating_.reset();
  history_.Record(before, "Paste");
  return refused;
}

std::vector<CellPos> SelectionTool::Replace(const CellBlock& block, CellPos at, const char* name) {
  if (!selection_) return {};
  const Document before = document_;
  // Clearing comes before pasting, as the new place may overlap the old one. Callers therefore
  // pass a block copied beforehand.
  ClearRect(document_.board, *selection_);
  const std::vector<CellPos> refused = PasteBlock(document_.board, block, at);
  selection_ = block.rows > 0 ? std::optional(ClippedTo(document_.board, {at.row, at.col, block.rows, block.cols}))
                              : std::nullopt;
  history_.Record(before, name);
  return refused;
}

}  // namespace orb::editor
