/*
 * Keeps the best steps and seconds of each level under its file name, in memory and as a text
 * file. ReadProgress fills the records and notes in progressUnread why the file could not be read
 * whole; RecordWin merges a win into them and writes all of them out again. That note links the
 * two: while it is set, the old file has to be moved away before anything is written, or records
 * that were not read would be lost.
 */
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
  // The number must be followed directly by a blank, so "12x" or a number ending the line is
  // refused, as is one too large for 32 bits.
  if (error != std::errc() || stop == text.data() || value < 0 || stop == end || *stop != ' ') {
    return false;
  }
  // Takes the blank away too, leaving the text at the start of the next field.
  text.remove_prefix(static_cast<std::size_t>(stop - text.data()) + 1);
  return true;
}

void KeepBest(Progress& progress, const std::string& name, LevelProgress record) {
  // Steps and seconds are kept separately and may come from different wins: 12 steps in 90 seconds
  // and then 15 steps in 60 leave 12 and 60.
  const auto [entry, added] = progress.try_emplace(name, record);
  if (added) return;
  entry->second.bestSteps = std::min(entry->second.bestSteps, record.bestSteps);
  entry->second.bestSeconds = std::min(entry->second.bestSeconds, record.bestSeconds);
}

bool FromCatalogue(const Game& game) { return game.levelNumber > 0; }

// Level names are kept one to a line: a line break or '%' in a name is written as %0A, %0D or
// %25, and read back.
std::string EscapeName(std::string_view name) {
  // '%' has to be escaped as well: a name that really contains "%0A" is written as "%250A" and so
  // does not come back as a line break.
  std::string out;
  for (const char c : name) {
    if (c == '\n')
      out += "%0A";
    else if (c == '\r')
      out += "%0D";
    else if (c == '%')
      out += "%25";
    else
      out += c;
  }
  return out;
}

std::string UnescapeName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end of the text this is shorter than three characters and matches no code, so a
    // cut-off "%0" stays as it is.
    const std::string_view code = text.substr(i, 3);
    if (code == "%0A")
      out += '\n';
    else if (code == "%0D")
      out += '\r';
    else if (code == "%25")
      out += '%';
    else {
      out += text[i];
      continue;
    }
    // With the loop's own step this passes the three characters of the code, so what it decodes to
    // is not decoded again.
    i += 2;
  }
  return out;
}

// The first free name beside `path` for a file set aside: "progress.txt.unreadable", then
// "progress.txt.unreadable-2" and so on.
std::filesystem::path SetAsideName(const std::filesystem::path& path) {
  std::filesystem::path aside = path.string() + ".unreadable";
  std::error_code error;
  // The status of the link itself is asked for, so a link whose target is gone still counts as a
  // name in use.
  for (int n = 2; std::filesystem::symlink_status(aside, error).type() !=
                  std::filesystem::file_type::not_found;
       ++n) {
    aside = path.string() + ".unreadable-" + std::to_string(n);
  }
  return aside;
}

// A progress file that could not be read whole is never written over: it is renamed aside,
// and the new file holds the records that could be read. False (with a warning) when it
// cannot be moved either.
bool SetAsideUnread(Game& game, Shell& shell, const std::filesystem::path& path) {
  if (game.progressUnread.empty()) return true;
  const std::filesystem::path aside = SetAsideName(path);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) {
    shell.dialogs.Message(MessageKind::Warning,
                          "Unable to keep your progress in " + path.string() + ": " +
                              game.progressUnread +
                              ", and it cannot be set aside: " + error.message());
    return false;
  }
  shell.dialogs.Message(MessageKind::Warning,
                        "Your progress file " + path.string() + " could not be read (" +
                            game.progressUnread + "). It is kept as " + aside.string() +
                            "; a new one holds the levels that could be read.");
  // From here on the file at `path` is a new one, which later wins may write over without setting
  // it aside again.
  game.progressUnread.clear();
  return true;
}

}  // namespace

std::filesystem::path ProgressFilePath(const Shell& shell) {
  return OptionFilePath(shell).parent_path() / kProgressFile;
}

Progress ParseProgress(std::string_view text) {
  Progress progress;
  while (!text.empty()) {
    // The last line may lack its line break: npos becomes the text's length here, and the removal
    // below stops at the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LevelProgress record;
    // The heading is skipped here as well, since '#' is no number. A win in 0 steps is not
    // accepted, while 0 seconds is.
    if (!TakeNumber(line, record.bestSteps) || record.bestSteps == 0) continue;
    if (!TakeNumber(line, record.bestSeconds) || line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) continue;
    KeepBest(progress, UnescapeName(line), record);
  }
  return progress;
}

std::string FormatProgress(const Progress& progress) {
  std::string text(kHeader);
  for (const auto& [name, record] : progress) {
    text += std::to_string(record.bestSteps) + ' ' + std::to_string(record.bestSeconds) + ' ' +
            EscapeName(name) + '\n';
  }
  return text;
}

void ReadProgress(Game& game, Shell& shell) {
  const std::filesystem::path path = ProgressFilePath(shell);
  game.progressUnread.clear();
  std::error_code error;
  // Only a file that is truly absent means a fresh start. A link to nowhere goes on to the read
  // below, whose failure marks the file unread.
  if (std::filesystem::symlink_status(path, error).type() ==
      std::filesystem::file_type::not_found) {
    game.progress = {};
    return;
  }
  const ReadResult<std::string> whole = files::ReadFile(path, kMaxFileBytes);
  if (whole) {
    game.progress = ParseProgress(*whole);
    return;
  }
  // What can be read of it still counts; the rest is kept by never writing over the file.
  game.progressUnread = whole.error;
  const ReadResult<std::string> start = files::ReadFileStart(path, kMaxFileBytes);
  // Drops the last line if it was cut short, as half a name would pass for another level. Without
  // a line break, npos + 1 is 0 and nothing is parsed.
  game.progress = start ? ParseProgress(start->substr(0, start->rfind('\n') + 1)) : Progress{};
}

void RecordWin(Game& game, Shell& shell) {
  if (!FromCatalogue(game)) return;
  const std::string name = game.levelFile.filename().string();
  if (name.empty()) return;
  // Merged before any file work, so the win counts for this run even when the file cannot be
  // written.
  KeepBest(game.progress, name, {game.play.steps, game.elapsedSeconds});
  const std::filesystem::path path = ProgressFilePath(shell);
  files::MakeFolder(path.parent_path());
  if (!SetAsideUnread(game, shell, path)) return;
  const WriteResult written = files::WriteFileAtomically(path, FormatProgress(game.progress));
  if (!written) {
    shell.dialogs.Message(MessageKind::Warning,
                          "Unable to keep your progress in " + path.string() + ": " + written.error);
  }
}

// The pointer leads into game.progress and must not be kept across ReadProgress, which replaces
// the records.
const LevelProgress* FindProgress(const Game& game, const std::filesystem::path& levelFile) {
  const auto found = game.progress.find(levelFile.filename().string());
  return found == game.progress.end() ? nullptr : &found->second;
}

const LevelProgress* CurrentProgress(const Game& game) {
  return FromCatalogue(game) ? FindProgress(game, game.levelFile) : nullptr;
}

}  // namespace orb::shell
