// The shots of one state, gathered before any is looked up in the store, so that the lookups'
// waits for memory overlap: a breadth-first search spends most of its time waiting for table
// slots and records that are nowhere near each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/moves.h"
#include "solver/states.h"

namespace orb::solve {

class ShotBatch {
 public:
  explicit ShotBatch(std::size_t keySize) : keySize_(keySize) {}

  // Takes the shots of `key` and asks the memory for what their lookups in `store` will read.
  void Gather(Moves& moves, const std::uint8_t* key, const StateStore& store) {
    shots_.clear();
    keys_.clear();
    moves.ForEachShot(key, [&](std::size_t slot, int direction, const std::uint8_t* child, std::size_t ballsLeft) {
      const bool wins = ballsLeft == 0;
      shots_.push_back({slot, direction, wins ? 0 : store.Hash(child), wins});
      if (!wins) keys_.insert(keys_.end(), child, child + keySize_);
    });
    for (const Shot& shot : shots_) {
      if (!shot.wins) store.PrefetchSlot(shot.hash);
    }
    for (const Shot& shot : shots_) {
      if (!shot.wins) store.PrefetchRecord(shot.hash);
    }
  }

  // Calls visit(slot, direction, child, hash) for each shot in the game's order; `child` is
  // nullptr for a shot that wins.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    const std::uint8_t* child = keys_.data();
    for (const Shot& shot : shots_) {
      if (shot.wins) {
        visit(shot.slot, shot.direction, nullptr, shot.hash);
      } else {
        visit(shot.slot, shot.direction, child, shot.hash);
        child += keySize_;
      }
    }
  }

 private:
  struct Shot {
    std::size_t slot;
    int direction;
    std::uint64_t hash;
    bool wins;
  };
  std::size_t keySize_;
  std::vector<Shot> shots_;
  std::vector<std::uint8_t> keys_;
};

}  // namespace orb::solve
