// Any bytes given to the wave-collection reader give a list or one error, never a crash; the
// clean RIFF of every wave read back gives the same sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/assets/collections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = orb::assets::ReadWaveListBytes({data, size}, "fuzz.dxw");
  if (result.value.has_value() == !result.error.empty()) std::abort();
  if (result) {
    orb::assets::WaveList clean;
    clean.items = result.value->items;
    const auto again = orb::assets::ReadWaveListBytes(orb::assets::EncodeWaveList(clean), "again.dxw");
    if (!again || again.value->items.size() != clean.items.size()) std::abort();
    for (std::size_t i = 0; i < clean.items.size(); ++i) {
      if (again.value->items[i].samples != clean.items[i].samples) std::abort();
    }
  }
  return 0;
}
