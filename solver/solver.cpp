#include "solver/solver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/rules/rules.h"

namespace orb::solve {
namespace {

// Cell indices stay below 0xffff (see Solve), so this one names no cell.
constexpr std::size_t kNoBlocker = 0xffff;

// Packs a search state into a short string: the balls, sorted by colour and cell, then one bit
// per object ball telling whether it has been filled, then the open object ball that stopped
// the last shot, if any. Land and other pieces never change, and a ball keeps its colour, so
// this identifies the board. Selecting a ball takes the mark off the cell that stopped the last
// shot, so that cell's object ball cannot take a ball on the very next shot; no other part of
// the last shot changes what the next shot can do.
class StatePacker {
 public:
  explicit StatePacker(const Board& start) {
    for (std::size_t i = 0; i < start.cells.size(); ++i) {
      const tcell& cell = start.cells[i];
      if (cell.KindIs(kind::kObjectBall)) {
        objectCells_.push_back(i);
        objectImages_.push_back(cell.image);
      } else if (!cell.IsBlocking() || cell.KindIs(kind::kBall)) {
        floorCells_.push_back(i);
        if (cell.KindIs(kind::kBall) &&
            std::find(colours_.begin(), colours_.end(), cell.image) == colours_.end()) {
          colours_.push_back(cell.image);
        }
      }
    }
  }

  // `blocker`: cell index of the open object ball that stopped the last shot, else kNoBlocker.
  void Pack(const Board& board, std::size_t blocker, std::string& key) const {
    std::vector<std::uint32_t> balls;
    for (std::size_t i : floorCells_) {
      const tcell& cell = board.cells[i];
      if (cell.KindIs(kind::kBall)) balls.push_back(ColourId(cell.image) << 16 | std::uint32_t(i));
    }
    std::sort(balls.begin(), balls.end());
    key.clear();
    for (std::uint32_t ball : balls) {
      for (int shift = 0; shift < 32; shift += 8) key.push_back(char(ball >> shift & 0xff));
    }
    std::uint8_t bits = 0;
    for (std::size_t k = 0; k < objectCells_.size(); ++k) {
      if (board.cells[objectCells_[k]].image != objectImages_[k]) bits |= std::uint8_t(1u << (k % 8));
      if (k % 8 == 7 || k + 1 == objectCells_.size()) {
        key.push_back(char(bits));
        bits = 0;
      }
    }
    key.push_back(char(blocker & 0xff));
    key.push_back(char(blocker >> 8 & 0xff));
  }

  std::size_t BallCount(std::string_view key) const {
    return (key.size() - ObjectBytes() - 2) / 4;
  }
  // Cell index and colour of ball n of a packed state.
  std::size_t BallCell(std::string_view key, std::size_t n) const { return Ball(key, n) & 0xffff; }

  // Writes a packed state into `work`, a board equal to the start with its balls taken off.
  void Apply(std::string_view key, Board& work) const {
    for (std::size_t n = 0; n < BallCount(key); ++n) {
      tcell& cell = work.cells[BallCell(key, n)];
      cell.SetKind(kind::kBall);
      cell.image = colours_[Ball(key, n) >> 16];
    }
    for (std::size_t k = 0; k < objectCells_.size(); ++k) {
      const bool filled = std::uint8_t(key[BallCount(key) * 4 + k / 8]) >> (k % 8) & 1;
      work.cells[objectCells_[k]].image = filled ? rules::kCapturedObjectImage : objectImages_[k];
    }
  }

  // Takes the balls of a packed state off `work` again.
  void Remove(std::string_view key, Board& work) const {
    for (std::size_t n = 0; n < BallCount(key); ++n) ClearCell(work.cells[BallCell(key, n)]);
  }

  // The cell one step beyond the stop of the shot from `from` to `stop` along a row or column,
  // when it holds an object ball not yet filled; else kNoBlocker. A shot that does not move
  // fills the object ball beside it.
  std::size_t Blocker(const Board& board, std::size_t from, std::size_t stop) const {
    if (stop == from) return kNoBlocker;
    const auto height = std::size_t(board.boardHeight);
    const int rowStep = Sign(int(stop / height) - int(from / height));
    const int colStep = Sign(int(stop % height) - int(from % height));
    const int row = int(stop / height) + rowStep;
    const int col = int(stop % height) + colStep;
    if (!board.Contains(row, col)) return kNoBlocker;
    const std::size_t cell = std::size_t(row) * height + std::size_t(col);
    const auto object = std::find(objectCells_.begin(), objectCells_.end(), cell);
    if (object == objectCells_.end()) return kNoBlocker;
    const bool open = board.cells[cell].image == objectImages_[std::size_t(object - objectCells_.begin())];
    return open ? cell : kNoBlocker;
  }

  static void ClearCell(tcell& cell) {
    cell.SetKind(kind::kVacated);
    cell.image = -1;
  }

  const std::vector<std::size_t>& FloorCells() const { return floorCells_; }

 private:
  static int Sign(int value) { return (value > 0) - (value < 0); }
  std::size_t ObjectBytes() const { return (objectCells_.size() + 7) / 8; }
  std::uint32_t Ball(std::string_view key, std::size_t n) const {
    std::uint32_t ball = 0;
    for (int b = 0; b < 4; ++b) ball |= std::uint32_t(std::uint8_t(key[n * 4 + b])) << (8 * b);
    return ball;
  }
  std::uint32_t ColourId(std::int32_t image) const {
    return std::uint32_t(std::find(colours_.begin(), colours_.end(), image) - colours_.begin());
  }

