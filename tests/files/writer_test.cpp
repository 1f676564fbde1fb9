// The atomic writer against what a player's disk may hold: links, read-only files and folders,
// special files, a full disk, writers killed half way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "board/levelfile.h"
#include "board/savefile.h"
#include "platform/files/files.h"
#include "platform/files/ini.h"
#include "tests/support/failing_disk.h"
#include "tests/support/scratch_directory.h"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

// Both contents begin with the three-letter word that Summary cuts out and reports.
const std::string kOld = "old";
const std::string kNew = "new" + std::string(10000, '.');  // longer than a page and the limits

// Reads without ReadFile, so the writer's results are judged independently of it. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Put(const fs::path& path, const std::string& content, fs::perms mode = fs::perms(0644)) {
  std::ofstream(path, std::ios::binary) << content;
  // Set after writing, so that even mode 0444 can be given to a file that was just filled, and the
  // umask has no say in the result.
  fs::permissions(path, mode);
}

// "old", "new", "absent", "directory", "fifo" or the size of anything else.
std::string Summary(const fs::path& path) {
  std::error_code error;
  // Follows symbolic links, so a link is described by what it points to. The error_code overload
  // keeps a failed lookup from throwing.
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return "absent";
  if (status.type() == fs::file_type::directory) return "directory";
  // Must be decided before the content is read: opening a fifo for reading would wait for a
  // writer.
  if (status.type() == fs::file_type::fifo) return "fifo";
  const std::string content = Slurp(path);
  // A torn file matches neither content and shows up by its length, for example "4096 bytes".
  if (content == kOld || content == kNew) return content.substr(0, 3);
  return std::to_string(content.size()) + " bytes";
}

std::string Mode(const fs::path& path) {
  // Zeroed first, so a failed stat yields "0" instead of leftover memory.
  struct stat status {};
  ::stat(path.c_str(), &status);
  std::ostringstream out;
  out << std::oct << (status.st_mode & 07777);
  return out.str();
}

// Our temporary files in a folder.
int Temporaries(const fs::path& directory) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename();
    // Adds one for a match and zero otherwise. The test is looser than the writer's own naming
    // pattern: .notes.tmp would be counted as well.
    count += name.starts_with(".") && name.find(".tmp") != std::string::npos;
  }
  return count;
}

struct WriterCase {
  // Also the name of the case's folder, so it must be unique and usable as a file name. The error
  // message has to contain it as part of the path.
  std::string name;
  std::function<void(const fs::path& folder)> setUp;  // the folder holds the target "file"
  std::string reason;                                  // empty when the write succeeds
  std::function<std::string(const fs::path& folder)> after;
  std::string expected;
  bool fullDisk = false;
};

