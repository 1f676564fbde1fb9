#include "rules/rules.h"

#include <algorithm>
#include <cmath>

namespace orb::rules {
namespace {

// One direction of travel: its step on the grid, on the board picture, and how the ball turns.
struct Direction {
  int rowStep;
  int colStep;
  int xSign;  // the picture moves 46 pixels across per cell, right (+1) or left (-1),
  int ySign;  // and 21 pixels down (+1) or up (-1)
  int patternStep;
  int patternLimit;  // a pattern at or past this limit (in the step's sense) wraps
  int patternStart;  // the first pattern of a shot, and the one the cycle wraps to
};

// Indexed by mark code - Code(Mark::UpRight).
constexpr Direction kDirections[] = {
    {0, -1, +1, -1, +1, 11, 0},   // up-right: patterns 0 .. 10
    {0, +1, -1, +1, -1, 0, 11},   // down-left: patterns 11 down to 1
    {+1, 0, +1, +1, +1, 21, 11},  // down-right: patterns 11 .. 20
    {-1, 0, -1, -1, -1, 11, 21},  // up-left: patterns 21 down to 12
};

const Direction* DirectionOf(std::int32_t code) {
  if (code < Code(Mark::UpRight) || code > Code(Mark::UpLeft)) return nullptr;
  return &kDirections[code - Code(Mark::UpRight)];
}
const Direction* DirectionOf(Mark mark) { return DirectionOf(Code(mark)); }

constexpr int kPatternFrames = 3;
constexpr int kRestCycle = 500;
constexpr int kRestFrom = 200;

class SilentHost final : public RulesHost {
 public:
  void PlayCue(Cue) override {}
  void StartPlayClock() override {}
};

// Cells outside the board are never touched: they have no cell.
tcell* CellAt(Board& board, int row, int col) {
  return board.Contains(row, col) ? &board.Cell(row, col) : nullptr;
}
const tcell* CellAt(const Board& board, int row, int col) {
  return board.Contains(row, col) ? &board.Cell(row, col) : nullptr;
}

bool IsBall(const tcell* cell) { return cell != nullptr && cell->KindIs(kind::kBall); }

void Vacate(tcell& cell) {
  cell.SetKind(kind::kVacated);
  cell.image = -1;
}

void ClearMarks(Board& board) {
  for (tcell& cell : board.cells) cell.mark = Code(Mark::None);
}

// A neighbour of a ball is marked when it is empty or holds an object ball of the ball's colour.
bool Markable(const tcell& ball, const tcell* neighbour) {
  if (neighbour == nullptr) return false;
  if (neighbour->KindIs(kind::kLand) || neighbour->KindIs(kind::kBall) ||
      neighbour->KindIs(kind::kOther)) {
    return false;
  }
  return !neighbour->KindIs(kind::kObjectBall) || neighbour->image == ball.image;
}

// Whether MarkShots would mark the neighbour of the ball at (row, col) with `code`, leaving
// aside the landing check of the last shot.
bool MarkableShot(const Board& board, int row, int col, Mark code) {
  const Direction* direction = DirectionOf(code);
  const tcell* ball = CellAt(board, row, col);
  return direction != nullptr && IsBall(ball) &&
         Markable(*ball, CellAt(board, row + direction->rowStep, col + direction->colStep));
}

// The direction of the shot that the mark on (row, col) fires: its code names a direction and
// the cell behind it, where the shot starts, holds a ball.
const Direction* ShotOfMark(const Board& board, int row, int col) {
  const tcell* markCell = CellAt(board, row, col);
  if (markCell == nullptr) return nullptr;
  const Direction* direction = DirectionOf(markCell->mark);
  if (direction == nullptr) return nullptr;
  const bool startsAtBall =
      IsBall(CellAt(board, row - direction->rowStep, col - direction->colStep));
  return startsAtBall ? direction : nullptr;
}

void TurnBall(PlayState& play, const Direction& direction) {
  if (++play.patternTicks >= kPatternFrames) {
    play.ballPattern += direction.patternStep;
    play.patternTicks = 0;
  }
  const bool past = direction.patternStep > 0 ? play.ballPattern >= direction.patternLimit
                                              : play.ballPattern <= direction.patternLimit;
  if (past) play.ballPattern = direction.patternStart;
}

// One coordinate of the travelling ball, in 80-bit extended precision (long double on x86-64):
// the quotient first, then times the frame, then added to the start; rounded half to even.
// std::lrint rounds in the current rounding mode, which the program never changes from the
// default, round to nearest with ties to even.
std::int32_t BallCoordinate(std::int32_t start, int sign, int pixelsPerCell, int stepFrames,
                            int frame) {
  const long double offset =
      static_cast<long double>(pixelsPerCell) / static_cast<long double>(stepFrames) *
      static_cast<long double>(frame);
  const long double position = sign > 0 ? start + offset : start - offset;
  return static_cast<std::int32_t>(std::lrint(position));
}

void MoveBall(PlayState& play, const Direction& direction) {
  if (!play.board.Contains(play.fromRow, play.fromCol)) return;
  const tpoint start = play.board.Shape(play.fromRow, play.fromCol).top;
  play.ballX = BallCoordinate(start.x, direction.xSign, kHalfCellWidth, play.ballStepFrames,
                              play.travelFrame);
  play.ballY = BallCoordinate(start.y, direction.ySign, kHalfCellHeight, play.ballStepFrames,
                              play.travelFrame);
}

// The last frame of a shot: the ball becomes a piece in its stop cell and may drop into an
// object ball; then the stop cell's ball is marked afresh.
void ArriveShot(PlayState& play, RulesHost& host) {
  play.ballMoving = false;
  play.travelFrame = 0;
  play.travelTicks = 0;
  play.travelFrames = 0;
  if (tcell* start = CellAt(play.board, play.fromRow, play.fromCol)) Vacate(*start);
  if (tcell* stop = CellAt(play.board, play.stopRow, play.stopCol)) {
    stop->SetKind(kind::kBall);
    stop->image = play.movingImage;
  }
  play.fromRow = play.stopRow;
  play.fromCol = play.stopCol;
  play.ballX = 0;
  play.ballY = 0;
  LandShot(play, host);
  MarkShots(play, play.stopRow, play.stopCol, host);
  host.PlayCue(Cue::MoveButton);
}

// Moves the position on top of `from` onto the board, keeping the board's position on `to`.
// The view stays where the player has scrolled it.
bool Travel(PlayState& play, std::vector<ShotRecord>& from, std::vector<ShotRecord>& to) {
  if (play.ballMoving || play.levelWon || from.empty()) return false;
  const int scrollX = play.board.scrollX;
  const int scrollY = play.board.scrollY;
  to.push_back(static_cast<const ShotRecord&>(play));
  static_cast<ShotRecord&>(play) = std::move(from.back());
  from.pop_back();
  play.board.scrollX = scrollX;
  play.board.scrollY = scrollY;
  return true;
}

}  // namespace

void HoverBoard(PlayState& play, int mouseX, int mouseY) {
  Board& board = play.board;
  const tpoint pointer{mouseX + board.scrollX, mouseY + board.scrollY};
  for (int row = 0; row < board.boardWidth; ++row) {
    for (int col = 0; col < board.boardHeight; ++col) {
      if (!PointInPolygon(pointer, board.Shape(row, col).Corners(), 4)) continue;
      const tcell& cell = board.Cell(row, col);
      if (cell.KindIs(kind::kBall) || MarkOf(cell) != Mark::None) {
        play.pointedRow = row;
        play.pointedCol = col;
        play.cursorKind = cell.KindIs(kind::kBall) ? Cursor::Hand : Cursor::Go;
      } else {
        play.cursorKind = Cursor::Plain;
      }
    }
  }
}

void ClickBoard(PlayState& play, RulesHost& host) {
  if (play.ballMoving || play.levelWon) return;
  const tcell* pointed = CellAt(play.board, play.pointedRow, play.pointedCol);
  if (pointed == nullptr) return;
  if (IsBall(pointed)) MarkShots(play, play.pointedRow, play.pointedCol, host);
  if (ShotOfMark(play.board, play.pointedRow, play.pointedCol) != nullptr) {
    play.history.push_back(static_cast<const ShotRecord&>(play));
    play.redo.clear();
    host.StartPlayClock();
    ++play.steps;
    StartShot(play);
  }
}

void MarkShots(PlayState& play, int row, int col, RulesHost& host) {
  Board& board = play.board;
  ClearMarks(board);
  const tcell* ball = CellAt(board, row, col);
  if (!IsBall(ball)) return;
  play.movingImage = ball->image;
  for (Mark mark : kShotMarks) {
    const Direction& direction = *DirectionOf(mark);
    tcell* neighbour = CellAt(board, row + direction.rowStep, col + direction.colStep);
    if (Markable(*ball, neighbour)) neighbour->mark = Code(mark);
  }
  LandShot(play, host);
}

void StartShot(PlayState& play) {
  Board& board = play.board;
  const int markRow = play.pointedRow;
  const int markCol = play.pointedCol;
  const Direction* direction = ShotOfMark(board, markRow, markCol);
  if (direction == nullptr) return;
  const int startRow = markRow - direction->rowStep;
  const int startCol = markCol - direction->colStep;
  tcell& start = board.Cell(startRow, startCol);

  play.shotDirection = MarkOf(board.Cell(markRow, markCol));
  // The ball behind the mark is the one that travels, also when its marks came from a file.
  play.movingImage = start.image;

  // The ball passes every empty cell from the mark on and stops before the first blocking
  // cell; the board's edge stops it like a wall.
  int travelled = 0;
  while (const tcell* cell = CellAt(board, markRow + travelled * direction->rowStep,
                                    markCol + travelled * direction->colStep)) {
    if (cell->IsBlocking()) break;
    ++travelled;
  }
  play.fromRow = startRow;
  play.fromCol = startCol;
  play.stopRow = startRow + travelled * direction->rowStep;
  play.stopCol = startCol + travelled * direction->colStep;
  Vacate(start);
  Vacate(board.Cell(play.stopRow, play.stopCol));
  play.travelFrames = travelled * play.ballStepFrames;

  ClearMarks(board);
  play.ballPattern = direction->patternStart;
  play.ballMoving = true;
}

void StepShot(PlayState& play, RulesHost& host) {
  const Direction* direction = DirectionOf(play.shotDirection);
  if (!play.ballMoving || direction == nullptr) return;
  TurnBall(play, *direction);
  ++play.travelTicks;
  // After every 200 frames of travel the ball rests for 300, turning on the spot.
  if (play.travelTicks % kRestCycle >= kRestFrom) return;
  MoveBall(play, *direction);
  if (play.travelFrame != play.travelFrames) {
    ++play.travelFrame;
    return;
  }
  ArriveShot(play, host);
}

void LandShot(PlayState& play, RulesHost& host) {
  if (const Direction* direction = DirectionOf(play.shotDirection)) {
    tcell* stop = CellAt(play.board, play.stopRow, play.stopCol);
    tcell* beyond = CellAt(play.board, play.stopRow + direction->rowStep,
                           play.stopCol + direction->colStep);
    if (stop != nullptr && beyond != nullptr) {
      if (beyond->KindIs(kind::kObjectBall) && beyond->image == stop->image) {
        Vacate(*stop);
        beyond->SetKind(kind::kObjectBall);
        beyond->image = kCapturedObjectImage;
        host.PlayCue(Cue::GoObject);
      } else {
        beyond->mark = Code(Mark::None);
      }
    }
  }
  CheckWin(play, host);
}

void CheckWin(PlayState& play, RulesHost& host) {
  if (!IsWon(play.board)) return;
  play.levelWon = true;
  host.PlayCue(Cue::Win);
}

void ForgetShot(PlayState& play) {
  play.ballMoving = false;
  play.travelFrame = 0;
  play.travelFrames = 0;
  play.travelTicks = 0;
  play.ballX = 0;
  play.ballY = 0;
  play.shotDirection = Mark::None;
  play.history.clear();
  play.redo.clear();
}

bool UndoShot(PlayState& play) { return Travel(play, play.history, play.redo); }

bool RedoShot(PlayState& play) { return Travel(play, play.redo, play.history); }

bool PlayShot(PlayState& scratch, int row, int col, Mark direction) {
  if (!MarkableShot(scratch.board, row, col, direction)) return false;
  // The game's own selection, then the click on the mark and the shot's last frame.
  const Direction* step = DirectionOf(direction);
  const int markRow = row + step->rowStep;
  const int markCol = col + step->colStep;
  SilentHost silent;
  MarkShots(scratch, row, col, silent);
  if (ShotOfMark(scratch.board, markRow, markCol) != step) return false;
  scratch.pointedRow = markRow;
  scratch.pointedCol = markCol;
  StartShot(scratch);
  ArriveShot(scratch, silent);
  return true;
}

std::optional<Board> ShotResult(const Board& board, int row, int col, Mark direction) {
  if (!MarkableShot(board, row, col, direction)) return std::nullopt;  // before copying
  PlayState scratch;
  scratch.board = board;
  if (!PlayShot(scratch, row, col, direction)) return std::nullopt;
  return std::move(scratch.board);
}

bool IsWon(const Board& board) {
  return std::none_of(board.cells.begin(), board.cells.end(),
                      [](const tcell& cell) { return cell.KindIs(kind::kBall); });
}

}  // namespace orb::rules
