// The progress file: best steps and time per solved level, kept across runs.
#include "game/shell/progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "game/shell/catalogue.h"
#include "game/shell/hud.h"
#include "platform/files/files.h"
#include "tests/shell/fakes.h"
#include "tests/support/failing_disk.h"
#include "tests/support/scratch_directory.h"

namespace orb::shell {
namespace {

using namespace testing;

// Levels are won through RecordWin, or the progress file is written by hand, and the tests then
// compare the records in memory, the file on disk and the draw calls. A later run is a second
// ShellFixture whose places are pointed at the same directory before OnStart or ReadProgress, so
// only the file carries records over. The last two tests set the records directly and check how
// the win panel and the level select screen show them.
struct ProgressTest : ::testing::Test, ShellFixture {
  void Win(const std::string& file, int steps, int seconds) {
    game.levelFile = file;
    game.play.steps = steps;
    game.elapsedSeconds = seconds;
    RecordWin(game, shell);
  }
  std::string FileText() {
    // The limit is 1 MiB. A failed read gives an empty string, so callers cannot tell a missing
    // file from an empty one.
    const ReadResult<std::string> text = files::ReadFile(ProgressFilePath(shell), 1 << 20);
    return text ? *text : std::string();
  }
  void WriteFile(const std::string& text) {
    std::ofstream(ProgressFilePath(shell), std::ios::binary) << text;
  }
};

TEST_F(ProgressTest, KeptBesideTheOptionsAndReadInTheNextRun) {
  EXPECT_EQ(ProgressFilePath(shell), directory.path() / "progress.txt");
  Win("001.lvz", 7, 40);
  // Steps go from 7 to 5 and are replaced, while 70 seconds does not beat 40, so the record
  // expected below is {5, 40}, a pair no single win produced.
  Win("001.lvz", 5, 70);  // fewer steps, slower: each best is kept on its own
  Win("my level 2.lvz", 12, 3);

  ShellFixture nextRun;
  nextRun.shell.places = files::Places::Beside(directory.path());
  OnStart(nextRun.game, nextRun.shell);
  EXPECT_EQ(nextRun.game.progress,
            (Progress{{"001.lvz", {5, 40}}, {"my level 2.lvz", {12, 3}}}));
  EXPECT_TRUE(nextRun.dialogs.messages.empty());
  ASSERT_NE(FindProgress(nextRun.game, "001.lvz"), nullptr);
  EXPECT_EQ(FindProgress(nextRun.game, "002.lvz"), nullptr);
}

TEST_F(ProgressTest, ALevelFromOutsideTheCatalogueKeepsNoProgress) {
  // The editor's copy of a level being made, named like a level of the pack.
  game.levelNumber = 0;
  // A level number of 0 marks a level outside the catalogue. Without that check this win would be
  // filed under 001.lvz, the name of a level in the pack.
  Win("/tmp/trial/001.lvz", 3, 9);
  EXPECT_TRUE(game.progress.empty());
  EXPECT_FALSE(std::filesystem::exists(ProgressFilePath(shell)));

  game.levelNumber = 1;
  Win("001.lvz", 7, 40);
  // The record for 001.lvz exists by now and the file name matches it, so the level number alone
  // decides whether CurrentProgress finds it.
  game.levelNumber = 0;
  game.levelFile = "/tmp/trial/001.lvz";
  EXPECT_EQ(CurrentProgress(game), nullptr) << "the win panel shows no best for it";
  game.levelNumber = 1;
  EXPECT_NE(CurrentProgress(game), nullptr);
}

TEST_F(ProgressTest, WrittenByReplacingTheFileWhole) {
  Win("001.lvz", 7, 40);
  struct stat before {};
  // Rewriting a file in place keeps its inode number. A file renamed over the old one was made
  // while the old one still existed, so its number must differ.
  ASSERT_EQ(stat(ProgressFilePath(shell).c_str(), &before), 0);
  Win("002.lvz", 3, 9);
  struct stat after {};
  ASSERT_EQ(stat(ProgressFilePath(shell).c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file is renamed over the old one";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"level", "progress.txt", "save"})) << "no leftovers";
  EXPECT_EQ(ParseProgress(FileText()), (Progress{{"001.lvz", {7, 40}}, {"002.lvz", {3, 9}}}));
}

TEST_F(ProgressTest, FailedWriteSaysSoAndKeepsTheRecordForThisRun) {
  // A directory in the way makes the replacement fail even for a superuser, whom file modes would
  // not stop.
  std::filesystem::create_directory(ProgressFilePath(shell));  // cannot be replaced by a file
  Win("001.lvz", 7, 40);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, MessageKind::Warning);
  EXPECT_NE(dialogs.messages[0].second.find("progress.txt"), std::string::npos);
  EXPECT_NE(FindProgress(game, "001.lvz"), nullptr);
}

TEST_F(ProgressTest, DamagedLinesAreSkippedAndTheGameStillStarts) {
  struct Case {
    const char* what;
    std::string text;
    Progress expected;
  };
  // The garbage holds zero bytes, so its length of 18 is passed explicitly; otherwise the string
  // would end at the first zero. Among the mixed lines two survive: the rest have negative or zero
  // steps, a time that is not a number, no name, or a step count too large for a 32-bit int. The
  // line ending in a carriage return still counts, without it in the name. For the repeated name,
  // 9 5 and 4 50 combine to {4, 5}.
  const std::vector<Case> cases = {
      {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), {}},
      {"empty", "", {}},
      {"good lines among bad ones",
       "# comment\n3 10 001.lvz\n-4 10 002.lvz\n5 x 003.lvz\n0 10 004.lvz\n6 7\n"
       "99999999999 1 005.lvz\n8 9 006.lvz\r\n7 1",
       {{"001.lvz", {3, 10}}, {"006.lvz", {8, 9}}}},
      {"repeated names keep the best of each", "9 5 a.lvz\n4 50 a.lvz\n",
       {{"a.lvz", {4, 5}}}},
      {"truncated last line", "3 10 001.lvz\n2 1", {{"001.lvz", {3, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    ShellFixture run;
    run.shell.places = files::Places::Beside(directory.path());
    OnStart(run.game, run.shell);
    EXPECT_EQ(run.game.progress, c.expected);
    EXPECT_EQ(run.game.screenState, Screen::Intro);
    EXPECT_TRUE(run.dialogs.messages.empty());
  }
}

TEST_F(ProgressTest, UnreadableFileMeansNoProgress) {
  std::filesystem::create_directory(ProgressFilePath(shell));
  // The stale record shows that a failed read empties the list in memory instead of leaving what
  // was there.
  game.progress = {{"stale.lvz", {1, 1}}};
  ReadProgress(game, shell);
  EXPECT_TRUE(game.progress.empty());
}

TEST_F(ProgressTest, FormatReadsBackAlike) {
  // The names cover what a line-based format could spoil: a double space, raw line breaks, and
  // text that already looks like an escaped line break and must come back unchanged.
  const Progress progress{{"001.lvz", {1, 0}},
                          {"name with  spaces.lvz", {999, 36000}},
                          {"two\nlines\r.lvz", {4, 4}},
                          {"100%0A.lvz", {2, 2}}};
  const std::string text = FormatProgress(progress);
  // Four records and the header make five line breaks; the raw break in the third name would make
  // six.
  EXPECT_EQ(std::ranges::count(text, '\n'), 5) << "one line per record after the header";
  EXPECT_EQ(ParseProgress(text), progress);
}

TEST_F(ProgressTest, ALevelNamedWithALineBreakIsMarkedSolved) {
  const std::string name = "my\nlevel.lvz";
  Win(name, 6, 20);
  ShellFixture nextRun;
  nextRun.shell.places = files::Places::Beside(directory.path());
  OnStart(nextRun.game, nextRun.shell);
  EXPECT_NE(FindProgress(nextRun.game, name), nullptr);
  // The name must not stand in the file with its line break, which would split the record over two
  // lines.
  EXPECT_EQ(FileText().find("my\nlevel"), std::string::npos);
}

// A progress file the game cannot read whole is never replaced by the next win: it is set
// aside under a new name, said so, and the new file holds what could be read and the win. Run
// as an unprivileged user, so that a file's mode counts. Each case: the message, and the files
// of the folder afterwards with their records.
TEST_F(ProgressTest, AFileNotReadWholeIsSetAsideNotReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::string expected;
  };
  // 1,100,000 bytes is more than 1 MiB (1,048,576), so the record written after this line lies
  // beyond that limit.
  const std::string big(1100000, 'x');
  const std::vector<Case> cases = {
      {"write-only (mode 0200)",
       [](const std::filesystem::path& file) {
         std::ofstream(file) << "3 10 001.lvz\n4 11 002.lvz\n";
         std::filesystem::permissions(file, std::filesystem::perms::owner_write);
       },
       "set aside | progress.txt: 005.lvz | progress.txt.unreadable: 001.lvz 002.lvz"},
      {"records after a 1 MB line",
       [&big](const std::filesystem::path& file) {
         std::ofstream(file) << "3 10 001.lvz\n" << big << "\n4 11 002.lvz\n";
       },
       "set aside | progress.txt: 001.lvz 005.lvz | progress.txt.unreadable: 001.lvz 002.lvz"},
      {"readable",
       [](const std::filesystem::path& file) { std::ofstream(file) << "3 10 001.lvz\n"; },
       "nothing | progress.txt: 001.lvz 005.lvz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const orb::testing::ScratchDirectory scratch;
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir / "level");
    orb::testing::GiveToUser(dir);
    // The lambda returns its findings as one string, which is compared outside it.
    const std::string report = orb::testing::RunAsUser([&] {
      c.make(dir / "progress.txt");
      ShellFixture run;
      run.shell.places = files::Places::Beside(dir);
      ReadProgress(run.game, run.shell);
      // Any number but 0 will do, since a win with level number 0 is not recorded.
      run.game.levelNumber = 5;
      run.game.levelFile = dir / "level" / "005.lvz";
      run.game.play.steps = 7;
      run.game.elapsedSeconds = 9;
      RecordWin(run.game, run.shell);
      // An unexpected message goes into the report word for word, so a failed comparison shows it.
      std::string out = run.dialogs.messages.empty() ? "nothing"
                        : run.dialogs.messages[0].second.find("kept as") != std::string::npos
                            ? "set aside"
                            : run.dialogs.messages[0].second;
      for (const char* name : {"progress.txt", "progress.txt.unreadable"}) {
        if (!std::filesystem::exists(dir / name)) continue;
        // The file set aside in the first case may still be write-only. Without read permission
        // its records would be missing from the report.
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::add);
        // The limit of 4 MiB exceeds the long line, so records on both sides of it are listed.
        const ReadResult<std::string> text = files::ReadFileStart(dir / name, 4 << 20);
        const Progress records = ParseProgress(text ? *text : std::string());
        out += std::string(" | ") + name + ":";
        for (const auto& [level, record] : records) out += " " + level;
      }
      return out;
    });
    EXPECT_EQ(report, c.expected);
  }
}

TEST_F(ProgressTest, WinPanelShowsBestStepsAndParBelowTheSteps) {
  game.levelFile = "001.lvz";
  const int num2 = Item("num2");
  // Keeps just the draws at y 350, the row where best steps and par stand, and ignores the rest of
  // the panel.
  auto recordRow = [&] {
    std::vector<DrawCall> row;
    for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
      if (call.y == 350) row.push_back(call);
    }
    return row;
  };
  DrawWinPanel(game, shell);
  EXPECT_TRUE(recordRow().empty()) << "neither known yet";

  display.calls.clear();
  game.progress = {{"001.lvz", {12, 30}}};
  game.par.level = 77;
  // Par is looked up by the level's identifier, not its file name, so par.level and the key must
  // agree.
  game.par.known[77] = 9;
  DrawWinPanel(game, shell);
  // Both numbers are padded to three digits set 17 pixels apart: 12 is drawn as 0, 1, 2 from x
  // 302, and par 9 as 0, 0, 9 from x 490.
  EXPECT_EQ(recordRow(), (std::vector<DrawCall>{DrawMain(num2, 302, 350, 0), DrawMain(num2, 319, 350, 1),
                                                DrawMain(num2, 336, 350, 2), DrawMain(num2, 490, 350, 0),
                                                DrawMain(num2, 507, 350, 0), DrawMain(num2, 524, 350, 9)}));
}

TEST_F(ProgressTest, SelectScreenMarksSolvedTiles) {
  for (const char* name : {"001.lvz", "002.lvz", "003.lvz"}) std::ofstream(directory.path() / "level" / name);
  FillLevelCatalogue(game, shell);
  // One record belongs to the second of three tiles, the other to a level with no file. The latter
  // must draw no mark, so exactly one is expected.
  game.progress = {{"002.lvz", {4, 4}}, {"gone.lvz", {1, 1}}};
  DrawLevelSelect(game, shell);
  std::vector<DrawCall> marks;
  for (const DrawCall& call : display.DrawsOf(ListId::Main)) {
    if (call.item == Item("solved")) marks.push_back(call);
  }
  // Tile 2 spans x 107..179, y 28..100; its number stands at (123, 48).
  EXPECT_EQ(marks, (std::vector<DrawCall>{DrawMain(Item("solved"), 160, 53)}));
}

}  // namespace
}  // namespace orb::shell
