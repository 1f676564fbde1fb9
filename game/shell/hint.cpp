/*
 * Finds the next shot of a win on a worker thread and shows it on the board for a while.
 * AskForHint copies the position into a search and remembers the board it asked about; UpdateHint,
 * run each frame, takes the result only while that board still stands. FindHint solves the board
 * as just loaded, then checks that the first shot plays the same after the last shot, and falls
 * back on BestShotNow if it doesn't. DrawHint and SelectHintedBall both find the cell to click
 * through HintedMark, so the ring and the click agree.
 */
#include "game/shell/hint.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/shell/boardpainter.h"
#include "game/shell/searchbudget.h"

namespace orb::shell {

namespace {

constexpr int kTextX = 90;
constexpr int kTextY = 14;
constexpr int kTextPoints = 12;
// From x = 90 this ends at 720, 8 pixels short of the clock pad at 728.
constexpr int kTextWidth = 630;  // between the level and clock corner pieces

// Kinds and pictures of every cell: what a shot changes (marks come and go with selection).
bool SamePosition(const Board& a, const Board& b) {
  return a.boardWidth == b.boardWidth && a.boardHeight == b.boardHeight &&
         std::ranges::equal(a.cells, b.cells, [](const tcell& x, const tcell& y) {
           return x.Kind() == y.Kind() && x.image == y.image;
         });
}

// The position after `shot`, played as the game plays it after the position's last shot.
std::optional<rules::PlayState> Play(const rules::PlayState& position, const solve::Shot& shot) {
  // A fresh state keeps `position` untouched, so the caller can try many shots from the same one.
  rules::PlayState scratch;
  scratch.board = position.board;
  scratch.shotDirection = position.shotDirection;
  scratch.stopRow = position.stopRow;
  scratch.stopCol = position.stopCol;
  if (!rules::PlayShot(scratch, shot.row, shot.col, static_cast<rules::Mark>(shot.direction))) {
    return std::nullopt;
  }
  return scratch;
}

// The solver takes a board as just loaded. Where the last shot keeps its first shot from
// being played now, every shot offered now is tried with the fewest shots after it.
Hint BestShotNow(const rules::PlayState& position, const std::atomic<bool>& cancel) {
  // NoWin stands unless some shot below leads to a win.
  Hint best{HintKind::NoWin, {}};
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  const Board& board = position.board;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      for (const rules::Mark direction : rules::kShotMarks) {
        const solve::Shot shot{row, col, rules::Code(direction)};
        const auto after = Play(position, shot);
        if (!after) continue;
        // Stays 0 for a shot that wins at once; the solver is asked only about boards still to be
        // won.
        std::size_t more = 0;
        if (!rules::IsWon(after->board)) {
          const solve::Solution rest = solve::Solve(after->board, GameSearchOptions(cancel));
          // A cancelled search ends the whole comparison, since the best so far was measured
          // against only some of the shots.
          if (rest.status == solve::Status::Cancelled) return {HintKind::Unknown, {}};
          if (rest.status != solve::Status::Solved) continue;
          more = rest.shots.size();
        }
        // Strictly fewer, so a tie keeps the shot met first: with 5, 3 and 3 shots to follow, the
        // second is hinted.
        if (more < fewest) {
          fewest = more;
          best = {HintKind::Shot, shot};
        }
      }
    }
  }
  return best;
}

}  // namespace

Hint FindHint(const rules::PlayState& position, const std::atomic<bool>& cancel) {
  const solve::Solution solution = solve::Solve(position.board, GameSearchOptions(cancel));
  switch (solution.status) {
    case solve::Status::Unsolvable: return {HintKind::NoWin, {}};
    case solve::Status::Solved: break;
    default: return {HintKind::Unknown, {}};
  }
  // Needs a solution of at least one shot; AskForHint turns away levels already won.
  const solve::Shot first = solution.shots.front();
  const auto now = Play(position, first);
  const auto asLoaded =
      rules::ShotResult(position.board, first.row, first.col, static_cast<rules::Mark>(first.direction));
  // Both ways lead to the same board, so the rest of the solution still follows from it and the
  // shot can be hinted as it is.
  if (now && asLoaded && SamePosition(now->board, *asLoaded)) return {HintKind::Shot, first};
  return BestShotNow(position, cancel);
}

