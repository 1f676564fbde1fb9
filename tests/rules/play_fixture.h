// A host that records what the rules ask for, pointer helpers, and the boards of
// tests/support/boards.h.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "rules/rules.h"
#include "tests/support/boards.h"

namespace orb::rules::testing {

using orb::testing::BoardOf;
using orb::testing::EmptyBoard;
using orb::testing::Place;

inline PlayState StateWith(Board board) {
  PlayState play;
  play.board = std::move(board);
  return play;
}

class RecordingHost : public RulesHost {
 public:
  void PlayCue(Cue cue) override {
    static constexpr const char* kNames[] = {"downbtn", "movebtn", "goobject", "win"};
    const int code = static_cast<int>(cue);
    events.emplace_back(code >= 0 && code < 4 ? kNames[code] : "cue " + std::to_string(code));
  }
  void StartPlayClock() override { events.emplace_back("clock"); }
  std::vector<std::string> events;
};

// The screen point at the middle of a cell's diamond, on the current view.
inline tpoint ScreenPointOf(const PlayState& play, int row, int col) {
  return orb::testing::CellMiddle(play.board, row, col);
}

inline void PointAt(PlayState& play, int row, int col) {
  const tpoint point = ScreenPointOf(play, row, col);
  HoverBoard(play, point.x, point.y);
}

inline void ClickCell(PlayState& play, RulesHost& host, int row, int col) {
  PointAt(play, row, col);
  ClickBoard(play, host);
}

// Steps a shot frame by frame until it has arrived; returns the number of frames it took.
inline int RunToArrival(PlayState& play, RulesHost& host, int frameLimit = 5000) {
  int frames = 0;
  while (play.ballMoving && frames < frameLimit) {
    StepShot(play, host);
    ++frames;
  }
  EXPECT_FALSE(play.ballMoving) << "the shot did not arrive within " << frameLimit << " frames";
  return frames;
}

// Selects the ball on (row, col) and fires the mark in `direction` by clicks, as a player would.
inline void SelectAndFire(PlayState& play, RulesHost& host, int row, int col, Mark direction) {
  ClickCell(play, host, row, col);
  const int markRow = row + (direction == Mark::DownRight) - (direction == Mark::UpLeft);
  const int markCol = col + (direction == Mark::DownLeft) - (direction == Mark::UpRight);
  ASSERT_EQ(play.board.Cell(markRow, markCol).mark, Code(direction)) << "the shot is not offered";
  ClickCell(play, host, markRow, markCol);
}

inline int MarkCount(const Board& board) {
  int count = 0;
  for (const tcell& cell : board.cells) count += MarkOf(cell) != Mark::None;
  return count;
}

// Kind, image and mark of every cell: what the rules change.
inline void ExpectSameCells(const Board& actual, const Board& expected) {
  ASSERT_EQ(actual.boardWidth, expected.boardWidth);
  ASSERT_EQ(actual.boardHeight, expected.boardHeight);
  for (int row = 0; row < expected.boardWidth; ++row) {
    for (int col = 0; col < expected.boardHeight; ++col) {
      const tcell& a = actual.Cell(row, col);
      const tcell& e = expected.Cell(row, col);
      ASSERT_TRUE(a.Kind() == e.Kind() && a.image == e.image && a.mark == e.mark)
          << "cell [" << row << "][" << col << "]: kind \"" << a.Kind() << "\" image " << a.image
          << " mark " << a.mark << ", expected kind \"" << e.Kind() << "\" image " << e.image
          << " mark " << e.mark;
    }
  }
}

}  // namespace orb::rules::testing
