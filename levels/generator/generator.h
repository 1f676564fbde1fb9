// The level generator: proposes candidate levels at random and keeps the one a judge likes best.
//
// A candidate has a symmetric layout of land and obstacles and `balls` balls with a target of
// the same colour each, placed at random. The solver plays each candidate; the judge sees every
// one that can be won and says whether it is the best so far. The best one then gets the
// pictures of a theme, new ball colours, optionally an open front, and a name. The same options
// give the same level.
//
// Generate may run on any thread; to stop it from another thread, set the flag named in
// GenerateOptions::cancel.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "solver/grade.h"
#include "solver/solver.h"

namespace orb::levels {

using Random = std::mt19937;

struct GenerateOptions {
  unsigned seed = 1;
  int size = 9;                  // 5..kMaxBoardSize
  int balls = 2;
  int colours = 2;               // 1..16; ball i has colour i % colours
  int densityPercent = 10;       // share of inner cells seeded with a block (mirrored after)
  int tries = 400;               // candidates proposed
  std::size_t maxStates = 300000;  // of the solver's search of one candidate
  bool openFront = true;         // drop the walls nearest the viewer (the board shrinks by one)
  const std::atomic<bool>* cancel = nullptr;
  // Called on the generating thread after each try with the number of tries made.
  std::function<void(int tried)> progress;
};

enum class Verdict {
  Skip,          // not better than the best so far
  Best,          // the best so far
  BestAndEnough  // the best so far, and no later one can be better: stop trying
};
// Judges a candidate that can be won in `solution`.
using Judge = std::function<Verdict(const Board& candidate, const solve::Solution& solution)>;

struct Generated {
  std::optional<Board> level;   // the best candidate, styled; empty when none was chosen
  std::string name;
  solve::Solution solution;     // of the best candidate
  int solved = 0;               // candidates that can be won
  int unsolvable = 0;
  int overLimit = 0;            // over the solver's state limit
  int longest = 0;              // the most shots of a solved candidate
  bool cancelled = false;
};

Generated Generate(const GenerateOptions& options, const Judge& judge);

// A level for a wanted difficulty grade (1..10): of the candidates that can be won, the first
// whose grade is nearest `wanted`; it stops at the first one of exactly that grade. Each
// candidate is graded with `grading` (its cancel flag should be the generator's).
struct GradedLevel {
  Generated generated;
  solve::Difficulty difficulty;  // of the chosen level
  std::vector<int> gradesTried;  // the grade of each candidate that can be won, in order
};
GradedLevel GenerateForGrade(const GenerateOptions& options, int wanted, const solve::GradeOptions& grading);

// Gives a level the pictures of a theme and a floor pattern, and its balls and targets new
// colours (the same for a ball and its targets). Only pictures change: the puzzle stays the same.
void Restyle(Random& random, Board& board);

// Drops the last row and column when they are all land (the walls nearest the viewer, which
// hide the pieces behind them): the board's edge stops a ball as such a wall does, so it is the
// same puzzle. Boards are kept at 7 x 7 or more. Tells whether it dropped them.
bool OpenFront(Board& board);

}  // namespace orb::levels
