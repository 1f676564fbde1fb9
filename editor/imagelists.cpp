/*
 * Loads the palette pictures from disk and lays out the buttons that offer them.
 */
#include "editor/imagelists.h"

#include "platform/files/files.h"

namespace orb::editor {

EditorLists ReadEditorLists(const std::filesystem::path& programDirectory) {
  // The lists decode side by side: opening waits for the slowest, not for all of them in turn.
  std::vector<std::filesystem::path> paths;
  for (std::string_view file : kListFiles) {
    paths.push_back(files::ResolveUnder(programDirectory, std::string("dxg\\").append(file)));
  }
  auto reading = assets::StartReadingImageLists(paths);
  EditorLists result;
  // Results are taken in the order of the paths, so loaded is both the count so far and the index
  // of the next page.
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
    // With items 0 and 2 named and item 1 unnamed, the entries are {0, 6} and {2, 86}: the index
    // keeps its gap, the position does not.
    if (list.items[index].name.empty()) continue;
    entries.push_back({static_cast<int>(index), top});
    top += 80;
  }
  return entries;
}

}  // namespace orb::editor
