/*
 * Finds the fewest shots that win a board by breadth-first search. Search expands stored states in
 * order: ShotBatch gathers a state's shots, and results not yet in the StateStore are added with
 * their parent and a packed shot. PathTo follows those links back once a shot removes the last
 * ball. If the records run out first, the result keeps its default status, Unsolvable.
 */
#include "solver/solver.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "solver/headroom.h"
#include "solver/moves.h"
#include "solver/shotbatch.h"
#include "solver/states.h"

namespace orb::solve {
namespace {

constexpr std::size_t kProgressEvery = 1 << 14;  // states expanded between progress calls

// The slot sits above two direction bits: slot 5 with direction 34 gives 5 * 4 + 2 = 22, which
// PathTo splits into 22 >> 2 = 5 and 32 + (22 & 3) = 34.
std::uint16_t ShotCode(std::size_t slot, int direction) {
  return std::uint16_t(slot << 2 | std::size_t(direction - rules::Code(rules::Mark::UpRight)));
}

// The shots from the start to `last`, then `final`.
std::vector<Shot> PathTo(const StateStore& store, const Moves& moves, std::uint32_t last, Shot final) {
  std::vector<Shot> shots{final};
  // Record 0 is the start, so the walk ends there. Each shot's slot refers to the parent's key,
  // not to the key the shot led to.
  for (std::uint32_t id = last; id != 0; id = store.Parent(id)) {
    const std::uint16_t code = store.ShotCode(id);
    shots.push_back(moves.ShotOf(store.Key(store.Parent(id)), code >> 2, rules::Code(rules::Mark::UpRight) + (code & 3)));
  }
  std::reverse(shots.begin(), shots.end());
  return shots;
}

bool Cancelled(const SolveOptions& options) {
  return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

// Breadth first: the store's records in order are the queue, so the first state found with no
// ball left ends the fewest shots.
Solution Search(const Board& start, const SolveOptions& options) {
  Moves moves(start);
  Solution result;
  result.states = 1;
  if (moves.BallsIn(moves.StartKey()) == 0) return result;
  StateStore store(moves.KeySize());
  ShotBatch shots(moves.KeySize());
  try {
    store.Add(store.Find(moves.StartKey()), moves.StartKey(), StateStore::kNoParent, 0);
    for (std::uint32_t head = 0; head < store.size(); ++head) {
      if (Cancelled(options)) return {Status::Cancelled, {}, store.size()};
      if (head % kProgressEvery == 0 && options.progress) options.progress(store.size());
      const std::uint8_t* key = store.Key(head);
      bool done = false;
      shots.Gather(moves, key, store);
      shots.ForEach([&](std::size_t slot, int direction, const std::uint8_t* child, std::uint64_t hash) {
        // ForEach has no early exit, so shots after a result are skipped here.
        if (done) return;
        if (child == nullptr) {
          result = {Status::Solved, PathTo(store, moves, head, moves.ShotOf(key, slot, direction)), store.size()};
          done = true;
          return;
        }
        // Looked up only now, because an earlier Add from this batch may have stored the same key
        // or grown the table.
        const StateStore::Place place = store.Find(child, hash);
        if (place.found) return;
        const std::size_t reached = store.size();
        // Only new states get here: with maxStates = 1000, the 1000th is stored and the next new
        // one ends the search.
        if ((options.maxStates != 0 && reached >= options.maxStates) || reached >= StateStore::kMaxSize ||
            (options.maxBytes != 0 && store.MemoryBytesAfterInsert() > options.maxBytes)) {
          result = {Status::Limit, {}, reached};
          done = true;
          return;
        }
        store.Add(place, child, head, ShotCode(slot, direction));
      });
      if (done) return result;
    }
  } catch (const std::bad_alloc&) {
    return {Status::Limit, {}, store.size()};
  }
  result.states = store.size();
  return result;
}

}  // namespace

Solution Solve(const Board& start, const SolveOptions& options) {
  // A state holds a cell in at most 16 bits: ample for the largest board the programs make.
  const std::size_t cells = std::size_t(std::max(start.boardWidth, 0)) * std::size_t(std::max(start.boardHeight, 0));
  // 0xffff means "none" in a two-byte cell, so no real cell may have that number.
  if (start.cells.size() != cells || cells >= 0xffff) return Solution{Status::Unsolvable, {}, 1};
  try {
    return Search(start, options);
  } catch (const std::bad_alloc&) {
    // Reached when memory runs out before Search enters its own try, as while building Moves.
    return Solution{Status::Limit, {}, 1};
  }
}

Solution Solve(const Board& start, std::size_t maxStates) {
  SolveOptions options;
  options.maxStates = maxStates;
  return Solve(start, options);
}

std::size_t DefaultMaxBytes(unsigned searches) {
  // At least 1, since a maxBytes of 0 would mean no bound.
  return std::max<std::size_t>(MemoryHeadroom() / 2 / std::max(searches, 1u), 1);
}

}  // namespace orb::solve
