// The grid-size dialog (object name "Form2"): two edits that mirror each other; OK takes whole numbers 0 to 99
// and re-creates the board, anything else keeps the dialog open.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "editor/document.h"

namespace orb::editor {

class GridSizeDialog : public QDialog {
 public:
  GridSizeDialog(Document& document, QWidget* parent);

  QLineEdit* WidthEdit() const { return widthEdit_; }
  QLineEdit* HeightEdit() const { return heightEdit_; }

 private:
  void TakeSize();

  Document& document_;
  QLineEdit* widthEdit_;
  QLineEdit* heightEdit_;
};

}  // namespace orb::editor
