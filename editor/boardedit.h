// One undoable change of the document's board, found by comparing the document before and
// after a command, so no command has to record its own changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/document.h"

namespace orb::editor {

class BoardEdit {
 public:
  // The change from `before` to `after`; nothing where the board, its size label and its file
  // are the same.
  static std::optional<BoardEdit> Between(const Document& before, const Document& after);

  void Undo(Document& document) const;
  void Redo(Document& document) const;

 private:
  struct CellChange {
    std::size_t index;
    tcell before;
    tcell after;
  };

  // Cells are compared and restored byte for byte, as a level file stores them.
  std::vector<CellChange> cells_;
  // The whole boards, kept only where the board's size changed.
  std::optional<Board> boardBefore_;
  std::optional<Board> boardAfter_;
  std::string labelBefore_;
  std::string labelAfter_;
  // The files, kept only where a command gave the board another file (a new grid size).
  std::optional<FileState> fileBefore_;
  std::optional<FileState> fileAfter_;
};

}  // namespace orb::editor
