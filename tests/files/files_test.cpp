/*
 * Runs the file helpers against a real directory: locating the program, resolving paths whose
 * separators and letter case differ from the disk, replacing files and reading them with a size
 * limit. The tests that touch files work in a ScratchDirectory of their own, so a listing of that
 * directory shows whether a write left anything extra behind. The write tests read back through
 * ReadFile, so a fault in the reader shows up there too. Failures are judged by the result's truth
 * value and by its error text, which has to hold the path and the system's reason.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "tests/support/failing_disk.h"
#include "tests/support/scratch_directory.h"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

// Reads up to 1 MiB. A failed read is recorded as a test failure and gives an empty string, so the
// caller's comparison still runs without dereferencing a failed result.
std::string Contents(const fs::path& path) {
  const ReadResult<std::string> bytes = ReadFile(path, 1 << 20);
  EXPECT_TRUE(bytes) << bytes.error;
  return bytes ? *bytes : std::string();
}

// Lists names one level deep. The set removes the directory's unspecified iteration order from the
// comparison.
std::set<std::string> Entries(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// Passes only if the test binary is built under the name files_tests.
TEST(ProgramDirectory, HoldsTheRunningTest) {
  EXPECT_TRUE(fs::exists(ProgramDirectory() / "files_tests"));
  EXPECT_EQ(ProgramPath("files_tests"), ProgramDirectory() / "files_tests");
}

TEST(ResolveUnder, EitherSeparatorAndAnyLetterCase) {
  testing::ScratchDirectory dir;
  const fs::path base = dir.path();
  fs::create_directories(base / "level");
  // The stream is a temporary, so the file is closed by the end of this statement and exists for
  // the lookups below.
  std::ofstream(base / "level" / "Castle.lvz") << "x";
  fs::create_directories(base / "Save");

  struct Case {
    std::string_view relative;
    fs::path expected;
  };
  // A trailing separator has to be dropped, because path equality counts it as one more, empty
  // element. Doubled separators count as one. For a missing file the folder still takes the disk's
  // spelling: save\1.sav becomes Save/1.sav.
  const Case cases[] = {
      {"level", base / "level"},
      {"Level/", base / "level"},
      {"level\\", base / "level"},
      {"LEVEL\\castle.LVZ", base / "level" / "Castle.lvz"},
      {"Level/Castle.lvz", base / "level" / "Castle.lvz"},
      {"level\\\\castle.lvz", base / "level" / "Castle.lvz"},
      {"save\\1.sav", base / "Save" / "1.sav"},      // missing file kept as written
      {"dxg\\Main.dxg", base / "dxg" / "Main.dxg"},  // missing directory kept as written
      {"option.ini", base / "option.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveUnder(base, c.relative), c.expected) << c.relative;
}

TEST(ResolveUnder, ExactSpellingWinsOverOtherCases) {
  testing::ScratchDirectory dir;
  // Needs a file system that tells letter case apart; otherwise these three calls make one
  // directory. In byte order capitals come first, so LEVEL precedes Level and level.
  fs::create_directories(dir.path() / "LEVEL");
  fs::create_directories(dir.path() / "Level");
  fs::create_directories(dir.path() / "level");
  EXPECT_EQ(ResolveUnder(dir.path(), "Level/"), dir.path() / "Level");
  EXPECT_EQ(ResolveUnder(dir.path(), "level\\"), dir.path() / "level");
  // No exact spelling: the first in name order.
  EXPECT_EQ(ResolveUnder(dir.path(), "leveL"), dir.path() / "LEVEL");
}

TEST(WriteFileAtomically, CreatesAndReplacesKeepingPermissions) {
  testing::ScratchDirectory dir;
  const fs::path target = dir.path() / "option.ini";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("first")));
  EXPECT_EQ(Contents(target), "first");

  ::chmod(target.c_str(), 0640);
  // The length is passed because the first byte is zero and would otherwise end the string at
  // once: three escaped bytes plus the seven of " second" make ten.
  const std::string binary("\0\x01\xff second", 10);
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view(binary)));
  EXPECT_EQ(Contents(target), binary);
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"option.ini"});
}

TEST(WriteFileAtomically, FailureLeavesTheOldFileAndReportsWhy) {
  testing::ScratchDirectory dir;
  const fs::path target = dir.path() / "1.sav";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old slot")));

  {
    testing::FileSizeLimit limit(4);  // the write breaks off after four bytes
    const WriteResult result = WriteFileAtomically(target, std::string_view("a new, longer slot"));
    EXPECT_FALSE(result);
    // The message must name the target itself. A hidden temporary beside it would not match, since
    // a dot would stand between the folder and 1.sav.
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
  }
  EXPECT_EQ(Contents(target), "old slot");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"1.sav"});

  // The parent folder save does not exist, and the writer is expected to report that instead of
  // creating it.
  const fs::path missing = dir.path() / "save" / "2.sav";
  const WriteResult noDirectory = WriteFileAtomically(missing, std::string_view("x"));
  EXPECT_FALSE(noDirectory);
  EXPECT_NE(noDirectory.error.find(missing.string()), std::string::npos) << noDirectory.error;
  EXPECT_NE(noDirectory.error.find("No such file or directory"), std::string::npos);

  const fs::path folder = dir.path() / "level";
  fs::create_directories(folder / "inside");
  const WriteResult overFolder = WriteFileAtomically(folder, std::string_view("x"));
  EXPECT_FALSE(overFolder);
  EXPECT_NE(overFolder.error.find(folder.string()), std::string::npos) << overFolder.error;
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"1.sav", "level"}));
}

TEST(ReadFile, ReadsAllOrTheFirstBytes) {
  testing::ScratchDirectory dir;
  const fs::path path = dir.path() / "data";
  const std::string content(200000, '\0');
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view(content)));

  // The limit equals the file's size, so it is inclusive. The content is all zero bytes, which
  // must not end the read early.
  ReadResult<std::string> bytes = ReadFile(path, content.size());
  ASSERT_TRUE(bytes) << bytes.error;
  EXPECT_EQ(*bytes, content);
  // Asking for less than the file holds is no error here: the first 70000 of 200000 bytes come
  // back.
  bytes = ReadFileStart(path, 70000);
  ASSERT_TRUE(bytes) << bytes.error;
  EXPECT_EQ(bytes->size(), 70000u);

  const ReadResult<std::string> missing = ReadFile(dir.path() / "missing", 10);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, "cannot open " + (dir.path() / "missing").string() +
                               ": No such file or directory");
  const ReadResult<std::string> directory = ReadFile(dir.path(), 10);
  EXPECT_FALSE(directory);
  EXPECT_NE(directory.error.find("Is a directory"), std::string::npos) << directory.error;
}

}  // namespace
}  // namespace orb::files
