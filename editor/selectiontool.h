// Rectangle selections on the board view: Ctrl+drag selects the cells it spans (Ctrl+drag from
// inside the selection moves its cells), Ctrl+A selects the whole board; delete, cut, mirror
// and quarter turn act on the selection, each one step of the history; a paste floats with the
// pointer until a click lands it (one step) or Escape drops it.
#pragma once

#include <optional>
#include <vector>

#include "editor/cellblock.h"
#include "editor/history.h"

namespace orb::editor {

class SelectionTool {
 public:
  SelectionTool(Document& document, EditHistory& history) : document_(document), history_(history) {}

  std::optional<CellRect> Selection() const { return selection_; }
  // Where a floating paste would land, while there is one.
  std::optional<CellRect> Floating() const;
  void SelectAll();
  // Forgets the selection and any floating paste (a new board).
  void Forget();

  // Ctrl with the left button on a cell, the pointer held over another, the button released.
  void Press(CellPos at);
  void Drag(CellPos at);
  // True while a press of this tool lasts.
  bool Pressed() const { return pressedAt_.has_value(); }
  void Release();

  CellBlock Copy() const;
  void Cut();
  void Delete();
  // The cells the placing rule refused, for each change that lays cells down.
  std::vector<CellPos> MirrorLeftRight();
  std::vector<CellPos> MirrorTopBottom();
  std::vector<CellPos> Turn();

  void StartPaste(CellBlock block);
  bool Pasting() const { return floating_.has_value(); }
  // The floating paste's first cell follows the pointer's cell.
  void Hover(CellPos at) { hover_ = at; }
  // The board as a click would leave it, while a paste floats.
  std::optional<Board> Landing() const;
  std::vector<CellPos> Land();
  void DropPaste() { floating_.reset(); }

 private:
  // Replaces the selection's cells by `block` laid from its first cell, one step called `name`;
  // the selection then covers the block.
  std::vector<CellPos> Replace(const CellBlock& block, CellPos at, const char* name);

  Document& document_;
  EditHistory& history_;
  std::optional<CellRect> selection_;
  std::optional<CellPos> pressedAt_;
  bool moving_ = false;
  CellPos dragTo_{0, 0};
  std::optional<CellBlock> floating_;
  CellPos hover_{0, 0};
};

}  // namespace orb::editor