// Creates the folders, runs the cases inside RunAsUser, and then checks the text that comes back.
// Root may write whatever the mode bits say, so the permission cases mean something only for an
// ordinary user.
TEST(WriteFileAtomically, WhatAPlayerMayAndMayNotReplace) {
  testing::ScratchDirectory dir;
  const testing::SmallDisk disk;
  // The system's reason depends on how the shortage is produced: a mounted small disk runs out of
  // space, while a file size limit gives "File too large".
  const std::string fullDiskReason = disk.Mounts() ? "No space left on device" : "File too large";
  const auto file = [](const fs::path& folder) { return Summary(folder / "file"); };
  const auto fileAndMode = [](const fs::path& folder) {
    return Summary(folder / "file") + " " + Mode(folder / "file");
  };
  // Mode 0555 still lets files inside be opened, but no entry can be created, renamed or removed.
  const auto readOnlyFolder = [](const fs::path& folder) { fs::permissions(folder, fs::perms(0555)); };

  // A rename needs write access to the folder only, so a read-only file could be replaced by one;
  // the cases expect a refusal instead. The new file's mode 644 is 0666 less the umask 022 set
  // below.
  const std::vector<WriterCase> cases = {
      {"new file", [](const fs::path&) {}, "", fileAndMode, "new 644"},
      {"writable file", [](const fs::path& f) { Put(f / "file", kOld, fs::perms(0640)); }, "",
       fileAndMode, "new 640"},
      {"read-only file", [](const fs::path& f) { Put(f / "file", kOld, fs::perms(0444)); },
       "Permission denied", fileAndMode, "old 444"},
      {"symlink",
       [](const fs::path& f) {
         fs::create_directory(f / "elsewhere");
         Put(f / "elsewhere" / "real", kOld);
         // A relative target is resolved from the folder that holds the link, not from the working
         // directory.
         fs::create_symlink("elsewhere/real", f / "file");
       },
       "",
       [](const fs::path& f) {
         // is_symlink looks at the link itself while Summary follows it, so "link to new" shows
         // that the link survived and that its target received the content.
         return std::string(fs::is_symlink(f / "file") ? "link to " : "file, ") +
                Summary(f / "elsewhere" / "real");
       },
       "link to new"},
      {"dangling symlink", [](const fs::path& f) { fs::create_symlink("real", f / "file"); }, "",
       [](const fs::path& f) {
         return std::string(fs::is_symlink(f / "file") ? "link to " : "file, ") + Summary(f / "real");
       },
       "link to new"},
      {"symlink to a read-only file",
       [](const fs::path& f) {
         Put(f / "real", kOld, fs::perms(0444));
         fs::create_symlink("real", f / "file");
       },
       "Permission denied", [](const fs::path& f) { return Summary(f / "real"); }, "old"},
      {"hard link",
       [](const fs::path& f) {
         Put(f / "file", kOld);
         fs::create_hard_link(f / "file", f / "twin");
       },
       "",
       [](const fs::path& f) {
         // Renaming a new file over this name would leave twin with the old content and a count of
         // one. "new, 2 links" therefore shows that the shared file itself was rewritten.
         return Summary(f / "twin") + ", " + std::to_string(fs::hard_link_count(f / "file")) + " links";
       },
       "new, 2 links"},
      {"writable file in a read-only folder",
       [&](const fs::path& f) {
         // The folder takes no temporary file, so the new content can get in only through the file
         // itself, which its owner may write.
         Put(f / "file", kOld, fs::perms(0600));
         readOnlyFolder(f);
       },
       "", fileAndMode, "new 600"},
      {"read-only file in a read-only folder",
       [&](const fs::path& f) {
         Put(f / "file", kOld, fs::perms(0444));
         readOnlyFolder(f);
       },
       "Permission denied", file, "old"},
      {"new file in a read-only folder", readOnlyFolder, "Permission denied", file, "absent"},
      {"directory", [](const fs::path& f) { fs::create_directories(f / "file" / "inside"); },
       "Is a directory", [](const fs::path& f) { return Summary(f / "file" / "inside"); }, "directory"},
      {"fifo", [](const fs::path& f) { ::mkfifo((f / "file").c_str(), 0644); }, "not a regular file",
       file, "fifo"},
      {"symlinks that loop",
       [](const fs::path& f) {
         // The two links point at each other, so following either one ends in an error. The check
         // afterwards uses is_symlink, which does not follow them.
         fs::create_symlink("other", f / "file");
         fs::create_symlink("file", f / "other");
       },
       "Too many levels of symbolic links",
       [](const fs::path& f) { return std::string(fs::is_symlink(f / "file") ? "link" : "replaced"); }, "link"},
      {"full disk", [](const fs::path& f) { Put(f / "file", kOld); }, fullDiskReason, file, "old", true},
      {"full disk, hard link",
       [](const fs::path& f) {
         Put(f / "file", kOld);
         // With a second name the file is rewritten in place, so no untouched original lies beside
         // it. The old content must still come through the failed write.
         fs::create_hard_link(f / "file", f / "twin");
       },
       fullDiskReason, [](const fs::path& f) { return Summary(f / "twin"); }, "old", true},
  };

  std::vector<fs::path> fullDiskFolders;
  for (const WriterCase& c : cases) {
    fs::create_directory(dir.path() / c.name);
    if (c.fullDisk) fullDiskFolders.push_back(dir.path() / c.name);
  }
  // Comes after the folders are made, so that they are covered too and the cases can create their
  // files in them.
  testing::GiveToUser(dir.path());
  std::cout << "full disk: " << disk.Kind() << "\n";
  RecordProperty("full_disk", disk.Kind());

  // One line per case: the write's outcome | what the files hold | temporary files left.
  const std::string report = testing::RunAsUser(
      [&] {
        ::umask(022);
        std::string lines;
        for (const WriterCase& c : cases) {
          const fs::path folder = dir.path() / c.name;
          c.setUp(folder);
          std::unique_ptr<testing::FileSizeLimit> limit;
          // Applied after setUp, which still has to write the old file, and lifted right after the
          // write under test. For the other cases the pointer stays empty and the reset does
          // nothing.
          if (c.fullDisk) limit = disk.Fill(folder);
          const WriteResult written = WriteFileAtomically(folder / "file", std::string_view(kNew));
          limit.reset();
          // Restores write access to the folders set to 0555; without it an ordinary user could
          // not delete their entries during cleanup.
          fs::permissions(folder, fs::perms(0755));
          // The bar and the newline separate the fields, so neither may occur in an error text or
          // a summary. The parsing below relies on this order.
          lines += (written ? "written" : written.error) + "|" + c.after(folder) + "|" +
                   std::to_string(Temporaries(folder)) + "\n";
        }
        return lines;
      },
      [&] {
        for (const fs::path& folder : fullDiskFolders) disk.Mount({folder});
      });

  std::istringstream lines(report);
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string outcome, after, temporaries;
    // A report that ends early stops the test here and is printed whole, instead of failing the
    // remaining cases on empty fields.
    ASSERT_TRUE(std::getline(lines, outcome, '|')) << report;
    std::getline(lines, after, '|');
    std::getline(lines, temporaries);
    if (c.reason.empty()) {
      EXPECT_EQ(outcome, "written");
    } else {
      EXPECT_NE(outcome.find(c.reason), std::string::npos) << outcome;
      EXPECT_NE(outcome.find(c.name), std::string::npos) << "names the file: " << outcome;
    }
    EXPECT_EQ(after, c.expected);
    EXPECT_EQ(temporaries, "0");
  }
}

