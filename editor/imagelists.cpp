#include "editor/imagelists.h"

#include "platform/files/files.h"

namespace orb::editor {

EditorLists ReadEditorLists(const std::filesystem::path& programDirectory) {
  EditorLists result;
  for (const std::string_view file : kListFiles) {
    const auto path = files::ResolveUnder(programDirectory, std::string("dxg\\").append(file));
    ReadResult<assets::ImageList> read = assets::ReadImageList(path);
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
