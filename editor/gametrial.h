// Playing the edited board in the game: the board is written into a temporary folder of its own
// and the game beside the editor is started, in a window, on that copy. The board being edited
// and its file stay as they are; each copy goes when its game ends, or with the editor.
#pragma once

#include <QObject>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "board/board.h"

namespace orb::editor {

class GameTrials : public QObject {
 public:
  explicit GameTrials(std::filesystem::path gameProgram);
  // The game installed or built beside the running editor.
  static std::filesystem::path BesideEditor();
  ~GameTrials() override;

  // Starts the game on a copy of `board` saved as `fileName`; the reason when it could not.
  std::string Start(const Board& board, const std::string& fileName);

 private:
  class Trial;
  // Lets go of a trial whose game ended; its folder goes once the event loop deletes it.
  void Forget(const Trial* trial);

  std::filesystem::path gameProgram_;
  std::list<std::unique_ptr<Trial>> trials_;
};

}  // namespace orb::editor
