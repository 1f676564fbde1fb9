#include "solver/grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <random>
#include <vector>

#include "solver/moves.h"
#include "solver/shotbatch.h"
#include "solver/states.h"

namespace orb::solve {
namespace {

constexpr std::uint32_t kWon = 0xffffffff;  // the target of a shot that wins
constexpr std::uint32_t kNever = 0xffffffff;  // the distance to a win from a dead end
constexpr std::size_t kProgressEvery = 1 << 14;

bool Cancelled(const GradeOptions& options) {
  return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

bool OverMemory(const StateStore& store, const GradeOptions& options) {
  return options.maxBytes != 0 && store.MemoryBytesAfterInsert() > options.maxBytes;
}

// Every position reachable from the start and the shots offered in each: the shots of position
// p lead to targets[begin[p] .. begin[p + 1]), kWon for a shot that wins. Positions are numbered
// breadth first: depth[p], the fewest shots from the start, never falls.
struct Graph {
  std::vector<std::uint32_t> begin;
  std::vector<std::uint32_t> targets;
  std::vector<std::uint32_t> depth;
  std::size_t Positions() const { return begin.size() - 1; }
};

enum class Explored { All, Bound, Cancelled };

Explored Explore(Moves& moves, const GradeOptions& options, Graph& graph) {
  StateStore store(moves.KeySize());
  store.Add(store.Find(moves.StartKey()), moves.StartKey(), StateStore::kNoParent, 0);
  graph.depth.push_back(0);
  ShotBatch shots(moves.KeySize());
  bool over = false;
  for (std::uint32_t head = 0; head < store.size(); ++head) {
    if (Cancelled(options)) return Explored::Cancelled;
    if (head % kProgressEvery == 0 && options.progress) options.progress(store.size());
    graph.begin.push_back(std::uint32_t(graph.targets.size()));
    shots.Gather(moves, store.Key(head), store);
    shots.ForEach([&](std::size_t, int, const std::uint8_t* child, std::uint64_t hash) {
      if (over) return;
      if (child == nullptr) {
        graph.targets.push_back(kWon);
        return;
      }
      const StateStore::Place place = store.Find(child, hash);
      if (place.found) {
        graph.targets.push_back(store.IdAt(place));
        return;
      }
      if (store.size() >= options.maxPositions || OverMemory(store, options)) {
        over = true;
        return;
      }
      graph.targets.push_back(std::uint32_t(store.size()));
      graph.depth.push_back(graph.depth[head] + 1);
      store.Add(place, child, head, 0);
    });
    if (over) return Explored::Bound;
  }
  graph.begin.push_back(std::uint32_t(graph.targets.size()));
  return Explored::All;
}

// The fewest shots from each position to a win, kNever from a dead end: breadth first
// backwards from the positions one shot from a win.
std::vector<std::uint32_t> DistancesToWin(const Graph& graph) {
  const std::size_t positions = graph.Positions();
  std::vector<std::uint32_t> intoBegin(positions + 1, 0);
  for (const std::uint32_t target : graph.targets) {
    if (target != kWon) ++intoBegin[target + 1];
  }
  for (std::size_t p = 0; p < positions; ++p) intoBegin[p + 1] += intoBegin[p];
  std::vector<std::uint32_t> from(intoBegin.back());
  std::vector<std::uint32_t> fill(intoBegin.begin(), intoBegin.end() - 1);
  std::vector<std::uint32_t> distance(positions, kNever);
  std::vector<std::uint32_t> queue;
  for (std::uint32_t p = 0; p < positions; ++p) {
    for (std::uint32_t e = graph.begin[p]; e < graph.begin[p + 1]; ++e) {
      const std::uint32_t target = graph.targets[e];
      if (target != kWon) {
        from[fill[target]++] = p;
      } else if (distance[p] == kNever) {
        distance[p] = 1;
        queue.push_back(p);
      }
    }
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t p = queue[head];
    for (std::uint32_t e = intoBegin[p]; e < intoBegin[p + 1]; ++e) {
      if (distance[from[e]] != kNever) continue;
      distance[from[e]] = distance[p] + 1;
      queue.push_back(from[e]);
    }
  }
  return distance;
}

// The chance that uniformly random shots from the start win within `shots` shots: chance[p]
// after round k is the chance from p within k shots, needed only where the start reaches p
// within shots - k shots (a prefix of the positions, whose shots lead within the prefix of the
// round before).
double RandomWinChance(const Graph& graph, std::size_t shots) {
  const std::size_t positions = graph.Positions();
  std::vector<double> chance(positions, 0.0);
  std::vector<double> next(positions);
  for (std::size_t k = 1; k <= shots; ++k) {
    const auto needed = std::size_t(std::upper_bound(graph.depth.begin(), graph.depth.end(), std::uint32_t(shots - k)) -
                                    graph.depth.begin());
    for (std::size_t p = 0; p < needed; ++p) {
      const std::uint32_t first = graph.begin[p];
      const std::uint32_t last = graph.begin[p + 1];
      double sum = 0;
      for (std::uint32_t e = first; e < last; ++e) sum += graph.targets[e] == kWon ? 1.0 : chance[graph.targets[e]];
      next[p] = last > first ? sum / double(last - first) : 0.0;
    }
    chance.swap(next);
  }
  return chance[0];
}

void MeasureAll(const Graph& graph, Difficulty& d) {
  const std::size_t fewest = d.solution.shots.size();
  const std::vector<std::uint32_t> distance = DistancesToWin(graph);
  for (std::uint32_t e = graph.begin[0]; e < graph.begin[1]; ++e) {
    const std::uint32_t target = graph.targets[e];
    d.shortestFirstShots += target == kWon ? fewest == 1 : distance[target] == fewest - 1;
  }
  d.positions = graph.Positions();
  d.deadEndShare = double(std::count(distance.begin(), distance.end(), kNever)) / double(d.positions);
  d.randomWinShare = RandomWinChance(graph, kRandomShotsPerFewest * fewest);
}

using Key = std::vector<std::uint8_t>;

// The positions after each shot offered in `key`; an empty key for a shot that wins.
std::vector<Key> ShotsFrom(Moves& moves, const Key& key) {
  std::vector<Key> after;
  moves.ForEachShot(key.data(), [&](std::size_t, int, const std::uint8_t* child, std::size_t ballsLeft) {
    after.push_back(ballsLeft == 0 ? Key{} : Key(child, child + moves.KeySize()));
  });
  return after;
}

// Plays up to `shots` uniformly random shots from the start; the position it ends on, empty
// when a shot won.
Key RandomPlay(Moves& moves, std::mt19937_64& random, std::size_t shots) {
  Key key(moves.StartKey(), moves.StartKey() + moves.KeySize());
  for (std::size_t k = 0; k < shots; ++k) {
    std::vector<Key> after = ShotsFrom(moves, key);
    if (after.empty()) break;
    key = std::move(after[std::uniform_int_distribution<std::size_t>(0, after.size() - 1)(random)]);
    if (key.empty()) break;
  }
  return key;
}

// Whether the level can be won from `key` within `maxShots` shots (0: any number); nothing
// when the search stopped undecided.
std::optional<bool> CanWin(Moves& moves, const Key& key, std::size_t maxShots, const GradeOptions& options) {
  StateStore store(moves.KeySize());
  std::vector<std::uint32_t> depth{0};
  store.Add(store.Find(key.data()), key.data(), StateStore::kNoParent, 0);
  enum { Searching, Won, Undecided } outcome = Searching;
  for (std::uint32_t head = 0; head < store.size() && outcome == Searching; ++head) {
    if (Cancelled(options)) return std::nullopt;
    if (maxShots != 0 && depth[head] >= maxShots) break;
    moves.ForEachShot(store.Key(head), [&](std::size_t, int, const std::uint8_t* child, std::size_t ballsLeft) {
      if (outcome != Searching) return;
      if (ballsLeft == 0) {
        outcome = Won;
        return;
      }
      const StateStore::Place place = store.Find(child);
      if (place.found) return;
      if (store.size() >= options.sampleMaxStates || OverMemory(store, options)) {
        outcome = Undecided;
        return;
      }
      store.Add(place, child, head, 0);
      depth.push_back(depth[head] + 1);
    });
  }
  if (outcome == Undecided) return std::nullopt;
  return outcome == Won;
}

// The measures of a level with more positions than the bound: first shots and dead ends by
// searches from single positions, random play simulated.
void MeasureSampled(Moves& moves, const GradeOptions& options, Difficulty& d) {
  const std::size_t fewest = d.solution.shots.size();
  const Key start(moves.StartKey(), moves.StartKey() + moves.KeySize());
  for (const Key& after : ShotsFrom(moves, start)) {
    d.shortestFirstShots += after.empty() ? fewest == 1 : CanWin(moves, after, fewest - 1, options).value_or(false);
  }
  std::mt19937_64 random(options.seed);
  const std::size_t randomShots = kRandomShotsPerFewest * fewest;
  std::size_t wins = 0;
  for (std::size_t game = 0; game < options.randomGames && !Cancelled(options); ++game) {
    wins += RandomPlay(moves, random, randomShots).empty();
  }
  d.randomWinShare = double(wins) / double(std::max<std::size_t>(options.randomGames, 1));
  std::size_t dead = 0;
  for (std::size_t tries = 0; d.sampled < options.samples && tries < options.samples * 10; ++tries) {
    if (Cancelled(options)) return;
    const Key position = RandomPlay(moves, random, std::uniform_int_distribution<std::size_t>(0, randomShots)(random));
    if (position.empty()) continue;
    const std::optional<bool> winnable = CanWin(moves, position, 0, options);
    if (!winnable) continue;
    ++d.sampled;
    dead += !*winnable;
  }
  d.deadEndShare = d.sampled ? double(dead) / double(d.sampled) : 0.0;
}

}  // namespace

Difficulty Grade(const Board& start, const GradeOptions& options) {
  Difficulty d;
  SolveOptions solveOptions;
  solveOptions.maxStates = options.maxStates;
  solveOptions.maxBytes = options.maxBytes;
  solveOptions.cancel = options.cancel;
  solveOptions.progress = options.progress;
  d.solution = Solve(start, solveOptions);
  if (d.solution.status != Status::Solved) return d;
  try {
    Moves moves(start);
    Graph graph;
    const Explored explored = Explore(moves, options, graph);
    if (explored == Explored::All) {
      MeasureAll(graph, d);
    } else {
      graph = {};
      d.exact = false;
      d.positions = options.maxPositions;
      if (explored == Explored::Cancelled) {
        d.solution.status = Status::Cancelled;
        return d;
      }
      MeasureSampled(moves, options, d);
    }
  } catch (const std::bad_alloc&) {
    d.solution.status = Status::Limit;
    return d;
  }
  if (Cancelled(options)) {
    d.solution.status = Status::Cancelled;
    return d;
  }
  d.grade = GradeOf(d.solution.shots.size(), d.shortestFirstShots, d.deadEndShare, d.randomWinShare);
  return d;
}

int GradeOf(std::size_t fewestShots, int shortestFirstShots, double deadEndShare, double randomWinShare) {
  const double shotPoints = 4.0 * double(std::min<std::size_t>(fewestShots, 20)) / 20.0;
  const double randomPoints = std::min(4.0, -std::log10(std::max(randomWinShare, 1e-4)));
  const double deadEndPoints = 2.0 * deadEndShare;
  const double choicePoints = std::min(1.0, 0.5 * double(std::max(shortestFirstShots - 1, 0)));
  const double points = shotPoints + randomPoints + deadEndPoints - choicePoints;
  return std::clamp(int(std::lround(1.0 + points)), 1, 10);
}

std::string PercentText(double share) {
  char text[32];
  const double percent = 100.0 * share;
  std::snprintf(text, sizeof text, percent >= 1.0 || percent == 0.0 ? "%.1f %%" : "%.2g %%", percent);
  return text;
}

}  // namespace orb::solve
