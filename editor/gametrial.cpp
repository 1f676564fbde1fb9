#include "editor/gametrial.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "board/levelfile.h"

namespace orb::editor {

class GameTrials::Trial : public QObject {
 public:
  QTemporaryDir folder;
  QProcess game;
};

GameTrials::GameTrials(std::filesystem::path gameProgram) : gameProgram_(std::move(gameProgram)) {}

std::filesystem::path GameTrials::BesideEditor() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "orbplay";
}

GameTrials::~GameTrials() {
  // Their copies are about to go: the games end with the editor.
  for (const auto& trial : trials_) {
    trial->game.disconnect();
    trial->game.kill();
    trial->game.waitForFinished(2000);
  }
}

std::string GameTrials::Start(const Board& board, const std::string& fileName) {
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
  if (!trial->game.waitForStarted(5000)) {
    return "cannot start " + gameProgram_.string() + ": " + trial->game.errorString().toStdString();
  }
  const Trial* started = trial.get();
  connect(&trial->game, &QProcess::finished, this, [this, started] { Forget(started); });
  trials_.push_back(std::move(trial));
  return {};
}

void GameTrials::Forget(const Trial* trial) {
  for (auto it = trials_.begin(); it != trials_.end(); ++it) {
    if (it->get() != trial) continue;
    it->release()->deleteLater();  // not while its own signal is being delivered
    trials_.erase(it);
    return;
  }
}

}  // namespace orb::editor
