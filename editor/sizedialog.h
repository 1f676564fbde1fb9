// The grid-size dialog Form2: two edits that mirror each other; OK takes whole numbers 0 to 99
// and re-creates the board, anything else keeps the dialog open.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "editor/document.h"

namespace orb::editor {

class TForm2 : public QDialog {
 public:
  TForm2(Document& document, QWidget* parent);

  QLineEdit* Edit1() const { return edit1_; }
  QLineEdit* Edit2() const { return edit2_; }

 private:
  void OkClick();

  Document& document_;
  QLineEdit* edit1_;
  QLineEdit* edit2_;
};

}  // namespace orb::editor
