#include "editor/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace orb::editor {
namespace {

std::optional<std::filesystem::path> AskFileName(QWidget* parent, const QString& title,
                                                 QFileDialog::AcceptMode mode,
                                                 const std::filesystem::path& directory) {
  QFileDialog dialog(parent, title, QString::fromStdString(directory.string()), kLevelFilter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // The open dialog also takes the name of a file that does not exist; opening it then fails.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

}  // namespace

std::optional<std::filesystem::path> QtEditorDialogs::SaveFileName(const std::filesystem::path& directory) {
  return AskFileName(parent_, "Save As", QFileDialog::AcceptSave, directory);
}

std::optional<std::filesystem::path> QtEditorDialogs::OpenFileName(const std::filesystem::path& directory) {
  return AskFileName(parent_, "Open", QFileDialog::AcceptOpen, directory);
}

void QtEditorDialogs::ShowMessage(MessageKind kind, const std::string& text) {
  QMessageBox::Icon icon = QMessageBox::Information;
  QString caption = "Information";
  if (kind == MessageKind::Warning) {
    icon = QMessageBox::Warning;
    caption = "Warning";
  } else if (kind == MessageKind::Error) {
    icon = QMessageBox::Critical;
    caption = "Error";
  }
  QMessageBox box(icon, caption, QString::fromStdString(text), QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace orb::editor
