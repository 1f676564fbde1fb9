// levelc on hostile sources: each is refused in one line naming it, never waited on or read
// whole, and the good sources beside it are still compiled.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// Runs the levelc program once through the shell on five sources it must refuse and one it must
// compile, then checks exit status, stderr and output directory. The good source comes last on the
// command line, so it is reached only if the refusals before it do not end the run.
TEST(Levelc, RefusesHostileSourcesInOneLineEachAndCompilesTheRest) {
  const testing::ScratchDirectory scratch;
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "folder.txt");
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.txt");
  std::ofstream(dir / "huge.txt").close();
  // The empty file is stretched to 200 MiB, 209,715,200 bytes, without writing any data.
  fs::resize_file(dir / "huge.txt", std::uintmax_t{200} << 20);
  std::ofstream(dir / "good.txt") << "name: Good\nsize: 2\npieces:\nB0 .\n.  T0\nsurfaces:\n. .\n. .\n";
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {{"fifo.txt", "not a regular file"},
                        {"folder.txt", "not a regular file"},
                        {"zero.txt", "not a regular file"},
                        {"huge.txt", "larger than a level source can be"},
                        {"missing.txt", "No such file or directory"}};
  std::string arguments;
  for (const Case& c : cases) arguments += " " + (dir / c.file).string();
  const fs::path err = dir / "stderr.txt";
  // A run that waits on a source is ended after 20 s, with status 124.
  const int raw = std::system(("timeout 20 " LEVELC_PROGRAM " " + (dir / "out").string() + arguments + " " +
                               (dir / "good.txt").string() + " 2>" + err.string())
                                  .c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Five cases allow exactly five newlines. Together with the searches below, this leaves no room
  // for a second message about a source or a line about good.txt.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::size(cases)) << text;
  for (const Case& c : cases) {
    const std::string line = (dir / c.file).string() + ": cannot read: " + c.reason + "\n";
    EXPECT_NE(text.find(line), std::string::npos) << "no line \"" << line << "\" in\n" << text;
  }
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir / "out")) written.push_back(entry.path().filename().string());
  // Refused sources must leave no output behind, not even an empty or partial file.
  EXPECT_EQ(written, std::vector<std::string>{"good.lvz"});
}

}  // namespace
}  // namespace orb
