// The file commands: save, save under a new name, open. Dialogs and message boxes are reached
// through EditorDialogs, and the view's drawing is paused through DrawingTimer while they are
// open, so the commands run the same under the real window and under tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editor/document.h"

namespace orb::editor {

inline constexpr const char* kSaveCompleted = "Save completed.";
inline constexpr const char* kLevelFilter = "Marbloom2 Map (*.lvz)";

enum class MessageKind { Information, Warning, Error };

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  // The path chosen in the save or open dialog started in `directory`; nothing when cancelled.
  virtual std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& directory) = 0;
  virtual std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& directory) = 0;
  // A modal message box with one OK button, captioned "Information", "Warning" or "Error".
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
};

// The view's drawing tick, switched off while a command's dialog is open.
class DrawingTimer {
 public:
  virtual ~DrawingTimer() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

// A name typed without an extension gets ".lvz".
std::filesystem::path WithLevelExtension(std::filesystem::path path);

class FileCommands {
 public:
  FileCommands(Document& document, EditorDialogs& dialogs, DrawingTimer& timer,
               std::filesystem::path levelDirectory)
      : document_(document), dialogs_(dialogs), timer_(timer),
        levelDirectory_(std::move(levelDirectory)) {}

  // Saves to currentFile, asking for a name only while the board is untitled.
  void SaveLevel() { Save(document_.currentFile.empty()); }
  // Saves under a newly chosen name.
  void SaveLevelAs() { Save(true); }
  // Replaces the board by a level file; a failure leaves the whole document as it was.
  void OpenLevel();

 private:
  void Save(bool askForName);

  Document& document_;
  EditorDialogs& dialogs_;
  DrawingTimer& timer_;
  std::filesystem::path levelDirectory_;
};

}  // namespace orb::editor
