// Playing the edited board in the game: the board is written into a temporary folder of its own
// and the game beside the editor is started, in a window, on that copy. The board being edited
// and its file stay as they are; the copy goes when its game ends, or with the editor. One game
// runs at a time: a new trial ends the one still running and starts on the board as it is now.
#pragma once

#include <QObject>
#include <filesystem>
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

  // Starts the game on a copy of `board` saved as `fileName`, ending the game of an earlier
  // trial first; the reason when it could not.
  std::string Start(const Board& board, const std::string& fileName);
  // Whether a trial's game is running.
  bool Running() const { return trial_ != nullptr; }

 private:
  class Trial;
  // Ends the running game, if any, and removes its copy.
  void End();
  // Lets go of a trial whose game ended; its folder goes once the event loop deletes it.
  void Forget();

  std::filesystem::path gameProgram_;
  std::unique_ptr<Trial> trial_;
};

}  // namespace orb::editor
