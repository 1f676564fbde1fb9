// The real dialogs: Qt's own file dialog (the same on every desktop) and message boxes.
#pragma once

#include <QWidget>

#include "editor/commands.h"

namespace orb::editor {

class QtEditorDialogs : public EditorDialogs {
 public:
  // Dialogs are modal to the window set here.
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& directory) override;
  std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& directory) override;
  void ShowMessage(MessageKind kind, const std::string& text) override;
  ChangesAnswer AskToSaveChanges(const std::string& name) override;
  bool ConfirmReplace(const std::filesystem::path& path) override;
  bool Confirm(const std::string& title, const std::string& question) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace orb::editor
