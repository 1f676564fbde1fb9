// What the mouse does on the board view. The left button paints and the right one clears every
// cell the pointer passes while it is held; Shift with the left button fills the connected cells
// of the same content; the middle button, or Alt with the left, picks a cell's kind and item.
// Each press that changes the board is one step of the history.
#pragma once

#include <memory>
#include <optional>

#include "editor/brush.h"
#include "editor/history.h"

namespace orb::editor {

class BoardPointer {
 public:
  BoardPointer(Document& document, EditHistory& history) : document_(document), history_(history) {}

  // A button pressed at view pixel (x, y). True where the eyedropper changed the selection.
  bool Press(MouseButton button, int x, int y, bool shift, bool alt);
  // The pointer moved to (x, y) with the button held.
  void Drag(int x, int y);
  // The button released: the press's change becomes one step. Returns how many object-ball
  // warnings are due: one where the placing rule refused any cell, else none.
  int Release();

 private:
  Document& document_;
  EditHistory& history_;
  std::optional<Document> before_;  // the document as the press found it, while a press lasts
  std::unique_ptr<Stroke> stroke_;
  int refused_ = 0;
  const char* step_ = "";
};

}  // namespace orb::editor
