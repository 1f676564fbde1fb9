#include "game/shell/slots.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "board/savefile.h"
#include "game/shell/catalogue.h"
#include "game/shell/hud.h"
#include "game/shell/parfinder.h"
#include "game/shell/reasons.h"
#include "game/shell/screens.h"
#include "platform/files/files.h"

namespace orb::shell {
namespace {

constexpr int kSlotCount = 5;
constexpr const char* kUnreadableTitle = "(unreadable)";
constexpr const char* kDamagedTitle = "(damaged)";
constexpr int kTitlePoints = 8;

constexpr Area kLoadButton = layout::kSlotLoad;
constexpr Area kSaveButton = layout::kSlotSave;
constexpr Area kBackButton = layout::kSlotBack;

std::filesystem::path SlotPath(const Shell& shell, int slot) {
  return files::ResolveUnder(shell.places.player, "save\\" + std::to_string(slot) + ".sav");
}

// Beside each slot, the level file it was played on: "N.sav.level" holds a line naming the
// slot's bytes by their hash, then the file's path. A record whose hash does not match the
// slot beside it (written by a game that keeps none, or the slot's write failed) is ignored.
constexpr std::string_view kRecordHead = "slot ";
constexpr std::size_t kMaxRecordBytes = 16 * 1024;

std::filesystem::path RecordPath(const std::filesystem::path& slotFile) {
  return slotFile.string() + ".level";
}

std::string Fingerprint(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string LevelRecord(std::span<const std::uint8_t> slotBytes,
                        const std::filesystem::path& levelFile) {
  return std::string(kRecordHead) + Fingerprint(slotBytes) + "\n" + levelFile.string();
}

// The level file recorded beside a slot holding `slotBytes`; none without a matching record.
std::optional<std::filesystem::path> RecordedLevel(const std::filesystem::path& slotFile,
                                                   std::span<const std::uint8_t> slotBytes) {
  const ReadResult<std::string> record = files::ReadFile(RecordPath(slotFile), kMaxRecordBytes);
  const std::string head = std::string(kRecordHead) + Fingerprint(slotBytes) + "\n";
  if (!record || !record->starts_with(head) || record->size() == head.size()) return std::nullopt;
  return std::filesystem::path(record->substr(head.size()));
}

// The selected slot's number, 1 to 5.
int SelectedSlot(const Game& game) { return game.slots.slot + 1; }

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The game writes titles of printable ASCII; any other byte means the file is not one of its
// saves, and is shown as damaged rather than as a row of stray glyphs.
std::string ShownTitle(std::string title) {
  const bool printable = std::ranges::all_of(title, [](char c) { return c >= ' ' && c <= '~'; });
  return printable ? title : std::string(kDamagedTitle);
}

void CloseSlotPanel(Game& game) {
  game.slotPanelOpen = false;
  game.menuOpen = false;
}

void PressLoadOnLoadScreen(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  if (!LoadSlot(game, shell)) return;  // the box has said why; the load screen stays
  CloseSlotPanel(game);
  game.clockShown = true;
  shell.timers.SetPlayClock(true);
  game.screenState = Screen::Playing;
}

void PressSave(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  SaveSlot(game, shell);
  shell.timers.SetPlayClock(true);
  CloseSlotPanel(game);
}

void PressLoad(Game& game, Shell& shell) {
  shell.timers.SetPlayClock(false);
  PlayCue(game, shell, rules::Cue::DownButton);
  if (!LoadSlot(game, shell)) return;  // the box has said why; the panel stays
  shell.timers.SetPlayClock(true);
  CloseSlotPanel(game);
}

}  // namespace

KeptPosition PositionToKeep(const rules::PlayState& play) {
  if (play.ballMoving && !play.history.empty()) return {play.history.back().board, play.history.back().steps};
  return {play.board, play.steps};
}

void ReadSlotTitles(Game& game, Shell& shell) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::filesystem::path path = SlotPath(shell, slot);
    std::string& title = game.slots.slotTitles[slot - 1];
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      title.clear();
      continue;
    }
    // A slot that is there but cannot be read must not look free to save into.
    const ReadResult<std::string> bytes = files::ReadFileStart(path, kSaveTitleFieldSize);
    title = bytes && bytes->size() == kSaveTitleFieldSize ? ShownTitle(DecodeSaveTitle(AsBytes(*bytes)))
                                                           : std::string(kUnreadableTitle);
  }
}

void PickSlot(Game& game, Shell& shell, int x, int y) {
  for (int band = 0; band < kSlotCount; ++band) {
    if (layout::SlotBand(band).Contains(x, y)) {
      shell.sound.Play("downbtn");
      game.slots.slot = band;
    }
  }
}

void SaveSlot(Game& game, Shell& shell) {
  const int slot = SelectedSlot(game);
  const KeptPosition kept = PositionToKeep(game.play);
  const SaveHeader header{SaveTitle(game.levelNumber, shell.localTime()), game.levelNumber,
                          game.elapsedSeconds, kept.steps, game.catalogueRow, game.catalogueCol};
  const std::filesystem::path path = SlotPath(shell, slot);
  // An installed game makes its save folder in the home; a run directory comes with save/.
  if (shell.places.perUser) files::MakeFolder(path.parent_path());
  const std::vector<std::uint8_t> bytes = EncodeSave(header, kept.board);
  // The record first: should the slot's write then fail, the old slot stays and the new
  // record does not match it.
  WriteResult written = WriteResult::Done();
  if (!game.levelFile.empty())
    written = files::WriteFileAtomically(RecordPath(path), LevelRecord(bytes, game.levelFile));
  if (written) written = files::WriteFileAtomically(path, bytes);
  if (!written) {
    shell.dialogs.Message(MessageKind::Error, "Unable to save the game: " + written.error);
  }
}

