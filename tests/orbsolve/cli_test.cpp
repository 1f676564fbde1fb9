// The orbsolve command: its JSON report and exit status for solvable, unsolvable, limited and
// unreadable files, and the check of a folder.
#include "tools/orbsolve/cli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/levelfile.h"
#include "tests/solver/boards.h"

namespace orb::solve {
namespace {

namespace fs = std::filesystem;

class OrbsolveCli : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orbsolve_cli_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Level(const std::string& name, const std::string& pieces, int size) {
    const fs::path path = dir_ / name;
    EXPECT_TRUE(WriteLevelFile(path, BoardFromPieces(pieces, size)).ok);
    return path.string();
  }
  std::string Bytes(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunOrbsolve(args, out_, err_);
  }
  nlohmann::json Json() { return nlohmann::json::parse(out_.str()); }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Won only by going down to the edge and then right into the target.
constexpr const char* kTwoShots = "B0 . .\n. . .\n. T0 .\n";
constexpr const char* kUnsolvable = "B0 . .\n. . .\n. . T1\n";

TEST_F(OrbsolveCli, ReportsEachFileInJson) {
  const std::string solved = Level("solved.lvz", kTwoShots, 3);
  const std::string unsolvable = Level("unsolvable.lvz", kUnsolvable, 3);
  EXPECT_EQ(Run({"--json", solved, unsolvable}), 1);
  const nlohmann::json report = Json();
  ASSERT_EQ(report.size(), 2u);

  EXPECT_EQ(report[0]["file"], solved);
  EXPECT_EQ(report[0]["status"], "solved");
  EXPECT_EQ(report[0]["shots"], 2);
  EXPECT_EQ(report[0]["solution"], nlohmann::json::parse("[[0, 0, 34], [2, 0, 33]]"));
  EXPECT_GE(report[0]["states"].get<int>(), 3);
  EXPECT_GE(report[0]["seconds"].get<double>(), 0.0);
  EXPECT_FALSE(report[0].contains("error"));

  EXPECT_EQ(report[1]["status"], "unsolvable");
  EXPECT_TRUE(report[1]["shots"].is_null());
  EXPECT_TRUE(report[1]["solution"].empty());
}

TEST_F(OrbsolveCli, ExitsZeroOnlyWhenEverythingIsSolved) {
  const std::string solved = Level("solved.lvz", kTwoShots, 3);
  EXPECT_EQ(Run({solved}), 0);
  EXPECT_NE(out_.str().find("fewest shots 2: (0, 0, 34) (2, 0, 33)"), std::string::npos) << out_.str();
}

TEST_F(OrbsolveCli, StateLimitGivesStatusLimit) {
  const std::string unsolvable = Level("unsolvable.lvz", kUnsolvable, 3);
  EXPECT_EQ(Run({"--json", "--max-states", "2", unsolvable}), 1);
  EXPECT_EQ(Json()[0]["status"], "limit");
  EXPECT_EQ(Json()[0]["states"], 2);
  EXPECT_TRUE(Json()[0]["shots"].is_null());
}

TEST_F(OrbsolveCli, UnreadableFilesCarryTheGamesMessagesAndExitTwo) {
  const std::string solved = Level("solved.lvz", kTwoShots, 3);
  const std::string wrongSignature = Bytes("bad.lvz", std::string(59, '\x11'));
  const std::string missing = (dir_ / "missing.lvz").string();
  EXPECT_EQ(Run({"--json", solved, wrongSignature, missing}), 2);
  const nlohmann::json report = Json();
  EXPECT_EQ(report[0]["status"], "solved");
  EXPECT_EQ(report[1]["status"], "invalid");
  EXPECT_EQ(report[1]["error"], "无效的关卡文件。");
  EXPECT_TRUE(report[1]["shots"].is_null());
  EXPECT_EQ(report[2]["status"], "invalid");
  EXPECT_EQ(report[2]["error"], "打开文件失败。");
}

TEST_F(OrbsolveCli, ChecksEveryLevelOfAFolderInNameOrder) {
  Level("b.lvz", kUnsolvable, 3);
  Level("a.lvz", kTwoShots, 3);
  Bytes("notes.txt", "not a level");
  EXPECT_EQ(Run({"--json", "--check", dir_.string()}), 1);
  const nlohmann::json report = Json();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(fs::path(report[0]["file"].get<std::string>()).filename(), "a.lvz");
  EXPECT_EQ(fs::path(report[1]["file"].get<std::string>()).filename(), "b.lvz");
}

TEST_F(OrbsolveCli, ChecksLevelFilesWhateverTheCaseOfTheirExtension) {
  Level("a.LVZ", kTwoShots, 3);
  Level("b.Lvz", kTwoShots, 3);
  Level("c.lvz.txt", kTwoShots, 3);
  EXPECT_EQ(Run({"--json", "--check", dir_.string()}), 0);
  ASSERT_EQ(Json().size(), 2u);
  EXPECT_EQ(fs::path(Json()[1]["file"].get<std::string>()).filename(), "b.Lvz");
}

// Run in a child without root's right to list any folder; the child's exit status is
// orbsolve's, or 99 when its error is not a single line.
TEST_F(OrbsolveCli, AFolderThatCannotBeListedIsOneLineAndExitTwo) {
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  Level("locked/a.lvz", kTwoShots, 3);
  fs::permissions(locked, fs::perms::none);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(98);
    std::ostringstream out, err;
    const int status = RunOrbsolve({"--check", locked.string()}, out, err);
    std::fputs(err.str().c_str(), stderr);
    const std::string text = err.str();
    _exit(std::count(text.begin(), text.end(), '\n') == 1 && text.find("cannot list") != std::string::npos ? status : 99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(OrbsolveCli, RefusesBadArguments) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--max-states", "x", "a.lvz"}, {"--max-states", "0", "a.lvz"}, {"--frobnicate"},
           {"--check", (dir_ / "nowhere").string()}, {"--check", dir_.string()}}) {
    EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(err_.str().empty());
  }
}

}  // namespace
}  // namespace orb::solve
