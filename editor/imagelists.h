// The editor's five image lists, one per palette page, and the palette buttons made from them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "board/drawing.h"
#include "platform/assets/collections.h"

namespace orb::editor {

// The palette pages, in the order of their image lists (ImageLists): the first four place the
// piece kind of their number ("0" to "3"), the last sets a cell's surface.
enum class Page : int { Land = 0, Ball = 1, Other = 2, ObjectBall = 3, Surface = 4 };
inline constexpr int kPageCount = 5;
constexpr int PageIndex(Page page) { return static_cast<int>(page); }

// In page order: a page's index is its list's index. The pages are the game's lists without
// the main list, in the same order.
inline constexpr int kListCount = kPageCount;
inline constexpr Page PageOf(ListId list) { return static_cast<Page>(static_cast<int>(list) - 1); }
inline constexpr std::array<std::string_view, kListCount> kListFiles = {
    ListFile(ListId::Land), ListFile(ListId::Ball), ListFile(ListId::Other),
    ListFile(ListId::ObjectBall), ListFile(ListId::Surface)};
using ImageLists = std::array<assets::ImageList, kListCount>;

// The lists read from the dxg directory in page order. Reading stops at the first file that
// cannot be read: `loaded` lists are filled and `error` names the file and the fault.
struct EditorLists {
  ImageLists lists;
  int loaded = 0;
  std::string error;
  bool Complete() const { return loaded == kListCount; }
};
EditorLists ReadEditorLists(const std::filesystem::path& programDirectory);

// One palette button: the item's index (its caption) and its top within the page.
struct PaletteEntry {
  int index;
  int top;
};
inline constexpr int kPaletteLeft = 6;
inline constexpr int kPaletteButtonWidth = 92;
inline constexpr int kPaletteButtonHeight = 70;
// A button for every named item, 80 pixels apart from top 6; unnamed items leave no gap.
std::vector<PaletteEntry> PaletteEntries(const assets::ImageList& list);

}  // namespace orb::editor