  std::vector<std::size_t> floorCells_;   // cells a ball can stand on
  std::vector<std::size_t> objectCells_;  // object balls
  std::vector<std::int32_t> objectImages_;
  std::vector<std::int32_t> colours_;     // ball images present at the start
};

struct Node {
  const std::string* key;
  std::size_t parent;
  Shot shot;    // the shot that led here; none for the start
  int stopRow;  // where that shot stopped
  int stopCol;
};

// Memory a stored state takes besides its key: its node, its map entry and bucket.
constexpr std::size_t kBytesPerState = sizeof(Node) + 96;
constexpr std::size_t kProgressEvery = 4096;

std::vector<Shot> PathTo(const std::vector<Node>& nodes, std::size_t last, Shot final) {
  std::vector<Shot> shots{final};
  for (std::size_t n = last; n != 0; n = nodes[n].parent) shots.push_back(nodes[n].shot);
  std::reverse(shots.begin(), shots.end());
  return shots;
}

Solution Search(const Board& start, const SolveOptions& options) {
  const std::size_t maxStates = options.maxStates;
  const StatePacker packer(start);
  std::string startKey;
  packer.Pack(start, kNoBlocker, startKey);
  Solution result;
  result.states = 1;
  if (packer.BallCount(startKey) == 0) return result;

  // `work` holds the board of the state being expanded; every shot is played on `scratch`,
  // which starts from `work` again after each shot that was played. A refused shot leaves
  // only marks behind (the last shot set from the node belongs to its board), and the next
  // selection clears those.
  Board work = start;
  for (std::size_t i : packer.FloorCells()) StatePacker::ClearCell(work.cells[i]);
  rules::PlayState scratch;
  scratch.board = work;

  std::unordered_map<std::string, std::size_t> seen;
  std::size_t storedBytes = 0;
  std::string after;  // the packed state after a shot
  std::vector<Node> nodes;  // in breadth-first order; doubles as the queue
  nodes.push_back({&seen.emplace(startKey, 0).first->first, 0, {}, 0, 0});
  for (std::size_t head = 0; head < nodes.size(); ++head) {
    if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
      result.status = Status::Cancelled;
      result.states = nodes.size();
      return result;
    }
    if (head % kProgressEvery == 0 && options.progress) options.progress(nodes.size());
    const std::string& key = *nodes[head].key;
    packer.Apply(key, work);
    std::copy(work.cells.begin(), work.cells.end(), scratch.board.cells.begin());
    for (std::size_t n = 0; n < packer.BallCount(key); ++n) {
      const std::size_t cell = packer.BallCell(key, n);
      const int row = int(cell / std::size_t(start.boardHeight));
      const int col = int(cell % std::size_t(start.boardHeight));
      for (const rules::Mark direction : rules::kShotMarks) {
        const Node& from = nodes[head];
        scratch.shotDirection = head == 0 ? 0 : from.shot.direction;
        scratch.stopRow = from.stopRow;
        scratch.stopCol = from.stopCol;
        if (!rules::PlayShot(scratch, row, col, direction)) continue;
        const Shot shot{row, col, rules::Code(direction)};
        const std::size_t stop = std::size_t(scratch.stopRow) * std::size_t(start.boardHeight) +
                                 std::size_t(scratch.stopCol);
        packer.Pack(scratch.board, packer.Blocker(scratch.board, cell, stop), after);
        const int stopRow = scratch.stopRow;
        const int stopCol = scratch.stopCol;
        std::copy(work.cells.begin(), work.cells.end(), scratch.board.cells.begin());
        if (packer.BallCount(after) == 0) {
          result.status = Status::Solved;
          result.shots = PathTo(nodes, head, shot);
          result.states = nodes.size();
          return result;
        }
        const auto [entry, isNew] = seen.try_emplace(after, nodes.size());
        if (!isNew) continue;
        storedBytes += kBytesPerState + after.size();
        if ((maxStates != 0 && nodes.size() >= maxStates) ||
            (options.maxBytes != 0 && storedBytes > options.maxBytes)) {
          result.status = Status::Limit;
          result.states = nodes.size();
          return result;
        }
        nodes.push_back({&entry->first, head, shot, stopRow, stopCol});
      }
    }
    packer.Remove(key, work);
  }
  result.states = nodes.size();
  return result;
}

}  // namespace

Solution Solve(const Board& start, const SolveOptions& options) {
  // A packed ball holds its cell in 16 bits: ample for the largest board the programs make.
  if (start.cells.size() > 0xffff ||
      start.cells.size() != std::size_t(std::max(start.boardWidth, 0)) * std::size_t(std::max(start.boardHeight, 0))) {
    return Solution{Status::Unsolvable, {}, 1};
  }
  try {
    return Search(start, options);
  } catch (const std::bad_alloc&) {
    return Solution{Status::Limit, {}, 0};
  }
}

Solution Solve(const Board& start, std::size_t maxStates) {
  SolveOptions options;
  options.maxStates = maxStates;
  return Solve(start, options);
}

std::size_t DefaultMaxBytes(unsigned searches) {
  std::size_t available = std::size_t(sysconf(_SC_AVPHYS_PAGES)) * std::size_t(sysconf(_SC_PAGESIZE));
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  unsigned long long kilobytes = 0;
  while (std::getline(meminfo, line)) {
    if (std::sscanf(line.c_str(), "MemAvailable: %llu kB", &kilobytes) == 1) available = kilobytes * 1024;
  }
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      available = std::min(available, std::size_t(limit.rlim_cur));
  }
  return std::max<std::size_t>(available / 2 / std::max(searches, 1u), 1);
}

}  // namespace orb::solve
