/*
 * Finds what a command changed by comparing two snapshots of the document, and applies that change
 * backwards or forwards. Where the sizes match it keeps just the differing cells, otherwise both
 * whole boards. Undo and Redo write stored values by index without checking, so the document must
 * be in the state the edit left or found.
 */
#include "editor/boardedit.h"

#include <cstring>

namespace orb::editor {
namespace {

bool SameBytes(const tcell& a, const tcell& b) { return std::memcmp(&a, &b, sizeof(tcell)) == 0; }

bool SameSize(const Board& a, const Board& b) {
  return a.boardWidth == b.boardWidth && a.boardHeight == b.boardHeight &&
         a.cells.size() == b.cells.size();
}

}  // namespace

std::optional<BoardEdit> BoardEdit::Between(const Document& before, const Document& after) {
  BoardEdit edit;
  edit.labelBefore_ = before.sizeLabel;
  edit.labelAfter_ = after.sizeLabel;
  if (before.File() != after.File()) {
    edit.fileBefore_ = before.File();
    edit.fileAfter_ = after.File();
  }
  // A cell index means the same place only on boards of equal size. Returning here leaves cells_
  // empty, so Undo and Redo apply either a whole board or single cells.
  if (!SameSize(before.board, after.board)) {
    edit.boardBefore_ = before.board;
    edit.boardAfter_ = after.board;
    return edit;
  }
  for (std::size_t i = 0; i < after.board.cells.size(); ++i) {
    if (!SameBytes(before.board.cells[i], after.board.cells[i])) {
      edit.cells_.push_back({i, before.board.cells[i], after.board.cells[i]});
    }
  }
  if (edit.cells_.empty() && edit.labelBefore_ == edit.labelAfter_ && !edit.fileBefore_) return std::nullopt;
  return edit;
}

void BoardEdit::Undo(Document& document) const {
  if (boardBefore_) document.board = *boardBefore_;
  for (const CellChange& change : cells_) document.board.cells[change.index] = change.before;
  document.sizeLabel = labelBefore_;
  if (fileBefore_) document.RestoreFile(*fileBefore_);
}

void BoardEdit::Redo(Document& document) const {
  if (boardAfter_) document.board = *boardAfter_;
  for (const CellChange& change : cells_) document.board.cells[change.index] = change.after;
  document.sizeLabel = labelAfter_;
  if (fileAfter_) document.RestoreFile(*fileAfter_);
}

}  // namespace orb::editor