TEST(WriteFileAtomically, RemovesTheTemporaryFilesOfWritersThatNoLongerRun) {
  testing::ScratchDirectory dir;
  // Yields the number of a process that has ended. The child leaves through _exit, so it does not
  // flush output buffers or run exit handlers copied from the parent. Waiting for it matters,
  // because an ended child keeps its process number until it is reaped.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  // The parent process stands for a different writer that is still running.
  const std::string alive = std::to_string(::getppid());
  // The pattern is a dot, the target's name, .tmp, the writer's process number, a dash and a
  // counter. The second name belongs to option.ini although 1.sav is written below, so the
  // clearing covers the folder and not just the file being saved.
  const std::vector<std::string> stale = {".1.sav.tmp" + dead + "-0", ".option.ini.tmp" + dead + "-17"};
  const std::vector<std::string> kept = {
      ".2.sav.tmp" + alive + "-3",  // its writer may still be writing
      ".notes.tmp",                 // not one of ours
      "1.sav.tmp" + dead + "-0",    // not hidden: not ours
      ".1.sav.tmp" + dead + "-x",
      ".1.sav.tmp" + dead,
  };
  for (const auto& name : stale) Put(dir.path() / name, "torn");
  for (const auto& name : kept) Put(dir.path() / name, "kept");
  fs::create_directory(dir.path() / (".3.sav.tmp" + dead + "-1"));  // a folder is left alone

  ASSERT_TRUE(WriteFileAtomically(dir.path() / "1.sav", std::string_view("slot")));
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(Slurp(dir.path() / name), "kept") << name;
  EXPECT_TRUE(fs::is_directory(dir.path() / (".3.sav.tmp" + dead + "-1")));
}

