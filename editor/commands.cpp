/*
 * Saves and opens level files for one document, keeping its name, title and saved state in step
 * with the disk. A save picks its target, writes the board and only then updates the document; an
 * open reads the file into the board and then does the same. Both record the file's time and size,
 * which the next save to that file compares to notice a change made elsewhere.
 */
#include "editor/commands.h"

#include "board/levelfile.h"
#include "editor/levelcheck.h"
#include "platform/files/ascii.h"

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

// The reader's reason ("cannot open PATH: WHY") as a sentence of its own.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

// The extension is added, not swapped: "maze" becomes "maze.lvz" and "maze.txt" becomes
// "maze.txt.lvz", while "maze.LVZ" stays as it is.
std::filesystem::path WithLevelExtension(std::filesystem::path path) {
  if (path.has_filename() && !files::EqualIgnoringCase(path.extension().string(), ".lvz")) {
    path += ".lvz";
  }
  return path;
}

std::optional<std::filesystem::path> FileCommands::AskSaveTarget() {
  for (;;) {
    const std::optional<std::filesystem::path> chosen = dialogs_.SaveFileName(levelDirectory_);
    if (!chosen || !chosen->has_filename()) return std::nullopt;
    const std::filesystem::path target = WithLevelExtension(*chosen);
    std::error_code error;
    // The question is about the name with its extension, as that is the file to be written. A
    // refusal leads back to the dialog; cancelling it or giving no file name ends the loop.
    if (!std::filesystem::exists(target, error) || dialogs_.ConfirmReplace(target)) return target;
  }
}

// Time and size must both be readable; otherwise there is no stamp.
std::optional<FileCommands::DiskStamp> FileCommands::StampOf(const std::filesystem::path& file) {
  std::error_code error;
  DiskStamp stamp{file, std::filesystem::last_write_time(file, error), 0};
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return stamp;
}

bool FileCommands::Save(bool askForName) {
  PauseScope pause(timer_);
  std::filesystem::path target = document_.currentFile;
  if (askForName) {
    const std::optional<std::filesystem::path> chosen = AskSaveTarget();
    if (!chosen) return false;
    target = *chosen;
  } else if (stamp_ && stamp_->file == target && StampOf(target) != stamp_ &&
             !dialogs_.Confirm("Save", target.filename().string() +
                                           " has changed on disk since it was opened or saved.\n"
                                           "Do you want to overwrite it?")) {
    return false;
  }
  const WriteResult written = WriteLevelFile(target, document_.board);
  if (!written.ok) {
    dialogs_.ShowMessage(MessageKind::Error, "The level could not be saved to \"" +
                                                 target.string() + "\": " + written.error);
    return false;
  }
  // Reached only after a successful write, so a failed save keeps the old name and the unsaved
  // changes.
  document_.currentFile = target;
  // Stamped anew, or the next save would take this write for a change made elsewhere.
  stamp_ = StampOf(target);
  document_.ShowTitled(target);
  document_.MarkSaved();
  if (showDocument) showDocument();
  if (showStatus) showStatus(kSaved);
  const std::vector<std::string> faults = LevelFaults(document_.board);
  if (!faults.empty()) dialogs_.ShowMessage(MessageKind::Warning, LevelFaultsMessage(faults));
  return true;
}

bool FileCommands::SettleChanges() {
  if (!document_.HasChanges()) return true;
  ChangesAnswer answer = ChangesAnswer::Cancel;
  {
    PauseScope pause(timer_);
    const std::string name =
        document_.currentFile.empty() ? "Untitled" : document_.currentFile.filename().string();
    answer = dialogs_.AskToSaveChanges(name);
  }
  // Answering Save is enough only if the file was written: cancelling the name dialog gives false
  // and stops the caller. The pause above has ended by now, so SaveLevel can take its own without
  // nesting.
  return answer == ChangesAnswer::Discard || (answer == ChangesAnswer::Save && SaveLevel());
}

bool FileCommands::OpenLevel() {
  if (!SettleChanges()) return false;
  std::optional<std::filesystem::path> chosen = dialogs_.OpenFileName(levelDirectory_);
  return chosen && OpenLevelFile(*chosen);
}

bool FileCommands::OpenLevelFile(const std::filesystem::path& chosen) {
  PauseScope pause(timer_);
  if (!chosen.has_filename()) return false;
  // The file is read straight into the document's board, so keeping the document intact on failure
  // rests on ReadLevelFile leaving the board alone. Unsaved changes are not asked about here;
  // OpenLevel settles them first.
  const LevelReadResult read = ReadLevelFile(chosen, document_.board, ViewForm::Editor);
  switch (read.status) {
    case LevelReadStatus::CannotOpen:
      dialogs_.ShowMessage(MessageKind::Error,
                           std::string(kOpenFailedMessage) + "\n" + Capitalised(read.detail));
      return false;
    case LevelReadStatus::Refused:
      dialogs_.ShowMessage(MessageKind::Warning, std::string(kInvalidLevelMessage) + "\n" +
                                                     chosen.string() +
                                                     " is not a level file: " + read.detail);
      return false;
    case LevelReadStatus::Loaded:
      break;
  }
  document_.selectedItem = "0";
  document_.currentFile = chosen;
  stamp_ = StampOf(chosen);
  document_.ShowTitled(chosen);
  document_.sizeLabel =
      std::to_string(document_.board.boardWidth) + "X" + std::to_string(document_.board.boardHeight);
  document_.MarkSaved();
  if (!read.warning.empty()) {
    if (showDocument) showDocument();
    dialogs_.ShowMessage(MessageKind::Warning, chosen.string() + ": " + read.warning);
  }
  return true;
}

}  // namespace orb::editor
