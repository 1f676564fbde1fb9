// Feeds arbitrary bytes to the save-file reader. A save it accepts must encode to a file of the
// length its sizes give, and that file must read back and encode to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "board/levelfile.h"
#include "board/savefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orb;
  const ReadResult<SaveGame> save = DecodeSave(std::span(data, size));
  if (!save) return 0;
  if (save->header.title != DecodeSaveTitle(std::span(data, size))) std::abort();

  const std::vector<std::uint8_t> encoded = EncodeSave(save->header, save->board);
  if (encoded.size() != size) std::abort();
  const ReadResult<SaveGame> again = DecodeSave(encoded);
  if (!again || EncodeSave(again->header, again->board) != encoded) std::abort();
  return 0;
}
