// The shots of a level on compact states: what a shot changes, worked out from tables of the
// level's fixed pieces. The solver's inner loop; PlayShot stays the reference it is tested
// against.
//
// A state is a fixed-size byte key: the cell of every ball, grouped by colour (in the order the
// colours first appear on the start board) and sorted by cell within a colour, a removed ball
// written as "none" at the end of its colour; then one bit per target telling whether its
// picture changed to the filled one; then the target that stopped the last shot and may not
// take a ball on the next one, or "none". Cells take one byte on boards of fewer than 255
// cells, two bytes on larger ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "board/board.h"
#include "rules/rules.h"
#include "solver/solver.h"

namespace orb::solve {

class Moves {
 public:
  // `start` must hold boardWidth x boardHeight cells.
  explicit Moves(const Board& start);

  std::size_t KeySize() const { return keySize_; }
  const std::uint8_t* StartKey() const { return startKey_.data(); }
  std::size_t BallSlots() const { return slotColour_.size(); }
  std::size_t BallsIn(const std::uint8_t* key) const;

  // Calls visit(slot, direction, child, ballsLeft) for every shot the game offers in the state
  // `key`, in the game's order: ball slots in key order, directions 32..35. `child` is the
  // state after the shot, valid during the call. `key` must not point into the child buffer.
  template <typename Visit>
  void ForEachShot(const std::uint8_t* key, Visit&& visit);

  // The ball cell of `slot` in `key` as a board position; for reporting shots.
  Shot ShotOf(const std::uint8_t* key, std::size_t slot, int direction) const;
  // The board a state stands for: the start board with its balls and target pictures replaced.
  // Cells a ball left are written as the game writes them ("-1", picture -1).
  Board ToBoard(const std::uint8_t* key) const;

 private:
  static constexpr int kFirstMark = rules::Code(rules::Mark::UpRight);
  static constexpr std::int32_t kWall = -2;
  static constexpr std::int32_t kFloor = -1;
  static constexpr int kDirections = 4;

  std::uint32_t ReadCell(const std::uint8_t* at) const {
    return cellBytes_ == 1 ? at[0] : std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
  }
  void WriteCell(std::uint8_t* at, std::uint32_t cell) const {
    at[0] = std::uint8_t(cell);
    if (cellBytes_ == 2) at[1] = std::uint8_t(cell >> 8);
  }
  std::uint32_t CellAt(const std::uint8_t* key, std::size_t slot) const {
    return ReadCell(key + slot * cellBytes_);
  }
  bool Filled(const std::uint8_t* key, std::size_t target) const {
    return key[filledOffset_ + target / 8] >> (target % 8) & 1;
  }
  std::int32_t TargetImage(const std::uint8_t* key, std::size_t target) const {
    return Filled(key, target) ? rules::kCapturedObjectImage : targetImage_[target];
  }
  // Moves the ball of `slot` to `cell` (kNone: takes it off), keeping its colour sorted.
  void MoveBall(std::uint8_t* key, std::size_t slot, std::uint32_t cell) const;
  // The ball of `slot` drops into `target` on `cell`; `moved`: it travelled before.
  void Capture(std::uint8_t* child, std::size_t slot, std::uint32_t target, std::uint32_t cell,
               bool moved) const;
  // Records in `child` the target on `beyond` (class `beyondClass`) that stopped the shot, when
  // the next shot could otherwise drop a ball into it.
  void SetBlocker(std::uint8_t* child, std::int32_t beyondClass, std::uint32_t beyond, bool moved) const;

  std::uint32_t none_ = 0;     // the "none" cell: all ones in cellBytes_
  std::size_t cellBytes_ = 1;
  std::size_t filledOffset_ = 0;
  std::size_t blockerOffset_ = 0;
  std::size_t keySize_ = 0;
  int height_ = 0;
  bool colour16_ = false;  // a ball has the filled target's picture, so filled targets take it

  Board start_;
  std::vector<std::int32_t> cellClass_;       // kWall, kFloor or the target's index
  std::vector<std::uint32_t> neighbour_;      // [cell * 4 + direction]: the next cell, or none_
  std::vector<std::uint32_t> slideEnd_;       // [cell * 4 + direction]: the last floor cell from
                                              // a floor cell on, over the fixed pieces
  std::vector<std::int32_t> targetImage_;     // each target's picture at the start
  std::vector<std::uint32_t> targetCell_;
  std::vector<std::uint16_t> slotColour_;     // colour of each ball slot
  std::vector<std::uint32_t> groupBegin_;     // first slot of each colour, and one past the last
  std::vector<std::int32_t> colourImage_;
  std::vector<std::uint8_t> startKey_;
  std::vector<std::uint8_t> occupied_;        // scratch: cells holding a ball in the state
  std::vector<std::uint8_t> child_;           // scratch: the state after a shot
};

template <typename Visit>
void Moves::ForEachShot(const std::uint8_t* key, Visit&& visit) {
  const std::size_t slots = BallSlots();
  std::size_t balls = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::uint32_t cell = CellAt(key, slot);
    if (cell != none_) occupied_[cell] = 1, ++balls;
  }
  const std::uint32_t blocker = ReadCell(key + blockerOffset_);
  std::uint8_t* child = child_.data();
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::uint32_t from = CellAt(key, slot);
    if (from == none_) continue;
    const std::int32_t image = colourImage_[slotColour_[slot]];
    for (int direction = 0; direction < kDirections; ++direction) {
      const std::uint32_t mark = neighbour_[from * kDirections + direction];
      if (mark == none_) continue;
      const std::int32_t markClass = cellClass_[mark];
      if (markClass == kWall || (markClass == kFloor && occupied_[mark])) continue;
      if (markClass >= 0) {
        // A target beside the ball takes it at once, unless the last shot stopped before it.
        if (TargetImage(key, std::size_t(markClass)) != image || mark == blocker) continue;
        std::memcpy(child, key, keySize_);
        Capture(child, slot, std::uint32_t(markClass), mark, false);
        visit(slot, direction + kFirstMark, child, balls - 1);
        continue;
      }
      const int step = direction == 0 ? -1 : direction == 1 ? 1 : direction == 2 ? height_ : -height_;
      const std::uint32_t end = slideEnd_[mark * kDirections + direction];
      std::uint32_t stop = mark;
      while (stop != end && !occupied_[stop + std::uint32_t(step)]) stop += std::uint32_t(step);
      const std::uint32_t beyond = stop == end ? neighbour_[end * kDirections + direction] : stop + std::uint32_t(step);
      const std::int32_t beyondClass = stop == end && beyond != none_ ? cellClass_[beyond] : kFloor;
      std::memcpy(child, key, keySize_);
      if (beyondClass >= 0 && TargetImage(key, std::size_t(beyondClass)) == image) {
        Capture(child, slot, std::uint32_t(beyondClass), beyond, true);
        visit(slot, direction + kFirstMark, child, balls - 1);
        continue;
      }
      MoveBall(child, slot, stop);
      SetBlocker(child, beyondClass, beyond, true);
      visit(slot, direction + kFirstMark, child, balls);
    }
  }
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::uint32_t cell = CellAt(key, slot);
    if (cell != none_) occupied_[cell] = 0;
  }
}

}  // namespace orb::solve
