// What the pointer does to the board beyond a single press: strokes that paint or clear every
// cell they pass, flood fill and the eyedropper. Plain operations on the Document.
#pragma once

#include <optional>
#include <vector>

#include "editor/document.h"

namespace orb::editor {

// One press, drag and release of a mouse button: each cell the pointer passes gets the button's
// action once (the placing rules apply cell by cell). A stroke works on one layer: the left button
// on the active page's, the right one on the layer of the cell it starts on (the pieces where that
// cell holds one, else the surfaces). On the pieces a point finds its cell by the pieces'
// pictures, on the surfaces by the diamonds.
class Stroke {
 public:
  Stroke(Document& document, MouseButton button);

  // The pointer is at view pixel (x, y): acts on every cell the pointer crossed since the last
  // point, the cell under (x, y) included.
  void MoveTo(int x, int y);
  // How many cells the object-ball rule refused so far.
  int Refused() const { return refused_; }

 private:
  void Visit(int x, int y);

  Document& document_;
  MouseButton button_;
  std::optional<Layer> layer_;  // decided where the stroke starts
  std::vector<bool> visited_;
  std::optional<tpoint> last_;
  int refused_ = 0;
};

// The left button's action on every cell connected to the cell under view pixel (x, y) through
// cells of the same content: the same surface on the surface page, else the same piece.
// Returns how many cells the object-ball rule refused.
int FloodFill(Document& document, int x, int y);

// The eyedropper: the cell under view pixel (x, y) chooses the page and item placed next, its
// surface on the surface page, else its piece (or, where it has none, its surface). False where
// it holds neither.
bool PickItem(Document& document, int x, int y);

}  // namespace orb::editor
