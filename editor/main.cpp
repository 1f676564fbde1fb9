// orbcraft: the level editor.
#include <QApplication>
#include <iostream>

#include "editor/mainwindow.h"
#include "editor/qtdialogs.h"
#include "editor/style.h"
#include "platform/cli/cmdline.h"
#include "platform/files/places.h"

namespace {

constexpr orb::cli::ProgramSyntax kSyntax{
    "orbcraft", "The level editor of Marbloom 2.", "FILE.lvz",
    "open this level file instead of an empty board", false};

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so --help and --version need no display.
  const orb::cli::CommandLine line = orb::cli::ParseCommandLine(kSyntax, argc, argv);
  // A value here is the exit status of a command line that is already dealt with; without one the
  // editor starts.
  if (const auto status = orb::cli::AnswerCommandLine(kSyntax, line, std::cout, std::cerr)) {
    return *status;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(orb::editor::kProgramTitle);
  QApplication::setFont(orb::editor::EditorFont());
  // Declared before the window, which keeps a reference to it, so it is also destroyed after the
  // window.
  orb::editor::QtEditorDialogs dialogs;
  const orb::files::Places places = orb::files::ProgramPlaces();
  if (places.perUser) orb::files::MakeFolder(places.PlayerLevels());  // where the dialogs start
  orb::editor::MainWindow window(places, dialogs);
  dialogs.SetParent(&window);
  window.show();
  // Opened after show(), because the first show loads the pictures and then calls ShowUntitled,
  // which must not follow the opening of a file.
  if (!line.file.empty()) window.OpenLevelFile(std::filesystem::absolute(line.file));
  return QApplication::exec();
}
