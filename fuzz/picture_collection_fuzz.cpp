// Any bytes given to the picture-collection reader give a list or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/assets/collections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = orb::assets::ReadImageListBytes({data, size}, "fuzz.dxg");
  // Exactly one of the two must be set: a list with an error text aborts, and so does a failure
  // without one.
  if (result.value.has_value() == !result.error.empty()) std::abort();
  if (result) {
    for (const auto& item : result.value->items) {
      // Widened before multiplying, so the product is not formed in int; a 10 x 5 picture needs
      // 200 bytes.
      const auto expected = static_cast<std::size_t>(item.pictureWidth) * item.pictureHeight * 4;
      if (item.rgba.size() != expected) std::abort();
      const int count = item.PatternCount();
      // Tries at most eight patterns: 100 give a step of 13 and indexes 0 to 91. The 1 keeps the
      // step above zero.
      for (int i = 0; i < count; i += count / 8 + 1) {
        const auto r = item.PatternRect(i);
        if (r.x < 0 || r.y < 0 || r.x + r.width > item.pictureWidth || r.y + r.height > item.pictureHeight) {
          std::abort();
        }
      }
    }
  }
  return 0;
}
