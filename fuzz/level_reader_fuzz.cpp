// Feeds arbitrary bytes to the level reader. A loaded board must encode and read back to the
// same bytes, and hit-testing its stored corners must be safe whatever they hold.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "board/levelfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orb::Board board;
  if (orb::ReadLevelBytes(std::span(data, size), board, orb::ViewForm::Game).status !=
      orb::LevelReadStatus::Loaded)
    return 0;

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
