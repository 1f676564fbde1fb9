#include "editor/imagelists.h"

#include <future>

#include "platform/files/files.h"

namespace orb::editor {

EditorLists ReadEditorLists(const std::filesystem::path& programDirectory) {
  // Each list decodes on a thread of its own, where the system makes one (else here, when its
  // turn comes): opening waits for the slowest list, not for all of them one after another.
  std::array<std::future<ReadResult<assets::ImageList>>, kListCount> reading;
  for (std::size_t list = 0; list < kListCount; ++list) {
    const auto path = files::ResolveUnder(programDirectory, std::string("dxg\\").append(kListFiles[list]));
    reading[list] = std::async(std::launch::async | std::launch::deferred,
                               [path] { return assets::ReadImageList(path); });
  }
  EditorLists result;
  for (auto& list : reading) {
    ReadResult<assets::ImageList> read = list.get();
    if (!read) {
      result.error = read.error;
      break;
    }
    result.lists[static_cast<std::size_t>(result.loaded++)] = std::move(*read.value);
  }
  return result;
}

std::vector<PaletteEntry> PaletteEntries(const assets::ImageList& list) {
  std::vector<PaletteEntry> entries;
  int top = 6;
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    if (list.items[index].name.empty()) continue;
    entries.push_back({static_cast<int>(index), top});
    top += 80;
  }
  return entries;
}

}  // namespace orb::editor
