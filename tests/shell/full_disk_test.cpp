// Saving options, a slot and a level on a full disk: each says it failed, and the old file
// stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/levelfile.h"
#include "game/shell/options.h"
#include "game/shell/slots.h"
#include "tests/support/failing_disk.h"
#include "tests/shell/fakes.h"

namespace orb::shell {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that contents compare byte for byte. A file that cannot be opened yields an
// empty string, so a vanished old file is reported as changed.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Everything is saved once with room to spare and the bytes are kept. The disk is then filled, the
// same three saves are repeated, and a text report is returned for the checks at the end.
TEST(FullDisk, OptionsSlotAndLevelSayTheyFailedAndKeepTheOldFile) {
  testing::ShellFixture f;
  const fs::path dir = f.directory.path();
  const orb::testing::SmallDisk disk;
  std::cout << "full disk: " << disk.Kind() << "\n";
  RecordProperty("full_disk", disk.Kind());
  orb::testing::GiveToUser(dir);

  // One line per file: what the program said | whether the old file is intact.
  const std::string report = orb::testing::RunAsUser(
      [&] {
        fs::create_directories(dir / "level");
        fs::create_directories(dir / "save");
        f.game.options.options.autosave = "1";
        const bool oldOptions = SaveOptions(f.game, f.shell).ok;
        f.game.slots.slot = 0;
        SaveSlot(f.game, f.shell);
        const bool oldLevel = WriteLevelFile(dir / "level" / "001.lvz", f.game.play.board).ok;
        // The dialogs must be empty here because the messages are later read by index, 0 for the
        // options and 1 for the slot.
        if (!oldOptions || !oldLevel || !f.dialogs.messages.empty()) return std::string("setup failed");
        const std::string options = Slurp(dir / "option.ini");
        const std::string slot = Slurp(dir / "save" / "1.sav");
        const std::string level = Slurp(dir / "level" / "001.lvz");

        // The disk is filled only after the old contents are in memory and before any second save.
        const auto limit = disk.Fill(dir, 16);
        // The option, the level number and the board size all change before their second save.
        // With unchanged data, a completed overwrite would still look intact.
        f.game.options.options.autosave = "0";
        f.game.levelNumber = 9;
        SaveOptions(f.game, f.shell);
        SaveSlot(f.game, f.shell);
        f.game.play.board.boardWidth = f.game.play.board.boardHeight = 3;
        ResetBoard(f.game.play.board, ViewForm::Game);
        // This failure comes back in the result and not as a dialog, so only two messages are
        // expected.
        const WriteResult levelWrite = WriteLevelFile(dir / "level" / "001.lvz", f.game.play.board);

        std::string lines;
        // A missing dialog becomes the word "nothing", which avoids indexing past the end and
        // makes the failed check readable.
        const auto said = [&](std::size_t i) {
          return i < f.dialogs.messages.size() ? f.dialogs.messages[i].second : std::string("nothing");
        };
        const auto kept = [](const fs::path& path, const std::string& old) {
          return Slurp(path) == old ? "intact" : "changed";
        };
        // The message is parsed up to the first '|', so it must not contain that character itself.
        lines += said(0) + "|" + kept(dir / "option.ini", options) + "\n";
        lines += said(1) + "|" + kept(dir / "save" / "1.sav", slot) + "\n";
        lines += levelWrite.error + "|" + kept(dir / "level" / "001.lvz", level) + "\n";
        return lines;
      },
      [&] { disk.Mount({dir}); });

  // The system's wording depends on how the limit is imposed: a mounted disk runs out of space,
  // otherwise a file size limit is hit.
  const std::string reason = disk.Mounts() ? "No space left on device" : "File too large";
  struct Expected {
    std::string file;
    std::string says;
  };
  // The rows must stay in the order in which the report lines are written.
  const Expected expected[] = {
      {"option.ini", "Unable to write to"},
      {"save/1.sav", "Unable to save the game: cannot write"},
      {"level/001.lvz", "cannot write"},
  };
  std::istringstream lines(report);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file);
    std::string said, kept;
    ASSERT_TRUE(std::getline(lines, said, '|')) << report;
    std::getline(lines, kept);
    EXPECT_NE(said.find(e.says), std::string::npos) << said;
    EXPECT_NE(said.find(e.file), std::string::npos) << said;
    EXPECT_EQ(kept, "intact");
  }
  EXPECT_NE(report.find(reason), std::string::npos) << "the slot and level name the reason: " << report;
}

}  // namespace
}  // namespace orb::shell
