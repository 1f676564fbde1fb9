/*
 * Turns keys and directions into the clicks a pointer would make: a ball is selected, and a shot
 * fired, by setting the pointed cell and calling rules::ClickBoard. The marks on the board decide
 * first which ball is selected, so the functions ask SelectedBall afresh instead of relying on
 * game.focus. That state adds the chosen mark, whether the rings show, and the place to go on from
 * when no marks are shown. A chosen mark counts only while the board still offers it, and choosing
 * a ball or mark ends by scrolling it into view.
 */
#include "game/shell/focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/shell/boardpainter.h"
#include "game/shell/screens.h"

namespace orb::shell {

namespace {

using rules::Mark;

bool IsBallAt(const Board& board, int row, int col) {
  return board.Contains(row, col) && board.Cell(row, col).KindIs(kind::kBall);
}

CellPosition MarkCell(CellPosition ball, Mark mark) {
  const rules::Step step = rules::StepOf(mark);
  return {ball.row + step.row, ball.col + step.col};
}

// The cell must hold the mark of this very direction. Bounds are tested first because a ball at
// the edge has neighbours outside the board.
bool Offered(const Board& board, CellPosition ball, Mark mark) {
  const CellPosition cell = MarkCell(ball, mark);
  return board.Contains(cell.row, cell.col) && rules::MarkOf(board.Cell(cell.row, cell.col)) == mark;
}

// Back to front: diagonal by diagonal (row + col), down each diagonal by row.
bool DrawnBefore(CellPosition a, CellPosition b) {
  // (1, 2) comes before (2, 1), both on diagonal 3, and both come before (0, 4) on diagonal 4. A
  // cell never comes before itself, which the sort requires and which lets CycleBall step past the
  // ball it starts from.
  return a.row + a.col != b.row + b.col ? a.row + a.col < b.row + b.col : a.row < b.row;
}

std::vector<CellPosition> Balls(const Board& board) {
  std::vector<CellPosition> balls;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (IsBallAt(board, row, col)) balls.push_back({row, col});
    }
  }
  std::ranges::sort(balls, DrawnBefore);
  return balls;
}

// The middle of a cell's diamond on the board picture.
tpoint Middle(const Board& board, CellPosition cell) {
  const tpoint top = board.Shape(cell.row, cell.col).top;
  return {top.x, top.y + kHalfCellHeight};
}

// The click acts on the pointed cell, so that is set first. The former ball's mark is dropped, and
// the view is moved last because it depends on the marks shown after the click.
void Select(Game& game, Shell& shell, CellPosition ball) {
  rules::PlayState& play = game.play;
  play.pointedRow = ball.row;
  play.pointedCol = ball.col;
  ShellHost host(game, shell);
  rules::ClickBoard(play, host);
  game.focus = {true, ball.row, ball.col, Mark::None};
  KeepFocusInView(game);
}

}  // namespace

std::optional<CellPosition> SelectedBall(const Game& game) {
  const Board& board = game.play.board;
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      const Mark mark = rules::MarkOf(board.Cell(row, col));
      if (mark == Mark::None) continue;
      // A step leads from ball to mark, so subtracting it leads back: a mark at (3, 4) with step
      // (-1, 0) belongs to a ball at (4, 4).
      const rules::Step step = rules::StepOf(mark);
      if (IsBallAt(board, row - step.row, col - step.col)) return CellPosition{row - step.row, col - step.col};
    }
  }
  if (IsBallAt(board, game.focus.row, game.focus.col)) return CellPosition{game.focus.row, game.focus.col};
  return std::nullopt;
}

void CycleBall(Game& game, Shell& shell, int step) {
  const rules::PlayState& play = game.play;
  if (play.ballMoving || play.levelWon) return;
  const std::vector<CellPosition> balls = Balls(play.board);
  if (balls.empty()) return;
  // Before any choice the focus is (-1, -1), which sorts ahead of every cell: a forward step then
  // takes the first ball and a backward one wraps to the last. A lone ball is selected again.
  const CellPosition from = SelectedBall(game).value_or(CellPosition{game.focus.row, game.focus.col});
  // The first ball after `from` in drawing order (or the last before it), round the ends.
  const CellPosition* to = nullptr;
  if (step > 0) {
    for (const CellPosition& ball : balls) {
      if (DrawnBefore(from, ball)) {
        to = &ball;
        break;
      }
    }
    if (to == nullptr) to = &balls.front();
  } else {
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
      if (DrawnBefore(*it, from)) {
        to = &*it;
        break;
      }
    }
    if (to == nullptr) to = &balls.back();
  }
  Select(game, shell, *to);
}

void ChooseMark(Game& game, Shell& shell, int arrowKey) {
  if (game.play.ballMoving || game.play.levelWon) return;
  // The same key press goes on to choose a mark of the ball selected here.
  if (!SelectedBall(game)) CycleBall(game, shell, 1);
  const std::optional<CellPosition> ball = SelectedBall(game);
  if (!ball) return;
  // The order is the preference. Each of the four marks comes first under one arrow, so all can be
  // reached: with both upper marks offered, up takes UpRight and left takes UpLeft.
  std::array<Mark, 2> sides{};
  switch (arrowKey) {
    case kKeyUp: sides = {Mark::UpRight, Mark::UpLeft}; break;
    case kKeyRight: sides = {Mark::DownRight, Mark::UpRight}; break;
    case kKeyDown: sides = {Mark::DownLeft, Mark::DownRight}; break;
    case kKeyLeft: sides = {Mark::UpLeft, Mark::DownLeft}; break;
    default: return;
  }
  // The old mark is cleared before the search, so when neither side is offered only the ball stays
  // chosen.
  game.focus = {true, ball->row, ball->col, Mark::None};
  for (Mark mark : sides) {
    if (Offered(game.play.board, *ball, mark)) {
      game.focus.mark = mark;
      break;
    }
  }
  KeepFocusInView(game);
}