TEST(ReadFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
  testing::ScratchDirectory dir;
  // A plain open for reading would wait here until someone writes, so a reader without a guard
  // would hang the test.
  ASSERT_EQ(::mkfifo((dir.path() / "050.lvz").c_str(), 0644), 0);
  // Reached through a link, and its data has no end, so the kind of file has to be checked on the
  // link's target.
  fs::create_symlink("/dev/zero", dir.path() / "1.sav");
  // With the limit of 1000 used below, 1001 bytes are refused and exactly 1000 are accepted.
  Put(dir.path() / "option.ini", std::string(1001, 'x'));
  Put(dir.path() / "exact.ini", std::string(1000, 'x'));

  struct Case {
    fs::path path;
    std::string reason;  // empty when the read succeeds
  };
  const Case cases[] = {
      {dir.path() / "050.lvz", "not a regular file"},
      {dir.path() / "1.sav", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {dir.path(), "Is a directory"},
      {dir.path() / "option.ini", "larger than 1000 bytes"},
      {dir.path() / "exact.ini", ""},
  };
  for (const Case& c : cases) {
    const ReadResult<std::string> read = ReadFile(c.path, 1000);
    if (c.reason.empty()) {
      EXPECT_TRUE(read) << read.error;
    } else {
      EXPECT_FALSE(read) << c.path;
      // The whole message is compared, and it names the path that was asked for, not the target of
      // a link.
      EXPECT_EQ(read.error, "cannot read " + c.path.string() + ": " + c.reason);
    }
  }
  // The same 1001-byte file that ReadFile refused is fine here, because only its first 101 bytes
  // are wanted.
  const ReadResult<std::string> start = ReadFileStart(dir.path() / "option.ini", 101);
  ASSERT_TRUE(start) << start.error;
  EXPECT_EQ(start->size(), 101u);
}

// The files a writer is killed over: a slot, option.ini and a level, each with two versions of
// different lengths.
struct KilledFile {
  std::string name;
  // The first version is on disk before a writer starts; the writers then alternate between both
  // by round.
  std::vector<std::uint8_t> versions[2];
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Board sizes 5 and 40 give the versions different lengths. The slot starts small and the level
// starts large, so the first change of version makes one file grow and the other shrink.
std::vector<KilledFile> FilesToKillOver() {
  Board small;
  small.boardWidth = small.boardHeight = 5;
  ResetBoard(small, ViewForm::Game);
  Board large;
  large.boardWidth = large.boardHeight = 40;
  ResetBoard(large, ViewForm::Game);
  const SaveHeader header{"Level3 DateTime:x", 3, 10, 2, 0, 2};
  const IniEntry on[] = {{"autosave", "1"}};
  const IniEntry off[] = {{"autosave", "0"}, {"soundeffect", "1"}};
  return {
      {"1.sav", {EncodeSave(header, small), EncodeSave(header, large)}},
      {"option.ini", {Bytes(SetIniValues("", "OPTION", on)), Bytes(SetIniValues("; mine\n", "OPTION", off))}},
      {"001.lvz", {EncodeLevel(large), EncodeLevel(small)}},
  };
}

TEST(WriteFileAtomically, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  testing::ScratchDirectory dir;
  const std::vector<KilledFile> killed = FilesToKillOver();
  // Each file must exist before the first kill, since a missing one would read as empty and count
  // as torn.
  for (const KilledFile& f : killed) ASSERT_TRUE(WriteFileAtomically(dir.path() / f.name, f.versions[0]));

  // The fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20261217);
  int leftTemporaries = 0;
  constexpr int kKills = 100;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      // Has no exit, so the child cannot run on into the rest of the test; SIGKILL ends it.
      for (int round = 0;; ++round) {
        for (const KilledFile& f : killed) WriteFileAtomically(dir.path() / f.name, f.versions[round % 2]);
      }
    }
    // Waits between 0 and 19999 microseconds, so kills fall before, during and between writes.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    for (const KilledFile& f : killed) {
      const std::string content = Slurp(dir.path() / f.name);
      // Either version is right, as the kill may come before or after the moment of replacement.
      const bool whole = Bytes(content) == f.versions[0] || Bytes(content) == f.versions[1];
      ASSERT_TRUE(whole) << f.name << " torn after kill " << kill << ": " << content.size() << " bytes";
    }
    const int temporaries = Temporaries(dir.path());
    // One writer leaves at most one temporary, and the next writer clears those of dead processes,
    // so the number must not grow from kill to kill.
    ASSERT_LE(temporaries, 1) << "temporary files pile up after kill " << kill;
    // Summed over the 100 kills; the check below wants more than 100 / 10, so at least 11.
    leftTemporaries += temporaries;
  }
  // The kills did land inside writes: many left a temporary file behind.
  EXPECT_GT(leftTemporaries, kKills / 10);
  // Writing a different file in the same folder must also clear what the last kill left.
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "2.sav", killed[0].versions[0]));
  EXPECT_EQ(Temporaries(dir.path()), 0);
}