bool LoadSlot(Game& game, Shell& shell) {
  const int slot = SelectedSlot(game);
  const std::filesystem::path path = SlotPath(shell, slot);
  const std::string named = "Slot " + std::to_string(slot) + " (" + ShownPath(shell, path) + ")";
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    shell.dialogs.Message(MessageKind::Warning, "Slot " + std::to_string(slot) + " is empty.");
    return false;
  }
  const ReadResult<std::string> bytes = files::ReadFile(path, kMaxSaveFileSize);
  if (!bytes) {
    shell.dialogs.Message(MessageKind::Warning,
                          named + " cannot be read: " + OpenFailure(path));
    return false;
  }
  ReadResult<SaveGame> save = DecodeSave(AsBytes(*bytes));
  if (!save) {
    shell.dialogs.Message(MessageKind::Warning, named + " does not hold a saved game.");
    return false;
  }
  shell.timers.SetFrameTimer(false);
  rules::ForgetShot(game.play);
  game.focus = FocusState{};
  game.levelNumber = save->header.levelNumber;
  game.elapsedSeconds = save->header.elapsedSeconds;
  ShowElapsedTime(game);  // the saved time at once, not the last game's until the next second
  game.play.steps = save->header.steps;
  game.catalogueRow = save->header.catalogueRow;
  game.catalogueCol = save->header.catalogueCol;
  game.play.board = std::move(save->board);
  game.play.levelWon = false;
  // Restart, par and progress follow the level file the slot was played on; a slot without
  // that record, its catalogue position.
  if (const auto recorded = RecordedLevel(path, AsBytes(*bytes))) {
    PlaceLevelFile(game, *recorded);
    if (!std::filesystem::exists(*recorded, error)) {
      shell.dialogs.Message(MessageKind::Warning,
                            named + " was played on " + ShownPath(shell, *recorded) +
                                ", which is gone: the saved board plays as a level "
                                "from outside the list.");
    }
  } else {
    game.levelFile = CatalogueFile(game, game.catalogueRow, game.catalogueCol);
  }
  StartFilePar(game, game.levelFile);
  shell.timers.SetFrameTimer(true);
  return true;
}

void Autosave(Game& game, Shell& shell) {
  if (game.options.options.autosave != "1") return;
  game.slots.slot = 0;
  SaveSlot(game, shell);
}

void DrawSlotPanel(const Game& game, Shell& shell, bool loadOnly) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  const MainItems& items = shell.assets.main;
  if (loadOnly) {
    display.Fill(0);
    display.Draw(ListId::Main, items.loadnosave, 0, layout::kSlotPanel.x, layout::kSlotPanel.y);
  } else {
    display.Draw(ListId::Main, items.loadsave, 0, layout::kSlotPanel.x, layout::kSlotPanel.y);
  }
  display.Draw(ListId::Main, items.hotloadsave, 0, layout::kSlotBandLeft,
               layout::kSlotBandTops[static_cast<std::size_t>(game.slots.slot)]);
  for (int i = 0; i < kSlotCount; ++i) {
    display.Text(layout::kSlotTitleX, layout::kSlotTitleYs[i], game.slots.slotTitles[i], kTitlePoints,
                 layout::kSlotTitleWidth);
  }
}

void ClickLoadScreen(Game& game, Shell& shell) {
  PickSlot(game, shell, game.mouseX, game.mouseY);
  if (PointerIn(game, kBackButton)) {
    PlayCue(game, shell, rules::Cue::DownButton);
    CloseSlotPanel(game);
    game.screenState = Screen::MainMenu;
  }
  if (PointerIn(game, kLoadButton)) PressLoadOnLoadScreen(game, shell);
}

void ClickSlotPanel(Game& game, Shell& shell) {
  PickSlot(game, shell, game.mouseX, game.mouseY);
  if (PointerIn(game, kBackButton)) LeaveSlotPanel(game, shell);
  if (PointerIn(game, kSaveButton)) PressSave(game, shell);
  if (PointerIn(game, kLoadButton)) PressLoad(game, shell);
}

void LeaveSlotPanel(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  shell.timers.SetPlayClock(true);
  CloseSlotPanel(game);
}

void SlotPanelKey(Game& game, Shell& shell, int key) {
  if (key == kKeyDown || key == kKeyUp) {
    shell.sound.Play("downbtn");
    game.slots.slot = (game.slots.slot + (key == kKeyDown ? 1 : -1) + kSlotCount) % kSlotCount;
  } else if (key == kKeyEnter && game.screenState == Screen::Load) {
    PressLoadOnLoadScreen(game, shell);
  } else if (key == kKeyEnter) {
    (game.slots.saving ? PressSave : PressLoad)(game, shell);
  }
}

}  // namespace orb::shell
