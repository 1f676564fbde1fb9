// Feeds arbitrary bytes to the level reader. A loaded board must encode and read back to the
// same bytes, and hit-testing its stored corners must be safe whatever they hold.
// Every board size the reader takes is read; the round trip is checked up to 32 x 32. Larger
// boards take the same paths, only longer: a 99 x 99 round trip moves 3 MB, so inputs that
// declare one made the whole run ten times slower for no new path.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "board/levelfile.h"

namespace {
constexpr int kLargestRoundTrip = 32;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orb::Board board;
  if (orb::ReadLevelBytes(std::span(data, size), board, orb::ViewForm::Game).status !=
      orb::LevelReadStatus::Loaded)
    return 0;
  if (board.boardWidth > kLargestRoundTrip) return 0;

  const std::vector<std::uint8_t> encoded = orb::EncodeLevel(board);
  orb::Board again;
  if (orb::ReadLevelBytes(encoded, again, orb::ViewForm::Editor).status !=
          orb::LevelReadStatus::Loaded ||
      orb::EncodeLevel(again) != encoded)
    std::abort();

  for (const orb::tcellshape& shape : board.shapes) {
    const orb::tpoint* corners = shape.Corners();
    for (int i = 0; i < 4; ++i) orb::PointInPolygon(corners[i], corners, 4);
  }
  return 0;
}
