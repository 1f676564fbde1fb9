#include "editor/history.h"

#include "editor/boardedit.h"

namespace orb::editor {
namespace {

class BoardEditCommand : public QUndoCommand {
 public:
  BoardEditCommand(Document& document, BoardEdit edit, const QString& text)
      : QUndoCommand(text), document_(document), edit_(std::move(edit)) {}

  void undo() override { edit_.Undo(document_); }
  // The first redo comes from the push, after the command has already changed the board.
  void redo() override {
    if (pushed_) edit_.Redo(document_);
    pushed_ = true;
  }

 private:
  Document& document_;
  BoardEdit edit_;
  bool pushed_ = false;
};

}  // namespace

EditHistory::EditHistory(Document& document, QObject* parent) : QUndoStack(parent), document_(document) {}

void EditHistory::Record(const Document& before, const QString& text) {
  std::optional<BoardEdit> edit = BoardEdit::Between(before, document_);
  if (edit) push(new BoardEditCommand(document_, std::move(*edit), text));
}

}  // namespace orb::editor
