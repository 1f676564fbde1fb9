/*
 * Keeps reached states in append-only chunks and finds them by key. Add writes a record and puts
 * its number in the table slot that Find returned. Find and Grow must probe alike, one slot at a
 * time from the hash's low bits, or stored keys would be missed. Records are never removed, so an
 * empty slot proves a key absent.
 */
#include "solver/states.h"

#include <algorithm>

namespace orb::solve {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;
constexpr std::size_t kFirstTableSize = 1 << 10;

}  // namespace

// Fits the largest power of two of records into kChunkBytes, but at least one: a 20-byte key makes
// 26-byte records, of which 2048 take 53248 bytes and 4096 would not fit, so chunkShift_ is 11.
StateStore::StateStore(std::size_t keySize)
    : keySize_(keySize), recordSize_(keySize + 6), chunkShift_(0), table_(kFirstTableSize, kEmpty) {
  while ((std::size_t(2) << chunkShift_) * recordSize_ <= kChunkBytes) ++chunkShift_;
  chunkMask_ = (std::uint32_t(1) << chunkShift_) - 1;
}

std::size_t StateStore::MemoryBytes() const {
  return chunks_.size() * (recordSize_ << chunkShift_) + table_.size() * sizeof(std::uint32_t);
}

std::size_t StateStore::MemoryBytesAfterInsert() const {
  std::size_t bytes = MemoryBytes();
  if ((size_ & chunkMask_) == 0) bytes += recordSize_ << chunkShift_;
  // Grow holds both tables at once, so the new one counts in full: a 513th record on 1024 slots
  // adds 8192 bytes to the old table's 4096.
  if ((size_ + 1) * 2 > table_.size()) bytes += table_.size() * 2 * sizeof(std::uint32_t);
  return bytes;
}

std::uint64_t StateStore::Hash(const std::uint8_t* key) const {
  std::uint64_t hash = keySize_;
  std::size_t at = 0;
  for (; at + 8 <= keySize_; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, key + at, 8);
    hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
    hash ^= hash >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, key + at, keySize_ - at);
  hash = (hash ^ tail) * 0x9e3779b97f4a7c15ull;
  // Multiplication carries only upwards, so the high half is folded into the low bits that pick
  // the slot.
  return hash ^ hash >> 32;
}

StateStore::Place StateStore::Find(const std::uint8_t* key, std::uint64_t hash) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = hash & mask;
  for (; table_[slot] != kEmpty; slot = (slot + 1) & mask) {
    if (SameKey(Record(table_[slot]), key)) return {slot, true};
  }
  return {slot, false};
}

// `place` must come from a Find made after the last Add, which may have taken the slot or replaced
// the table.
void StateStore::Add(Place place, const std::uint8_t* key, std::uint32_t parent, std::uint16_t shot) {
  const auto id = std::uint32_t(size_);
  if ((size_ & chunkMask_) == 0) chunks_.push_back(std::make_unique<std::uint8_t[]>(recordSize_ << chunkShift_));
  std::uint8_t* record = Record(id);
  std::memcpy(record, key, keySize_);
  std::memcpy(record + keySize_, &parent, sizeof parent);
  std::memcpy(record + keySize_ + sizeof parent, &shot, sizeof shot);
  table_[place.slot] = id;
  if (++size_ * 2 > table_.size()) Grow();
}

std::uint32_t StateStore::Parent(std::uint32_t id) const {
  std::uint32_t parent;
  std::memcpy(&parent, Record(id) + keySize_, sizeof parent);
  return parent;
}

std::uint16_t StateStore::ShotCode(std::uint32_t id) const {
  std::uint16_t shot;
  std::memcpy(&shot, Record(id) + keySize_ + sizeof(std::uint32_t), sizeof shot);
  return shot;
}

void StateStore::Grow() {
  std::vector<std::uint32_t> larger(table_.size() * 2, kEmpty);
  const std::size_t mask = larger.size() - 1;
  // Records go in blocks whose slots are asked for first, so that the waits for them overlap.
  constexpr std::uint32_t kBlock = 16;
  std::uint64_t hashes[kBlock];
  for (std::uint32_t first = 0; first < size_; first += kBlock) {
    const std::uint32_t count = std::min<std::uint32_t>(kBlock, std::uint32_t(size_) - first);
    for (std::uint32_t i = 0; i < count; ++i) {
      hashes[i] = Hash(Record(first + i));
      __builtin_prefetch(&larger[hashes[i] & mask]);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      // Stored keys are distinct, so the first empty slot serves without comparing keys.
      std::size_t slot = hashes[i] & mask;
      while (larger[slot] != kEmpty) slot = (slot + 1) & mask;
      larger[slot] = first + i;
    }
  }
  table_ = std::move(larger);
}

}  // namespace orb::solve