// A file with a second hard link is rewritten in place. Killed at any moment, it holds one
// version whole, or the start of one (empty included), which the readers refuse or read as
// cut short; never the end of the old bytes after the new ones.
TEST(WriteFileAtomically, AHardLinkedFileKilledWhileRewrittenIsNeverMixed) {
  testing::ScratchDirectory dir;
  const std::vector<KilledFile> killed = FilesToKillOver();
  for (const KilledFile& f : killed) {
    ASSERT_TRUE(WriteFileAtomically(dir.path() / f.name, f.versions[0]));
    // The second name is what makes the writer rewrite in place. It can be added only once the
    // file exists.
    fs::create_hard_link(dir.path() / f.name, dir.path() / (f.name + ".twin"));
  }
  std::mt19937 random(20261218);
  std::map<std::string, int> outcomes;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      for (int round = 0;; ++round) {
        for (const KilledFile& f : killed) WriteFileAtomically(dir.path() / f.name, f.versions[round % 2]);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    for (const KilledFile& f : killed) {
      // Read through the second name, which shares its data with the first and so shows what the
      // interrupted rewrite left behind.
      const std::vector<std::uint8_t> content = Bytes(Slurp(dir.path() / (f.name + ".twin")));
      const auto startOf = [&](const std::vector<std::uint8_t>& version) {
        // The length is compared first, because std::equal would otherwise read past the end of a
        // shorter version. Empty content counts as a start of either version.
        return content.size() <= version.size() && std::equal(content.begin(), content.end(), version.begin());
      };
      const bool whole = content == f.versions[0] || content == f.versions[1];
      // With "abc" written over "12345", a leftover "ab" passes as a start, while "abc45" matches
      // neither version and fails.
      ASSERT_TRUE(whole || startOf(f.versions[0]) || startOf(f.versions[1]))
          << f.name << " mixed after kill " << kill << ": " << content.size() << " bytes";
      // Whole is tested first, so a complete version is not counted as a mere start.
      ++outcomes[whole ? "whole" : content.empty() ? "empty" : "start"];
    }
  }
  for (const auto& [outcome, count] : outcomes) std::cout << outcome << ": " << count << "\n";
  // Only whole files are required to occur; whether a kill catches a file empty or cut short
  // depends on timing, so those counts are just printed.
  EXPECT_GT(outcomes["whole"], 0);
}

}  // namespace
}  // namespace orb::files
