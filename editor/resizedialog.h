// The resize dialog (object name "ResizeDialog"): a new size of 1 to 99 and where the old board
// goes in the new one, by nine anchor buttons ("Anchor0" .. "Anchor8", row by row: first rows
// and first columns .. last rows and last columns) or by a row and column offset. OK asks
// before cells fall outside and then resizes the document's board, keeping its content.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "editor/commands.h"
#include "editor/document.h"
#include "editor/resize.h"

namespace orb::editor {

class ResizeDialog : public QDialog {
 public:
  ResizeDialog(Document& document, EditorDialogs& dialogs, QWidget* parent);

  QSpinBox* SizeBox() const { return size_; }
  QSpinBox* RowOffsetBox() const { return rowOffset_; }
  QSpinBox* ColumnOffsetBox() const { return colOffset_; }
  QPushButton* AnchorButton(Anchor anchor) const;
  // OK: resizes unless the answer to the question about dropped cells is No.
  void Take();

 private:
  void ApplyAnchor(Anchor anchor);

  Document& document_;
  EditorDialogs& dialogs_;
  QSpinBox* size_;
  QSpinBox* rowOffset_;
  QSpinBox* colOffset_;
  std::array<QPushButton*, 9> anchors_{};
  Anchor anchor_{Edge::Middle, Edge::Middle};
};

}  // namespace orb::editor
