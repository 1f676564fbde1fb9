// How hard a level is, measured with the solver: the fewest shots, how many different first
// shots begin a shortest win, how many positions can be reached, the share of them from which
// the level can no longer be won (dead ends), and how often a player who shoots at random wins
// within three times the fewest shots. From these, a grade of 1 (easiest) to 10.
//
// A position is a state of the search (the balls, the filled targets and the target the last
// shot stopped before), the start included and won boards left out. Up to
// GradeOptions::maxPositions every position is counted and every measure is exact (random play
// by its exact probability); beyond, the positions are counted only up to that bound, the
// dead-end share is estimated from a sample of positions met by random play, and random play is
// simulated.
//
// Grade may run on any thread; to stop it from another thread, set the flag named in
// GradeOptions::cancel.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "board/board.h"
#include "solver/solver.h"

namespace orb::solve {

// Random play gets this many times the fewest shots to win.
inline constexpr std::size_t kRandomShotsPerFewest = 3;

struct GradeOptions {
  std::size_t maxStates = 0;             // of the solver's search (SolveOptions::maxStates)
  std::size_t maxPositions = 2'000'000;  // count every position up to this many
  std::size_t maxBytes = 0;              // memory bound of each search; 0: none
  std::size_t samples = 300;             // positions in the dead-end sample beyond the bound
  std::size_t sampleMaxStates = 200'000; // search of one sampled position; beyond: undecided
  std::size_t randomGames = 2000;        // simulated random games beyond the bound
  std::uint64_t seed = 1;                // of the sample and the simulated games
  const std::atomic<bool>* cancel = nullptr;
  // Called on the grading thread now and then with the states reached by the current search.
  std::function<void(std::size_t states)> progress;
};

struct Difficulty {
  Solution solution;            // the solver's answer; the measures below only when Solved
  int shortestFirstShots = 0;   // different first shots that begin a shortest win
  std::size_t positions = 0;    // positions reached (at most maxPositions when not exact)
  bool exact = true;            // false: counting stopped at the bound, dead ends sampled
  std::size_t sampled = 0;      // sampled positions decided (when not exact)
  double deadEndShare = 0;      // of the positions (or the sample), those that cannot be won
  double randomWinShare = 0;    // share of random games won within three times the fewest shots
  int grade = 0;                // 1..10; 0 when not solved
};

Difficulty Grade(const Board& start, const GradeOptions& options = {});

// The grade rule: points for the fewest shots (up to 4), for how rarely random play wins
// (up to 4), for dead ends (up to 2), less half a point for each shortest first shot beyond
// the first (at most 1); 1 plus the points, rounded, within 1..10.
int GradeOf(std::size_t fewestShots, int shortestFirstShots, double deadEndShare, double randomWinShare);

// A share in per cent for reports: "12.5 %", below 1 % with two significant digits ("0.031 %").
std::string PercentText(double share);

}  // namespace orb::solve
