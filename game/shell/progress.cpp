#include "game/shell/progress.h"

#include <algorithm>
#include <charconv>

#include "game/shell/options.h"
#include "platform/files/files.h"

namespace orb::shell {

namespace {

constexpr const char* kProgressFile = "progress.txt";
constexpr std::string_view kHeader = "# Marbloom 2 progress: best steps, best seconds, level file\n";
constexpr std::size_t kMaxFileBytes = 1 << 20;

// A whole non-negative number up to the next blank; false when there is none.
bool TakeNumber(std::string_view& text, std::int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop == text.data() || value < 0 || stop == end || *stop != ' ') {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(stop - text.data()) + 1);
  return true;
}

void KeepBest(Progress& progress, const std::string& name, LevelProgress record) {
  const auto [entry, added] = progress.try_emplace(name, record);
  if (added) return;
  entry->second.bestSteps = std::min(entry->second.bestSteps, record.bestSteps);
  entry->second.bestSeconds = std::min(entry->second.bestSeconds, record.bestSeconds);
}

bool FromCatalogue(const Game& game) { return game.levelNumber > 0; }

}  // namespace

std::filesystem::path ProgressFilePath(const Shell& shell) {
  return OptionFilePath(shell).parent_path() / kProgressFile;
}

Progress ParseProgress(std::string_view text) {
  Progress progress;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LevelProgress record;
    if (!TakeNumber(line, record.bestSteps) || record.bestSteps == 0) continue;
    if (!TakeNumber(line, record.bestSeconds) || line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) continue;
    KeepBest(progress, std::string(line), record);
  }
  return progress;
}

std::string FormatProgress(const Progress& progress) {
  std::string text(kHeader);
  for (const auto& [name, record] : progress) {
    text += std::to_string(record.bestSteps) + ' ' + std::to_string(record.bestSeconds) + ' ' +
            name + '\n';
  }
  return text;
}

void ReadProgress(Game& game, Shell& shell) {
  const ReadResult<std::string> text = files::ReadFileStart(ProgressFilePath(shell), kMaxFileBytes);
  game.progress = text ? ParseProgress(*text) : Progress{};
}

void RecordWin(Game& game, Shell& shell) {
  if (!FromCatalogue(game)) return;
  const std::string name = game.levelFile.filename().string();
  if (name.empty() || name.find('\n') != std::string::npos) return;
  KeepBest(game.progress, name, {game.play.steps, game.elapsedSeconds});
  const std::filesystem::path path = ProgressFilePath(shell);
  files::MakeFolder(path.parent_path());
  const WriteResult written = files::WriteFileAtomically(path, FormatProgress(game.progress));
  if (!written) {
    shell.dialogs.Message(MessageKind::Warning,
                          "Unable to keep your progress in " + path.string() + ": " + written.error);
  }
}

const LevelProgress* FindProgress(const Game& game, const std::filesystem::path& levelFile) {
  const auto found = game.progress.find(levelFile.filename().string());
  return found == game.progress.end() ? nullptr : &found->second;
}

const LevelProgress* CurrentProgress(const Game& game) {
  return FromCatalogue(game) ? FindProgress(game, game.levelFile) : nullptr;
}

}  // namespace orb::shell
