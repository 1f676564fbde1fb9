// The pointer-to-cell scan that runs on every pointer event, and level encoding and decoding.
#include <benchmark/benchmark.h>

#include "board/levelfile.h"

namespace {

// The sizes must be set before ResetBoard, which sizes the cell and shape arrays from them. Every
// third cell becomes a ball, 75 of 225 on a 15 x 15 board, and the rest land.
orb::Board MakeBoard(int size) {
  orb::Board board;
  board.boardWidth = board.boardHeight = size;
  orb::ResetBoard(board, orb::ViewForm::Game);
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    board.cells[i].SetKind(i % 3 == 0 ? "1" : "0");
    board.cells[i].image = static_cast<std::int32_t>(i % 16);
  }
  return board;
}

// Tests every diamond in turn, as the hover test and the editor's placing do.
void BM_HoverHitTest15x15(benchmark::State& state) {
  const orb::Board board = MakeBoard(15);
  // The grid's origin is x = 690, so the first three points fall in cells (0,0), (7,7) and
  // (14,14).
  const orb::tpoint points[] = {
      {690, 10}, {700, 300}, {690, 620}, {5, 5}};  // first, middle, last, none
  std::size_t next = 0;
  for (auto _ : state) {
    const orb::tpoint point = points[next++ % std::size(points)];
    int found = -1;
    // There is no early exit on a hit, so an iteration tests all 225 diamonds wherever the point
    // lies.
    for (std::size_t i = 0; i < board.shapes.size(); ++i) {
      if (orb::PointInPolygon(point, board.shapes[i].Corners(), 4)) found = static_cast<int>(i);
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 225);
}
BENCHMARK(BM_HoverHitTest15x15);

void BM_EncodeLevel(benchmark::State& state) {
  const orb::Board board = MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(orb::EncodeLevel(board));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(orb::EncodeLevel(board).size()));
}
BENCHMARK(BM_EncodeLevel)->Arg(15)->Arg(99);

void BM_DecodeLevel(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes =
      orb::EncodeLevel(MakeBoard(static_cast<int>(state.range(0))));
  // Reused by each iteration, so its arrays keep their storage after the first read. The time
  // still includes the board reset that ReadLevelBytes does.
  orb::Board board;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orb::ReadLevelBytes(bytes, board, orb::ViewForm::Game).status);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLevel)->Arg(15)->Arg(99);

}  // namespace
