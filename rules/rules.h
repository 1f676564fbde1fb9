// The rules of play: selecting a ball, its shot marks, the shot's travel, landing, capture and
// the win. Plain logic on the play state; the shell supplies sound cues and the play clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"

namespace orb::rules {

// Shot marks: each names the direction the ball travels when the mark is clicked, and the
// main-list item drawn on the marked cell. A cell keeps the mark's code (tcell::mark), which a
// file may set to any number; None and the four directions are the codes the rules write.
enum class Mark : std::int32_t {
  None = -1,
  UpRight = 32,    // column decreasing
  DownLeft = 33,   // column increasing
  DownRight = 34,  // row increasing
  UpLeft = 35,     // row decreasing
};
constexpr std::array<Mark, 4> kShotMarks = {Mark::UpRight, Mark::DownLeft, Mark::DownRight,
                                            Mark::UpLeft};
constexpr std::int32_t Code(Mark mark) { return static_cast<std::int32_t>(mark); }
constexpr Mark MarkOf(const tcell& cell) { return static_cast<Mark>(cell.mark); }
constexpr int kCapturedObjectImage = 16;

// The cell a mark stands on, one step from its ball in the mark's direction.
struct Step {
  int row = 0;
  int col = 0;
};
constexpr Step StepOf(Mark mark) {
  return {(mark == Mark::DownRight) - (mark == Mark::UpLeft), (mark == Mark::DownLeft) - (mark == Mark::UpRight)};
}

// Sound cues of the game.
enum class Cue : int { DownButton = 0, MoveButton = 1, GoObject = 2, Win = 3 };

// Pointer images.
enum class Cursor : std::int32_t { Plain = 0, Hand = 2, Go = 3 };

// What the rules ask of the program around them.
class RulesHost {
 public:
  virtual ~RulesHost() = default;
  virtual void PlayCue(Cue cue) = 0;
  virtual void StartPlayClock() = 0;
};

// The part of the play state that taking a shot back restores: the board (the shot ball's
// marks included), the steps, and the last shot before it, which decides the next landing
// check. The play state begins with it, so the record of a shot is a copy of that part.
struct ShotRecord {
  Board board;
  std::int32_t steps = 0;
  Mark shotDirection = Mark::None;  // the mark that fired the last shot
  std::int32_t fromRow = 0;
  std::int32_t fromCol = 0;
  std::int32_t stopRow = 0;
  std::int32_t stopCol = 0;
  std::int32_t movingImage = 0;
};

struct PlayState : ShotRecord {
  std::int32_t pointedRow = 0;
  std::int32_t pointedCol = 0;
  Cursor cursorKind = Cursor::Plain;
  std::int32_t travelFrames = 0;
  std::int32_t travelFrame = 0;
  std::int32_t ballStepFrames = 10;
  bool ballMoving = false;
  std::int32_t ballX = 0;
  std::int32_t ballY = 0;
  std::int32_t ballPattern = 11;
  std::int32_t patternTicks = 0;
  std::int32_t travelTicks = 0;

  bool levelWon = false;

  std::vector<ShotRecord> history;  // the position before each shot since the board was loaded
  std::vector<ShotRecord> redo;     // the position after each shot taken back, latest last
};

// Pointer moved over the board (screen pixels, as the last frame read them).
void HoverBoard(PlayState& play, int mouseX, int mouseY);
// A click on the playing board: selects the pointed ball or fires the pointed mark.
// Ignored while a ball travels, once the level is won, and when the pointed cell is off the
// board. A mark fires only when the cell behind it holds the ball it belongs to.
void ClickBoard(PlayState& play, RulesHost& host);
// Clears every mark, then marks the shots of the ball on (row, col) and runs LandShot.
void MarkShots(PlayState& play, int row, int col, RulesHost& host);
// Fires the mark on the pointed cell: works out the whole shot and empties its start cell.
void StartShot(PlayState& play);
// One frame of a shot under way; on arrival lands, checks the win, marks and cues.
void StepShot(PlayState& play, RulesHost& host);
void LandShot(PlayState& play, RulesHost& host);
void CheckWin(PlayState& play, RulesHost& host);
// Ends a shot under way without touching the board and forgets the last shot, the shots
// before it and the shots taken back; the level and save loaders call it before they replace
// the board.
void ForgetShot(PlayState& play);
// Takes back the last shot: the board, steps and last shot return to what they were before
// it. Refused (false) while a ball travels, once the level is won, and with no shot to take
// back; repeatable back to the board as loaded. The view keeps its scroll position.
// A shot taken back is kept for RedoShot until a new shot is fired.
bool UndoShot(PlayState& play);
// Takes forward the last shot taken back: the board, steps and last shot return to what they
// were after it. Refused (false) while a ball travels, once the level is won, and with no shot
// taken back since the last shot fired.
bool RedoShot(PlayState& play);

// For the solver: the shot of the ball at (row, col) in direction `direction`.
// Empty when that shot is not offered (the neighbour would not be marked); else the board
// after the ball has landed, capture included. Shares the game's own code.
// The board is taken as just loaded: no earlier shot is known.
std::optional<Board> ShotResult(const Board& board, int row, int col, Mark direction);
// The same on a caller's scratch state, without allocating: plays the shot on `scratch.board`
// exactly as the game would, after the last shot recorded in `scratch` (shotDirection,
// stopRow, stopCol; ForgetShot for none), and records this shot as the last one. Only the
// board's cells and dimensions are used. False when the shot is not offered; `scratch` then
// holds what selecting that ball leaves in the game (its marks; a last shot that does not
// belong to the board can even drop a ball). The selection's landing check takes the mark off
// the cell that stopped the last shot, so the last shot decides whether a ball standing next
// to that cell may be shot into it: a solver that wants the game's answer keeps that cell in
// its state and uses PlayShot.
bool PlayShot(PlayState& scratch, int row, int col, Mark direction);
bool IsWon(const Board& board);  // no ball is left

}  // namespace orb::rules
