// The DIB decoder: the first byte chooses a TDIB (even) or a whole BMP file (odd).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/assets/byte_io.h"
#include "platform/assets/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  try {
    const auto picture = (data[0] & 1) ? orb::assets::DecodeBmpFile(rest) : orb::assets::DecodeTdib(rest);
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) std::abort();
  } catch (const orb::assets::FormatError&) {
  }
  return 0;
}
