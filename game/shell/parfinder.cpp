#include "game/shell/parfinder.h"

#include "board/levelfile.h"
#include "platform/files/files.h"

namespace orb::shell {

namespace {
constexpr std::size_t kMaxTableBytes = 1 << 20;
constexpr int kNoPar = 0;  // known: the level cannot be won
}  // namespace

void ReadParTable(Game& game, Shell& shell) {
  const auto path = shell.places.ShippedLevels() / par::kParTableFile;
  const ReadResult<std::string> text = files::ReadFileStart(path, kMaxTableBytes);
  game.par.known = text ? par::ParseParTable(*text) : par::ParTable{};
}

void StartLevelPar(Game& game, const Board& level) {
  ParState& par = game.par;
  par.level = par::LevelFingerprint(level);
  if (par.known.contains(par.level) || (par.search.Busy() && par.searching == par.level)) return;
  par.searching = par.level;
  par.search.Start([board = level](const std::atomic<bool>& cancel) -> std::optional<int> {
    solve::SolveOptions options;
    options.cancel = &cancel;
    options.maxBytes = solve::DefaultMaxBytes(2);  // a hint and a par may search at once
    const solve::Solution solution = solve::Solve(board, options);
    switch (solution.status) {
      case solve::Status::Solved: return static_cast<int>(solution.shots.size());
      case solve::Status::Unsolvable: return kNoPar;
      default: return std::nullopt;  // not decided: left unknown
    }
  });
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
  if (const auto found = par.search.Take(); found && *found) par.known[par.searching] = **found;
}

std::optional<int> CurrentPar(const Game& game) {
  const auto found = game.par.known.find(game.par.level);
  if (found == game.par.known.end() || found->second == kNoPar) return std::nullopt;
  return found->second;
}

}  // namespace orb::shell
