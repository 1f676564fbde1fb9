// What the mouse does on the board view. The left button uses the chosen tool: paint every cell
// the pointer passes while it is held, fill the connected cells of the same content, or pick a
// cell's kind and item. Shift with the left button fills and Alt with it picks whatever the tool;
// the middle button picks; the right button clears every cell the pointer passes. Each press that
// changes the board is one step of the history.
#pragma once

#include <memory>
#include <optional>

#include "editor/brush.h"
#include "editor/history.h"

namespace orb::editor {

// Select: the left button selects a rectangle of cells (as Ctrl+drag does with any tool).
enum class Tool { Paint, Fill, Pick, Select };

class BoardPointer {
 public:
  BoardPointer(Document& document, EditHistory& history) : document_(document), history_(history) {}

  void SetTool(Tool tool) { tool_ = tool; }
  Tool CurrentTool() const { return tool_; }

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
  Tool tool_ = Tool::Paint;
};

}  // namespace orb::editor
