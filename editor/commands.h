// The file commands: save, save under a new name, open. Dialogs and message boxes are reached
// through EditorDialogs, and the view's drawing is paused through DrawingTimer while they are
// open, so the commands run the same under the real window and under tests.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/document.h"

namespace orb::editor {

inline constexpr const char* kSaved = "Saved";
inline constexpr const char* kLevelFilter = "Marbloom2 Map (*.lvz)";

enum class MessageKind { Information, Warning, Error };
enum class ChangesAnswer { Save, Discard, Cancel };

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  // The path chosen in the save or open dialog started in `directory`; nothing when cancelled.
  virtual std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& directory) = 0;
  virtual std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& directory) = 0;
  // A modal message box with one OK button, captioned "Information", "Warning" or "Error".
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // Whether to save the unsaved changes of the level named `name` first; Escape cancels.
  virtual ChangesAnswer AskToSaveChanges(const std::string& name) = 0;
  // Whether the existing file `path` may be replaced by a save.
  virtual bool ConfirmReplace(const std::filesystem::path& path) = 0;
  // A yes-or-no question captioned `title`; No and Escape answer false.
  virtual bool Confirm(const std::string& title, const std::string& question) = 0;
};

// The view's drawing tick, switched off while a command's dialog is open.
class DrawingTimer {
 public:
  virtual ~DrawingTimer() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

// A typed name gets ".lvz" unless it already ends in ".lvz", in any case.
std::filesystem::path WithLevelExtension(std::filesystem::path path);

class FileCommands {
 public:
  FileCommands(Document& document, EditorDialogs& dialogs, DrawingTimer& timer,
               std::filesystem::path levelDirectory)
      : document_(document), dialogs_(dialogs), timer_(timer),
        levelDirectory_(std::move(levelDirectory)) {}

  // Saves to currentFile, asking for a name only while the board is untitled, and asking first
  // when the file has changed on disk since it was opened or saved. True when the file was
  // written; "Saved" shows in the status bar, and a box lists the reasons where the level can
  // never be won.
  bool SaveLevel() { return Save(document_.currentFile.empty()); }
  // Saves under a newly chosen name.
  bool SaveLevelAs() { return Save(true); }
  // Replaces the board by a level file, once unsaved changes are settled; a failure leaves the
  // whole document as it was, and a file cut short is loaded with a warning. True when the
  // board was replaced.
  bool OpenLevel();
  // The same for a file named without the dialog (the command line).
  bool OpenLevelFile(const std::filesystem::path& chosen);
  // Before the board is replaced or the window closed: with unsaved changes, asks whether to
  // save them. True when the caller may go on (saved, discarded, or nothing to save).
  bool SettleChanges();

  // Shows the document in the window; called once a save or an open has named it, before a
  // message about it.
  std::function<void()> showDocument;
  // Shows a passing word in the window's status bar ("Saved").
  std::function<void(const std::string&)> showStatus;

 private:
  bool Save(bool askForName);
  // What the current file looked like on disk when it was last read or written.
  struct DiskStamp {
    std::filesystem::path file;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
  };
  static std::optional<DiskStamp> StampOf(const std::filesystem::path& file);
  std::optional<DiskStamp> stamp_;
  // The save dialog until it gives a name that is new or may be replaced; nothing if cancelled.
  std::optional<std::filesystem::path> AskSaveTarget();

  Document& document_;
  EditorDialogs& dialogs_;
  DrawingTimer& timer_;
  std::filesystem::path levelDirectory_;
};

}  // namespace orb::editor
