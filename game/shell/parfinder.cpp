/*
 * Finds par by the fingerprint of a level's starting board, so the same board has the same par
 * whatever its file is called. Loading a level sets the fingerprint and may start a search;
 * UpdatePar collects the result and starts the next search when one is wanted. Results go into the
 * known table or the undecided set, and a level in either is not searched again. Fingerprint 0
 * stands for no level.
 */
#include "game/shell/parfinder.h"

#include "board/levelfile.h"
#include "game/shell/searchbudget.h"
#include "platform/files/files.h"

namespace orb::shell {

namespace {
constexpr std::size_t kMaxTableBytes = 1 << 20;
constexpr int kNoPar = 0;  // known: the level cannot be won

// Starts the search for the par of the level on the board unless it is known, has been given
// up, is under way, or a hint search runs (one search at a time).
void SearchParWhenIdle(Game& game) {
  ParState& par = game.par;
  if (par.level == 0 || par.known.contains(par.level) || par.undecided.contains(par.level) ||
      par.search.Busy() || game.hint.search.Busy()) {
    return;
  }
  // Remembered apart from par.level, which may change to another level before the result is
  // collected.
  par.searching = par.level;
  par.search.Start(
      [board = par.board](const std::atomic<bool>& cancel) -> std::optional<int> {
        const solve::Solution solution = solve::Solve(board, GameSearchOptions(cancel));
        switch (solution.status) {
          case solve::Status::Solved:
            return static_cast<int>(solution.shots.size());
          case solve::Status::Unsolvable:
            return kNoPar;
          default:
            return std::nullopt;  // not decided: left unknown
        }
      },
      std::nullopt);
}

}  // namespace

void ReadParTable(Game& game, Shell& shell) {
  const auto path = shell.places.ShippedLevels() / par::kParTableFile;
  const ReadResult<std::string> text = files::ReadFileStart(path, kMaxTableBytes);
  game.par.known = text ? par::ParseParTable(*text) : par::ParTable{};
}

void StartLevelPar(Game& game, const Board& level) {
  ParState& par = game.par;
  par.level = par::LevelFingerprint(level);
  par.board = level;
  // A search for the level now on the board is left running; one for another level would only hold
  // it up.
  if (par.search.Busy() && par.searching != par.level) par.search.Cancel();
  SearchParWhenIdle(game);
}

void StartFilePar(Game& game, const std::filesystem::path& levelFile) {
  Board level;
  if (ReadLevelFile(levelFile, level, ViewForm::Game).status == LevelReadStatus::Loaded) {
    StartLevelPar(game, level);
  } else {
    game.par.level = 0;
  }
}

std::optional<int> KnownPar(const Game& game, const std::filesystem::path& levelFile) {
  Board level;
  if (ReadLevelFile(levelFile, level, ViewForm::Game).status != LevelReadStatus::Loaded) return std::nullopt;
  const auto found = game.par.known.find(par::LevelFingerprint(level));
  if (found == game.par.known.end() || found->second == kNoPar) return std::nullopt;
  return found->second;
}

void UpdatePar(Game& game) {
  ParState& par = game.par;
  // The outer optional says that a search has ended, the inner one whether it decided the level.
  if (const auto found = par.search.Take()) {
    if (*found) {
      par.known[par.searching] = **found;
    } else {
      par.undecided.insert(par.searching);
    }
  }
  SearchParWhenIdle(game);
}

bool ParUndecided(const Game& game) {
  return game.par.undecided.contains(game.par.level);
}

std::optional<int> CurrentPar(const Game& game) {
  const auto found = game.par.known.find(game.par.level);
  if (found == game.par.known.end() || found->second == kNoPar) return std::nullopt;
  return found->second;
}

}  // namespace orb::shell
