/*
 * Keeps one unfinished level, in game.resume and in a save file, so that it can be taken up again
 * later. KeepUnfinishedLevel stores the position when a level is left, ReadResume brings it back
 * from the file, and ResumeLevel puts it on the board once game.levelFile names the same level.
 * Resuming does not remove the record; it goes when the level is won, or is left with no steps to
 * keep.
 */
#include "game/shell/resume.h"

#include <span>
#include <string>

#include "board/savefile.h"
#include "game/shell/catalogue.h"
#include "game/shell/hud.h"
#include "game/shell/parfinder.h"
#include "game/shell/slots.h"
#include "platform/files/files.h"

namespace orb::shell {

namespace {

constexpr const char* kResumeFile = "resume.sav";

// Only a view: the string must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The catalogue entry of a level file name, the one at the kept position first.
std::filesystem::path FindLevel(const Game& game, const SaveHeader& header) {
  // The title is compared too, because another level may stand at that position if the catalogue
  // has changed.
  const std::filesystem::path atPosition = CatalogueFile(game, header.catalogueRow, header.catalogueCol);
  if (!atPosition.empty() && atPosition.filename() == header.title) return atPosition;
  for (const std::filesystem::path& level : game.catalogue.levelCatalogue) {
    if (level.filename() == header.title) return level;
  }
  return {};
}

void Forget(Game& game, Shell& shell) {
  game.resume = ResumeState{};
  std::error_code error;
  std::filesystem::remove(ResumeFilePath(shell), error);
}

}  // namespace

std::filesystem::path ResumeFilePath(const Shell& shell) { return shell.places.SettingsFile(kResumeFile); }

void ReadResume(Game& game, Shell& shell) {
  // Cleared first, so each early return below leaves nothing to resume. The catalogue must be
  // loaded by now, as the level is looked up in it.
  game.resume = ResumeState{};
  const ReadResult<std::string> bytes = files::ReadFile(ResumeFilePath(shell), kMaxSaveFileSize);
  if (!bytes) return;
  ReadResult<SaveGame> save = DecodeSave(AsBytes(*bytes));
  if (!save) return;
  std::filesystem::path level = FindLevel(game, save->header);
  if (level.empty()) return;
  game.resume = {std::move(level), save->header.elapsedSeconds, save->header.steps,
                 std::move(save->board)};
}

void KeepUnfinishedLevel(Game& game, Shell& shell) {
  const rules::PlayState& play = game.play;
  if (game.screenState != Screen::Playing || play.levelWon || game.levelNumber <= 0) return;
  const KeptPosition kept = PositionToKeep(play);
  if (kept.steps == 0) {
    // Leaving a level with no steps drops its own record only; an unfinished position of another
    // level stays.
    if (InProgress(game, game.levelFile)) Forget(game, shell);
    return;
  }
  const std::string name = game.levelFile.filename().string();
  // A name too long for the save's title is not kept, since ReadResume finds the level by that
  // title.
  if (name.empty() || name.size() > kSaveTitleCapacity) return;
  // Set before the file is written, so the level can still be resumed in this run if the write
  // fails.
  game.resume = {game.levelFile, game.elapsedSeconds, kept.steps, kept.board};
  const SaveHeader header{name, game.levelNumber, game.elapsedSeconds, kept.steps, game.catalogueRow,
                          game.catalogueCol};
  const std::filesystem::path path = ResumeFilePath(shell);
  files::MakeFolder(path.parent_path());
  const WriteResult written = files::WriteFileAtomically(path, EncodeSave(header, kept.board));
  if (!written) {
    shell.dialogs.Message(MessageKind::Warning,
                          "Unable to keep the level you left in " + path.string() + ": " + written.error);
  }
}

void ForgetWonLevel(Game& game, Shell& shell) {
  if (InProgress(game, game.levelFile)) Forget(game, shell);
}

bool InProgress(const Game& game, const std::filesystem::path& levelFile) {
  // Whole paths are compared. The check for empty keeps a game without a level file from matching
  // an empty record.
  return !game.resume.levelFile.empty() && game.resume.levelFile == levelFile;
}

bool ResumeLevel(Game& game, Shell& shell) {
  if (!InProgress(game, game.levelFile)) return false;
  const ResumeState& kept = game.resume;
  rules::ForgetShot(game.play);
  game.focus = FocusState{};
  game.play.board = kept.board;
  game.play.steps = kept.steps;
  game.play.levelWon = false;
  game.elapsedSeconds = kept.elapsedSeconds;
  ShowElapsedTime(game);
  // Par is taken from the level file, as the board resumed here has already been played on and
  // would have another fingerprint.
  StartFilePar(game, game.levelFile);
  game.hotButton = HotButton::None;
  game.menuOpen = false;
  game.slotPanelOpen = false;
  game.clockShown = true;
  game.screenState = Screen::Playing;
  shell.timers.SetPlayClock(true);
  return true;
}

}  // namespace orb::shell
