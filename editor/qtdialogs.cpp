/*
 * Puts the editor's questions to the user through Qt's modal dialogs and turns the answers into
 * the editor's own types. Each call blocks until the dialog closes and keeps no result. Both file
 * name methods share AskFileName, which only returns a path: it neither opens nor writes a file.
 * Giving up a dialog yields the answer that changes nothing: no path, Cancel or No.
 */
#include "editor/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace orb::editor {
namespace {

std::optional<std::filesystem::path> AskFileName(QWidget* parent, const QString& title,
                                                 QFileDialog::AcceptMode mode,
                                                 const std::filesystem::path& directory) {
  // The dialog starts in `directory` and offers the names that match kLevelFilter.
  QFileDialog dialog(parent, title, QString::fromStdString(directory.string()), kLevelFilter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Qt would ask about the name as typed, before the extension is added. ConfirmReplace asks about
  // the final name instead, so leaving this out could bring two questions.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // The open dialog also takes the name of a file that does not exist; opening it then fails.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Cancelling and accepting without a name both come back as no path, so callers have one case to
  // handle.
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
  // Information is the starting value, so a kind other than Warning or Error is shown as
  // information.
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

ChangesAnswer QtEditorDialogs::AskToSaveChanges(const std::string& name) {
  QMessageBox box(QMessageBox::Warning, "Warning",
                  QString("The level \"%1\" has been modified.\nDo you want to save your changes?")
                      .arg(QString::fromStdString(name)),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Save);
  // Escape and closing the window count as Cancel, so neither can discard the changes.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return ChangesAnswer::Save;
    case QMessageBox::Discard:
      return ChangesAnswer::Discard;
    // Whatever is not plainly Save or Discard is taken as Cancel.
    default:
      return ChangesAnswer::Cancel;
  }
}

// The file dialog's own question, asked once ".lvz" has been added to the typed name.
bool QtEditorDialogs::ConfirmReplace(const std::filesystem::path& path) {
  // Only the file name is shown, without its folder.
  const QString text = QString("%1 already exists.\nDo you want to replace it?")
                           .arg(QString::fromStdString(path.filename().string()));
  // No is the default button, so pressing Enter at once does not replace the file.
  return QMessageBox::warning(parent_, "Save As", text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

// As in ConfirmReplace, No is the default, so only a deliberate Yes returns true.
bool QtEditorDialogs::Confirm(const std::string& title, const std::string& question) {
  return QMessageBox::question(parent_, QString::fromStdString(title), QString::fromStdString(question),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace orb::editor
