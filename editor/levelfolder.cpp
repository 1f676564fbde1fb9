/*
 * Finds a level's neighbour by its position in the sorted listing of its folder.
 */
#include "editor/levelfolder.h"

#include <algorithm>
#include <vector>

#include "board/levellist.h"

namespace orb::editor {

std::optional<std::filesystem::path> NeighbourLevel(const std::filesystem::path& file, int step) {
  const std::vector<std::filesystem::path> levels = ListLevelFiles(file.parent_path());
  // Compares whole paths, so a file the listing spells differently has no neighbours.
  const auto at = std::find(levels.begin(), levels.end(), file);
  if (at == levels.end()) return std::nullopt;
  const std::ptrdiff_t index = (at - levels.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(levels.size())) return std::nullopt;
  return levels[static_cast<std::size_t>(index)];
}

}  // namespace orb::editor
