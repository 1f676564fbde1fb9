#include "solver/moves.h"

#include <algorithm>

namespace orb::solve {

Moves::Moves(const Board& start) : start_(start) {
  const std::size_t cells = start.cells.size();
  height_ = start.boardHeight;
  cellBytes_ = cells < 0xff ? 1 : 2;
  none_ = cellBytes_ == 1 ? 0xff : 0xffff;

  // Classify the fixed pieces; balls stand on floor. Colours are numbered as they first appear.
  std::vector<std::vector<std::uint32_t>> ballsOfColour;
  cellClass_.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const tcell& cell = start.cells[i];
    if (cell.KindIs(kind::kLand) || cell.KindIs(kind::kOther)) {
      cellClass_[i] = kWall;
    } else if (cell.KindIs(kind::kObjectBall)) {
      cellClass_[i] = std::int32_t(targetImage_.size());
      targetImage_.push_back(cell.image);
      targetCell_.push_back(std::uint32_t(i));
    } else {
      cellClass_[i] = kFloor;
      if (!cell.KindIs(kind::kBall)) continue;
      const auto colour = std::size_t(std::find(colourImage_.begin(), colourImage_.end(), cell.image) -
                                      colourImage_.begin());
      if (colour == colourImage_.size()) {
        colourImage_.push_back(cell.image);
        ballsOfColour.emplace_back();
      }
      ballsOfColour[colour].push_back(std::uint32_t(i));
      colour16_ = colour16_ || cell.image == rules::kCapturedObjectImage;
    }
  }

  for (std::size_t colour = 0; colour < ballsOfColour.size(); ++colour) {
    groupBegin_.push_back(std::uint32_t(slotColour_.size()));
    slotColour_.insert(slotColour_.end(), ballsOfColour[colour].size(), std::uint16_t(colour));
  }
  groupBegin_.push_back(std::uint32_t(slotColour_.size()));
  filledOffset_ = slotColour_.size() * cellBytes_;
  blockerOffset_ = filledOffset_ + (targetImage_.size() + 7) / 8;
  keySize_ = blockerOffset_ + cellBytes_;
  startKey_.assign(keySize_, 0);
  std::size_t slot = 0;
  for (const auto& balls : ballsOfColour) {
    for (std::uint32_t cell : balls) WriteCell(startKey_.data() + cellBytes_ * slot++, cell);
  }
  WriteCell(startKey_.data() + blockerOffset_, none_);

  // Neighbours in the order of the mark codes 32..35, and where a slide over the fixed pieces
  // from each floor cell ends.
  constexpr int kRowStep[kDirections] = {0, 0, 1, -1};
  constexpr int kColStep[kDirections] = {-1, 1, 0, 0};
  neighbour_.assign(cells * kDirections, none_);
  slideEnd_.assign(cells * kDirections, none_);
  for (int row = 0; row < start.boardWidth; ++row) {
    for (int col = 0; col < start.boardHeight; ++col) {
      const std::size_t cell = start.IndexOf(row, col);
      for (int direction = 0; direction < kDirections; ++direction) {
        const int nextRow = row + kRowStep[direction];
        const int nextCol = col + kColStep[direction];
        if (start.Contains(nextRow, nextCol))
          neighbour_[cell * kDirections + direction] = std::uint32_t(start.IndexOf(nextRow, nextCol));
        if (cellClass_[cell] != kFloor) continue;
        int endRow = row;
        int endCol = col;
        while (start.Contains(endRow + kRowStep[direction], endCol + kColStep[direction]) &&
               cellClass_[start.IndexOf(endRow + kRowStep[direction], endCol + kColStep[direction])] == kFloor) {
          endRow += kRowStep[direction];
          endCol += kColStep[direction];
        }
        slideEnd_[cell * kDirections + direction] = std::uint32_t(start.IndexOf(endRow, endCol));
      }
    }
  }
  occupied_.assign(cells, 0);
  child_.assign(keySize_, 0);
}

std::size_t Moves::BallsIn(const std::uint8_t* key) const {
  std::size_t balls = 0;
  for (std::size_t slot = 0; slot < BallSlots(); ++slot) balls += CellAt(key, slot) != none_;
  return balls;
}

void Moves::MoveBall(std::uint8_t* key, std::size_t slot, std::uint32_t cell) const {
  const std::size_t colour = slotColour_[slot];
  const std::size_t first = groupBegin_[colour];
  const std::size_t last = groupBegin_[colour + 1] - 1;
  while (slot > first && CellAt(key, slot - 1) > cell) {
    WriteCell(key + cellBytes_ * slot, CellAt(key, slot - 1));
    --slot;
  }
  while (slot < last && CellAt(key, slot + 1) < cell) {
    WriteCell(key + cellBytes_ * slot, CellAt(key, slot + 1));
    ++slot;
  }
  WriteCell(key + cellBytes_ * slot, cell);
}

void Moves::Capture(std::uint8_t* child, std::size_t slot, std::uint32_t target, std::uint32_t cell,
                    bool moved) const {
  MoveBall(child, slot, none_);
  // The bit tells whether the picture differs from the start's: a target drawn filled from the
  // start keeps its picture.
  if (targetImage_[target] != rules::kCapturedObjectImage) child[filledOffset_ + target / 8] |= std::uint8_t(1u << (target % 8));
  SetBlocker(child, std::int32_t(target), cell, moved);
}

void Moves::SetBlocker(std::uint8_t* child, std::int32_t beyondClass, std::uint32_t beyond, bool moved) const {
  // The game takes the mark off the target beyond the last shot's stop when the next ball is
  // selected. That matters only for a target a ball could be shot into: one showing a ball's
  // colour. Without balls of the filled picture that is a target still showing its own picture
  // (after a shot that travelled: a ball that did not drop into the target beside it could
  // not); with them, any target.
  const bool keep = beyondClass >= 0 &&
                    (colour16_ || (moved && !Filled(child, std::size_t(beyondClass))));
  WriteCell(child + blockerOffset_, keep ? beyond : none_);
}

Shot Moves::ShotOf(const std::uint8_t* key, std::size_t slot, int direction) const {
  const std::uint32_t cell = CellAt(key, slot);
  return {int(cell / std::uint32_t(height_)), int(cell % std::uint32_t(height_)), direction};
}

Board Moves::ToBoard(const std::uint8_t* key) const {
  Board board = start_;
  for (tcell& cell : board.cells) {
    if (!cell.KindIs(kind::kBall)) continue;
    cell.SetKind(kind::kVacated);
    cell.image = -1;
  }
  for (std::size_t slot = 0; slot < BallSlots(); ++slot) {
    const std::uint32_t cell = CellAt(key, slot);
    if (cell == none_) continue;
    board.cells[cell].SetKind(kind::kBall);
    board.cells[cell].image = colourImage_[slotColour_[slot]];
  }
  for (std::size_t target = 0; target < targetCell_.size(); ++target)
    board.cells[targetCell_[target]].image = TargetImage(key, target);
  return board;
}

}  // namespace orb::solve
