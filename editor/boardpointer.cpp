/*
 * Makes one step of history out of a press, its drags and its release. Press copies the document
 * before changing it, Drag extends the stroke, and Release hands the copy to the history. A filled
 * before_ marks a press in progress; a pick leaves it empty, so its release records nothing.
 */
#include "editor/boardpointer.h"

namespace orb::editor {
namespace {

enum class PressKind { Stroke, Fill, Pick };

// The order of the tests sets the precedence: the middle and right buttons ignore the modifiers,
// and Alt beats Shift.
PressKind PressKindFor(MouseButton button, bool shift, bool alt, Tool tool) {
  if (button == MouseButton::Middle) return PressKind::Pick;
  if (button == MouseButton::Right) return PressKind::Stroke;
  if (alt) return PressKind::Pick;
  if (shift) return PressKind::Fill;
  switch (tool) {
    case Tool::Fill:
      return PressKind::Fill;
    case Tool::Pick:
      return PressKind::Pick;
    case Tool::Paint:
    case Tool::Select:  // its left button never reaches the pointer
      break;
  }
  return PressKind::Stroke;
}

}  // namespace

bool BoardPointer::Press(MouseButton button, int x, int y, bool shift, bool alt) {
  Release();  // a press whose release never came ends here
  switch (PressKindFor(button, shift, alt, tool_)) {
    case PressKind::Pick:
      return PickItem(document_, x, y);
    case PressKind::Fill:
      before_ = document_;
      step_ = "Fill";
      refused_ = FloodFill(document_, x, y);
      return false;
    case PressKind::Stroke:
      before_ = document_;
      step_ = button == MouseButton::Left ? "Paint" : "Clear";
      stroke_ = std::make_unique<Stroke>(document_, button);
      stroke_->MoveTo(x, y);
      return false;
  }
  return false;
}

void BoardPointer::Drag(int x, int y) {
  if (stroke_) stroke_->MoveTo(x, y);
}

int BoardPointer::Release() {
  if (!before_) return 0;
  // A stroke's refusals are read at its end, while a fill stored its own in Press.
  if (stroke_) refused_ = stroke_->Refused();
  history_.Record(*before_, step_);
  before_.reset();
  stroke_.reset();
  const int warnings = refused_ > 0 ? 1 : 0;
  refused_ = 0;
  return warnings;
}

}  // namespace orb::editor
