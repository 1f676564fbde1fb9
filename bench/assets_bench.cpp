// Loading picture collections: the game reads six at start-up, the largest holding full-screen
// pictures.
#include <benchmark/benchmark.h>

#include "platform/assets/collections.h"

namespace {

using orb::assets::ImageItem;
using orb::assets::ImageList;

// The bytes follow a repeating ramp instead of random data, so each run builds the same pictures.
// The seed shifts the ramp and names the picture.
ImageItem Picture(int w, int h, int seed) {
  ImageItem item;
  item.name = "picture " + std::to_string(seed);
  item.pictureWidth = w;
  item.pictureHeight = h;
  item.transparentColor = 0xFF00FF;
  // Casting first does the multiplication in size_t; 800 x 600 gives 1,920,000 bytes.
  item.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < item.rgba.size(); ++i) item.rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return item;
}

// Like the main list: a handful of full-screen pictures and many small ones.
std::vector<std::uint8_t> MainLikeFile() {
  ImageList list;
  for (int i = 0; i < 6; ++i) list.items.push_back(Picture(800, 600, i));
  for (int i = 0; i < 60; ++i) list.items.push_back(Picture(181, 36, i));
  return orb::assets::EncodeImageList(list);
}

void BM_ReadMainLikeList(benchmark::State& state) {
  // Built once, outside the timed loop, so the time covers reading alone and not making or
  // encoding the pictures.
  const auto file = MainLikeFile();
  for (auto _ : state) {
    auto list = orb::assets::ReadImageListBytes(file, "main.dxg");
    benchmark::DoNotOptimize(list.value);
  }
  // Counts encoded file bytes, not the pixel bytes they decode to.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadMainLikeList)->Unit(benchmark::kMillisecond);

void BM_EncodeMainLikeList(benchmark::State& state) {
  // Holds just six full-screen pictures, 11,520,000 pixel bytes, without the small ones that the
  // read benchmark adds.
  ImageList list;
  for (int i = 0; i < 6; ++i) list.items.push_back(Picture(800, 600, i));
  for (auto _ : state) benchmark::DoNotOptimize(orb::assets::EncodeImageList(list));
}
BENCHMARK(BM_EncodeMainLikeList)->Unit(benchmark::kMillisecond);

}  // namespace
