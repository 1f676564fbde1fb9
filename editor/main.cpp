// orbcraft: the level editor.
#include <QApplication>

#include "editor/mainwindow.h"
#include "editor/qtdialogs.h"
#include "editor/style.h"
#include "platform/files/files.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(orb::editor::kProgramTitle);
  QApplication::setFont(orb::editor::EditorFont());
  orb::editor::QtEditorDialogs dialogs;
  orb::editor::MainWindow window(orb::files::ProgramDirectory(), dialogs);
  dialogs.SetParent(&window);
  window.show();
  return QApplication::exec();
}
