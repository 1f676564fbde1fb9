// Image lists built in code for the editor's tests.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands.h"
#include "editor/imagelists.h"
#include "tests/support/images.h"
#include "tests/support/scratch_directory.h"

namespace orb::editor::testing {

// A picture of width x height in one colour; with `patterns` > 1 the patterns lie side by side,
// each `width` wide. The top-left pixel is black, the transparent colour, so it stays
// transparent through a collection file.
inline assets::ImageItem MakeItem(std::string name, int width, int height, int patterns = 1,
                                  std::uint8_t red = 200, std::uint8_t green = 40,
                                  std::uint8_t blue = 40) {
  const std::uint32_t colour = 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
  assets::ImageItem item = orb::testing::SolidItem(std::move(name), width, height, patterns, colour);
  item.rgba[0] = item.rgba[1] = item.rgba[2] = item.rgba[3] = 0;
  return item;
}

inline assets::ImageList MakeList(std::initializer_list<assets::ImageItem> items) {
  return assets::ImageList{std::vector<assets::ImageItem>(items)};
}

// Five lists: land with items 0..5; ball and object ball with items 0, 1, (unnamed) 2 and 3,
// the object balls with four patterns like the anim item; surface with two items.
inline ImageLists SampleLists() {
  ImageLists lists;
  for (int i = 0; i < 6; ++i) lists[PageIndex(Page::Land)].items.push_back(MakeItem("land" + std::to_string(i), 92, 42));
  lists[PageIndex(Page::Ball)] = MakeList({MakeItem("b0", 92, 60, 1, 30, 30, 220), MakeItem("b1", 92, 60),
                               MakeItem("", 92, 60), MakeItem("b3", 92, 60)});
  lists[PageIndex(Page::ObjectBall)] = MakeList({MakeItem("o0", 92, 60, 4), MakeItem("o1", 92, 60, 4),
                                     MakeItem("", 92, 60, 4), MakeItem("o3", 92, 60, 4)});
  lists[PageIndex(Page::Other)] = MakeList({MakeItem("spin", 92, 50, 4)});
  lists[PageIndex(Page::Surface)] = MakeList({MakeItem("s0", 92, 42, 1, 20, 160, 20), MakeItem("s1", 92, 42)});
  return lists;
}

// Answers the file dialogs and questions from queues (an unexpected question is cancelled or
// refused) and records every question and message in `log`.
class FakeDialogs : public EditorDialogs {
 public:
  std::deque<std::optional<std::filesystem::path>> answers;
  std::deque<ChangesAnswer> changesAnswers;
  std::deque<bool> replaceAnswers;
  std::deque<bool> confirmAnswers;
  std::vector<std::string> questions;
  std::vector<std::filesystem::path> askedIn;
  std::vector<std::pair<MessageKind, std::string>> messages;
  std::vector<std::string>* log = nullptr;
  std::function<void()> whileOpen;  // runs while a dialog or message box is open

  std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& directory) override {
    return Ask("save dialog", directory);
  }
  std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& directory) override {
    return Ask("open dialog", directory);
  }
  void ShowMessage(MessageKind kind, const std::string& text) override {
    Note("message " + text);
    messages.emplace_back(kind, text);
  }
  ChangesAnswer AskToSaveChanges(const std::string& name) override {
    Note("save changes to " + name + "?");
    return Next(changesAnswers, ChangesAnswer::Cancel);
  }
  bool ConfirmReplace(const std::filesystem::path& path) override {
    Note("replace " + path.filename().string() + "?");
    return Next(replaceAnswers, false);
  }
  bool Confirm(const std::string& title, const std::string& question) override {
    Note(title + ": " + question);
    questions.push_back(question);
    return Next(confirmAnswers, false);
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T next = queue.front();
    queue.pop_front();
    return next;
  }
  std::optional<std::filesystem::path> Ask(const std::string& what, const std::filesystem::path& directory) {
    Note(what);
    askedIn.push_back(directory);
    return Next(answers, std::optional<std::filesystem::path>());
  }
  void Note(const std::string& what) {
    if (log) log->push_back(what);
    if (whileOpen) whileOpen();
  }
};

// A scratch directory laid out like the run directory: dxg/ with `lists`, level/.
class ProgramDirectory {
 public:
  explicit ProgramDirectory(const ImageLists& lists = SampleLists()) {
    std::filesystem::create_directories(path() / "dxg");
    std::filesystem::create_directories(path() / "level");
    for (int list = 0; list < kListCount; ++list) {
      const std::vector<std::uint8_t> bytes = assets::EncodeImageList(lists[static_cast<std::size_t>(list)]);
      std::ofstream(path() / "dxg" / kListFiles[static_cast<std::size_t>(list)], std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  const std::filesystem::path& path() const { return scratch_.path(); }

 private:
  orb::testing::ScratchDirectory scratch_;
};

}  // namespace orb::editor::testing
