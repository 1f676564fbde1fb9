// The undo history of the board: a QUndoStack whose steps are the board changes of the editor's
// commands. Undoing and redoing change the Document's board; the window shows it again on the
// stack's indexChanged.
#pragma once

#include <QUndoStack>

#include "editor/document.h"

namespace orb::editor {

class EditHistory : public QUndoStack {
 public:
  explicit EditHistory(Document& document, QObject* parent = nullptr);

  // Makes the change from `before` to the document as it is now one step called `text`,
  // already done; nothing when the board did not change.
  void Record(const Document& before, const QString& text);

 private:
  Document& document_;
};

}  // namespace orb::editor
