// The grid-size dialog (object name "GridSizeDialog"): two edits that mirror each other, starting at the
// board's size; OK takes whole numbers 0 to 99 and, once unsaved changes are settled, makes a
// new untitled board; anything else keeps the dialog open.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "editor/document.h"

namespace orb::editor {

class GridSizeDialog : public QDialog {
 public:
  // `settleChanges` is asked before the board is replaced; false keeps the dialog open.
  GridSizeDialog(Document& document, std::function<bool()> settleChanges, QWidget* parent);


 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TakeSize();

  Document& document_;
  std::function<bool()> settleChanges_;
  QLineEdit* widthEdit_;
  QLineEdit* heightEdit_;
};

}  // namespace orb::editor