void MoveFocus(Game& game, Shell& shell, int dx, int dy) {
  const rules::PlayState& play = game.play;
  if (play.ballMoving || play.levelWon || (dx == 0 && dy == 0)) return;
  const std::optional<CellPosition> ball = SelectedBall(game);
  if (!ball) {
    CycleBall(game, shell, 1);
    return;
  }
  const Board& board = play.board;
  // The move starts from the chosen mark while it is still offered, else from the ball, so
  // repeated moves continue from where the last one ended.
  const bool markChosen = game.focus.shown && game.focus.mark != Mark::None && Offered(board, *ball, game.focus.mark);
  const tpoint from = Middle(board, markChosen ? MarkCell(*ball, game.focus.mark) : *ball);
  const double length = std::hypot(dx, dy);
  // The candidate closest along the direction, angles away from it counting as distance.
  double best = 0;
  std::optional<CellPosition> bestBall;
  Mark bestMark = Mark::None;
  auto consider = [&](CellPosition cell, std::optional<CellPosition> asBall, Mark asMark) {
    const tpoint at = Middle(board, cell);
    const double vx = at.x - from.x;
    const double vy = at.y - from.y;
    const double distance = std::hypot(vx, vy);
    // Guards the division by distance below; length cannot be zero because a (0, 0) direction was
    // turned away above.
    if (distance == 0) return;
    const double cosine = (vx * dx + vy * dy) / (distance * length);
    if (cosine < 0.5) return;
    // A cosine of 0.5 is the 60 degree limit. At distance 100 a target straight ahead scores 100,
    // one at 45 degrees 200 and one at 60 degrees 400, so a farther target in line can beat a
    // nearer one to the side.
    const double score = distance / (cosine * cosine);
    // A tie keeps the earlier candidate, and marks are considered before balls.
    if ((bestBall || bestMark != Mark::None) && score >= best) return;
    best = score;
    bestBall = asBall;
    bestMark = asMark;
  };
  for (Mark mark : rules::kShotMarks) {
    if (Offered(board, *ball, mark) && !(markChosen && mark == game.focus.mark)) {
      consider(MarkCell(*ball, mark), std::nullopt, mark);
    }
  }
  for (const CellPosition& other : Balls(board)) {
    // The selected ball is no candidate, so a move from one of its marks reaches another mark or
    // another ball.
    if (other != *ball) consider(other, other, Mark::None);
  }
  if (bestBall) {
    Select(game, shell, *bestBall);
  } else if (bestMark != Mark::None) {
    game.focus = {true, ball->row, ball->col, bestMark};
    KeepFocusInView(game);
  }
}

bool ShootChosenMark(Game& game, Shell& shell) {
  rules::PlayState& play = game.play;
  const std::optional<CellPosition> ball = SelectedBall(game);
  if (!game.focus.shown || !ball || game.focus.mark == Mark::None || !Offered(play.board, *ball, game.focus.mark)) {
    return false;
  }
  const CellPosition mark = MarkCell(*ball, game.focus.mark);
  play.pointedRow = mark.row;
  play.pointedCol = mark.col;
  ShellHost host(game, shell);
  rules::ClickBoard(play, host);
  // ballMoving tells whether the click started a shot. The stop cell is read straight after it, so
  // the rules must set it when the shot starts, not when it ends.
  if (!play.ballMoving) return false;
  // The ball is selected again where it stops.
  game.focus = {true, play.stopRow, play.stopCol, Mark::None};
  return true;
}

void KeepFocusInView(Game& game) {
  if (!game.focus.shown || game.wholeBoard) return;
  const std::optional<CellPosition> ball = SelectedBall(game);
  if (!ball) return;
  Board& board = game.play.board;
  std::vector<tpoint> tops = {board.Shape(ball->row, ball->col).top};
  for (Mark mark : rules::kShotMarks) {
    // This cell can lie outside the board; its shape is read only after Offered has checked it.
    const CellPosition cell = MarkCell(*ball, mark);
    if (Offered(board, *ball, mark)) tops.push_back(board.Shape(cell.row, cell.col).top);
  }
  KeepInView(board, tops);
}

void DrawFocus(const Game& game, Shell& shell) {
  // During a shot the focus already names the stop cell, so the ring must wait until the ball is
  // there.
  if (!game.focus.shown || game.play.ballMoving || game.play.levelWon) return;
  const std::optional<CellPosition> ball = SelectedBall(game);
  if (!ball) return;
  const MainItems& items = shell.assets.main;
  DrawOnCell(game, shell, items.focus, ball->row, ball->col);
  if (game.focus.mark == Mark::None || !Offered(game.play.board, *ball, game.focus.mark)) return;
  const CellPosition mark = MarkCell(*ball, game.focus.mark);
  DrawOnCell(game, shell, items.focus, mark.row, mark.col);
  const ScreenPoint middle = BoardToScreen(game, Middle(game.play.board, mark));
  shell.display.Draw(ListId::Main, items.cursorgo, 0, middle.x, middle.y);
}

}  // namespace orb::shell