void AskForHint(Game& game) {
  const rules::PlayState& play = game.play;
  if (play.ballMoving || play.levelWon) return;
  HintState& hint = game.hint;
  hint.shown.reset();
  hint.asked = play.board;
  // The worker gets its own copy, moved into the lambda, because game.play goes on changing while
  // it searches. Only what Play reads is copied.
  rules::PlayState position;
  position.board = play.board;
  position.shotDirection = play.shotDirection;
  position.stopRow = play.stopRow;
  position.stopCol = play.stopCol;
  game.par.search.Cancel();  // one search at a time: the par search goes on after the hint's
  hint.search.Start([position = std::move(position)](
                        const std::atomic<bool>& cancel) { return FindHint(position, cancel); },
                    Hint{HintKind::Unknown, {}});
}

void UpdateHint(Game& game) {
  HintState& hint = game.hint;
  // Selecting another ball changes marks only, which SamePosition ignores, so the hint survives
  // it.
  const bool stillStands = !game.play.ballMoving && SamePosition(game.play.board, hint.asked);
  if (!stillStands) {
    // Returning before Take keeps a result for an earlier board from being shown on this one.
    hint.search.Cancel();
    hint.shown.reset();
    return;
  }
  if (auto found = hint.search.Take()) {
    hint.shown = *found;
    hint.framesLeft = kHintFrames;
    // Only a shot has a mark; the other kinds are lines of text and scroll nothing.
    if (const auto mark = HintedMark(game)) {
      Board& board = game.play.board;
      const solve::Shot& shot = found->shot;
      if (board.Contains(shot.row, shot.col) && board.Contains(mark->row, mark->col)) {
        // Both cells go in together, so that the view is fitted to the ball and its mark at once.
        const std::array<tpoint, 2> tops = {board.Shape(shot.row, shot.col).top,
                                            board.Shape(mark->row, mark->col).top};
        KeepInView(board, tops);
      }
    }
  }
  // The frame that takes a hint counts too: 240 becomes 239 at once, and the 240th call clears it.
  if (hint.shown && --hint.framesLeft <= 0) hint.shown.reset();
}

std::optional<CellPosition> HintedMark(const Game& game) {
  const std::optional<Hint>& hint = game.hint.shown;
  if (!hint || hint->kind != HintKind::Shot) return std::nullopt;
  const solve::Shot& shot = hint->shot;
  const auto direction = static_cast<rules::Mark>(shot.direction);
  // Each comparison adds 0 or 1, so one coordinate moves by one cell. A ball at row 3, column 5
  // shot UpRight has its mark at row 3, column 4.
  return CellPosition{shot.row + (direction == rules::Mark::DownRight) - (direction == rules::Mark::UpLeft),
                      shot.col + (direction == rules::Mark::DownLeft) - (direction == rules::Mark::UpRight)};
}

void SelectHintedBall(Game& game, Shell& shell) {
  const std::optional<CellPosition> mark = HintedMark(game);
  rules::PlayState& play = game.play;
  if (!mark || play.ballMoving || play.levelWon) return;
  if (play.pointedRow != mark->row || play.pointedCol != mark->col) return;
  ShellHost host(game, shell);
  // A mark exists only while `shown` holds a shot, so `shown` can be read here without another
  // test.
  rules::MarkShots(play, game.hint.shown->shot.row, game.hint.shown->shot.col, host);
}

void DrawHint(const Game& game, Shell& shell) {
  const std::optional<Hint>& hint = game.hint.shown;
  if (!hint) return;
  switch (hint->kind) {
    case HintKind::Shot: {
      const solve::Shot& shot = hint->shot;
      const CellPosition mark = *HintedMark(game);
      const int ring = shell.assets.main.hint;
      DrawOnCell(game, shell, ring, shot.row, shot.col);
      DrawOnCell(game, shell, ring, mark.row, mark.col);
      // The direction code goes in where the ring's item number did: mark codes double as the
      // items of their pictures.
      DrawOnCell(game, shell, shot.direction, mark.row, mark.col);
      break;
    }
    case HintKind::NoWin:
      shell.display.Text(kTextX, kTextY, "No win from here: undo a shot (Backspace) or restart (R).",
                         kTextPoints, kTextWidth);
      break;
    case HintKind::Unknown:
      shell.display.Text(kTextX, kTextY, "No hint for a board this large.", kTextPoints,
                         kTextWidth);
      break;
  }
}

}  // namespace orb::shell
