// The states a search has reached, in the order it reached them: fixed-size records (a state's
// key, the state it was reached from and the shot) in chunks that never move, found by key
// through a flat open-addressing table of record numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace orb::solve {

class StateStore {
 public:
  static constexpr std::uint32_t kNoParent = 0xffffffff;

  explicit StateStore(std::size_t keySize);

  std::size_t size() const { return size_; }
  // Bytes held by the records and the table.
  std::size_t MemoryBytes() const;
  // Bytes the store would hold after one more record.
  std::size_t MemoryBytesAfterInsert() const;

  static constexpr std::size_t kMaxSize = 0xfffffffe;

  // Where `key` is, or would go, in the table.
  struct Place {
    std::size_t slot;
    bool found;
  };
  Place Find(const std::uint8_t* key) const { return Find(key, Hash(key)); }
  Place Find(const std::uint8_t* key, std::uint64_t hash) const;

  // A search that looks up many keys in a row overlaps their waits for memory: first
  // PrefetchSlot for each key's hash, then PrefetchRecord for each, then Find each in turn.
  std::uint64_t Hash(const std::uint8_t* key) const;
  void PrefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&table_[hash & (table_.size() - 1)]); }
  void PrefetchRecord(std::uint64_t hash) const {
    const std::uint32_t id = table_[hash & (table_.size() - 1)];
    if (id != kEmpty) __builtin_prefetch(Record(id));
  }
  // Adds `key`, not yet stored, at the place Find gave, with the state it was reached from and
  // the shot that did it; it gets the number size() had.
  void Add(Place place, const std::uint8_t* key, std::uint32_t parent, std::uint16_t shot);
  // The number of the record Find found.
  std::uint32_t IdAt(Place found) const { return table_[found.slot]; }

  const std::uint8_t* Key(std::uint32_t id) const { return Record(id); }
  std::uint32_t Parent(std::uint32_t id) const;
  std::uint16_t ShotCode(std::uint32_t id) const;

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffff;

  std::uint8_t* Record(std::uint32_t id) const {
    return chunks_[id >> chunkShift_].get() + std::size_t(id & chunkMask_) * recordSize_;
  }
  // Keys are short: compared here a word at a time, without a call.
  bool SameKey(const std::uint8_t* a, const std::uint8_t* b) const {
    std::size_t at = 0;
    for (; at + 8 <= keySize_; at += 8) {
      std::uint64_t wordA;
      std::uint64_t wordB;
      std::memcpy(&wordA, a + at, 8);
      std::memcpy(&wordB, b + at, 8);
      if (wordA != wordB) return false;
    }
    for (; at < keySize_; ++at) {
      if (a[at] != b[at]) return false;
    }
    return true;
  }
  void Grow();

  std::size_t keySize_;
  std::size_t recordSize_;  // key, parent (4 bytes), shot (2 bytes)
  unsigned chunkShift_;     // records per chunk: 1 << chunkShift_
  std::uint32_t chunkMask_;
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::size_t size_ = 0;
  std::vector<std::uint32_t> table_;  // record numbers; a power of two long, at most half full
};

}  // namespace orb::solve
