/*
 * Runs at most one trial game at a time, each on a throwaway copy of the board. Start ends the
 * earlier trial, writes the copy and launches the process, and fills trial_ only once the game is
 * running. A trial leaves either through End, which stops the game, or through Forget, when the
 * game quits by itself.
 */
#include "editor/gametrial.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "board/levelfile.h"

namespace orb::editor {

// Members are destroyed in reverse order, so the process object goes before the folder that holds
// its level file.
class GameTrials::Trial : public QObject {
 public:
  QTemporaryDir folder;
  QProcess game;
};

GameTrials::GameTrials(std::filesystem::path gameProgram) : gameProgram_(std::move(gameProgram)) {}

std::filesystem::path GameTrials::BesideEditor() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "orbplay";
}

// The copy is about to go: the game ends with the editor.
GameTrials::~GameTrials() { End(); }

void GameTrials::End() {
  if (!trial_) return;
  // Disconnected first: otherwise the finished signal, arriving inside waitForFinished, would call
  // Forget and empty trial_ while it is still in use here.
  trial_->game.disconnect();
  trial_->game.terminate();  // the game quits as when its window is closed
  if (!trial_->game.waitForFinished(2000)) {
    trial_->game.kill();
    trial_->game.waitForFinished(2000);
  }
  trial_.reset();
}

std::string GameTrials::Start(const Board& board, const std::string& fileName) {
  End();
  auto trial = std::make_unique<Trial>();
  if (!trial->folder.isValid()) {
    return "no temporary folder: " + trial->folder.errorString().toStdString();
  }
  const std::filesystem::path copy =
      std::filesystem::path(trial->folder.path().toStdString()) / fileName;
  const WriteResult written = WriteLevelFile(copy, board);
  if (!written) return "cannot write " + copy.string() + ": " + written.error;

  trial->game.setProgram(QString::fromStdString(gameProgram_.string()));
  trial->game.setArguments({"--windowed", QString::fromStdString(copy.string())});
  trial->game.setProcessChannelMode(QProcess::ForwardedChannels);
  trial->game.start();
  // On a failed start the local trial goes out of scope with its folder, and trial_ stays empty.
  if (!trial->game.waitForStarted(5000)) {
    return "cannot start " + gameProgram_.string() + ": " + trial->game.errorString().toStdString();
  }
  connect(&trial->game, &QProcess::finished, this, &GameTrials::Forget);
  trial_ = std::move(trial);
  return {};
}

void GameTrials::Forget() {
  if (trial_) trial_.release()->deleteLater();  // not while its own signal is being delivered
}

}  // namespace orb::editor
