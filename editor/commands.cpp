#include "editor/commands.h"

#include "board/levelfile.h"

namespace orb::editor {
namespace {

// Pauses the drawing for its lifetime, so every way out of a command resumes it.
class PauseScope {
 public:
  explicit PauseScope(DrawingTimer& timer) : timer_(timer) { timer_.Pause(); }
  ~PauseScope() { timer_.Resume(); }
  PauseScope(const PauseScope&) = delete;
  PauseScope& operator=(const PauseScope&) = delete;

 private:
  DrawingTimer& timer_;
};

}  // namespace

std::filesystem::path WithLevelExtension(std::filesystem::path path) {
  if (path.has_filename() && !path.has_extension()) path += ".lvz";
  return path;
}

void FileCommands::Save(bool askForName) {
  PauseScope pause(timer_);
  std::filesystem::path target = document_.currentFile;
  if (askForName) {
    std::optional<std::filesystem::path> chosen = dialogs_.SaveFileName(levelDirectory_);
    if (!chosen || !chosen->has_filename()) return;
    target = WithLevelExtension(*chosen);
  }
  const LevelWriteResult written = WriteLevelFile(target, document_.board);
  if (!written.ok) {
    dialogs_.ShowMessage(MessageKind::Error, "The level could not be saved to \"" +
                                                 target.string() + "\": " + written.error);
    return;
  }
  document_.currentFile = target;
  document_.ShowTitled(target);
  dialogs_.ShowMessage(MessageKind::Information, kSaveCompleted);
}

void FileCommands::OpenLevel() {
  std::optional<std::filesystem::path> chosen = dialogs_.OpenFileName(levelDirectory_);
  if (!chosen) return;
  PauseScope pause(timer_);
  if (!chosen->has_filename()) return;
  const LevelReadResult read = ReadLevelFile(*chosen, document_.board, ViewForm::Editor);
  switch (read.status) {
    case LevelReadStatus::CannotOpen:
      dialogs_.ShowMessage(MessageKind::Error, kOpenFailedMessage);
      return;
    case LevelReadStatus::Refused:
      dialogs_.ShowMessage(MessageKind::Warning, kInvalidLevelMessage);
      return;
    case LevelReadStatus::Loaded:
      break;
  }
  document_.selectedItem = "0";
  document_.currentFile = *chosen;
  document_.ShowTitled(*chosen);
  document_.sizeLabel =
      std::to_string(document_.board.boardWidth) + "X" + std::to_string(document_.board.boardHeight);
}

}  // namespace orb::editor
