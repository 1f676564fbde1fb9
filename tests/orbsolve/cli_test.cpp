// The orbsolve command: its JSON report and exit status for solvable, unsolvable, limited and
// unreadable files, and the check of a folder.
#include "tools/orbsolve/cli.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "board/levelfile.h"
#include "tests/solver/boards.h"
#include "tests/support/scratch_directory.h"

namespace orb::solve {
namespace {

namespace fs = std::filesystem;

// Every test gets its own scratch folder and runs the command inside the test process. Level and
// Bytes put files into the folder and return their paths for Run, and Json reads what the latest
// Run printed.
class OrbsolveCli : public ::testing::Test {
 protected:
  // The name may include a subfolder, which must exist already. EXPECT is used because gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  std::string Level(const std::string& name, const std::string& pieces) {
    const fs::path path = dir_ / name;
    EXPECT_TRUE(WriteLevelFile(path, testing::BoardOf(pieces, ViewForm::Editor)).ok);
    return path.string();
  }
  // The temporary stream is closed at the end of its statement, so the file is complete before the
  // path is returned.
  std::string Bytes(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Both buffers are emptied first, so a test that runs the command twice sees only the second
  // output.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunOrbsolve(args, out_, err_);
  }
  // parse throws on malformed text, so a test fails here when the output is not JSON.
  nlohmann::json Json() { return nlohmann::json::parse(out_.str()); }

  // Must stay above dir_: members are initialised in declaration order, and dir_ takes its value
  // from scratch_.
  orb::testing::ScratchDirectory scratch_;
  fs::path dir_ = scratch_.path();
  std::ostringstream out_;
  std::ostringstream err_;
};

// Won only by going down to the edge and then right into the target.
constexpr const char* kTwoShots = "B0 . .\n. . .\n. T0 .\n";
// The only target has image 1 and the only ball image 0, so no capture is possible and the ball
// stays on the board.
constexpr const char* kUnsolvable = "B0 . .\n. . .\n. . T1\n";

TEST_F(OrbsolveCli, ReportsEachFileInJson) {
  const std::string solved = Level("solved.lvz", kTwoShots);
  const std::string unsolvable = Level("unsolvable.lvz", kUnsolvable);
  // One unsolvable file is enough for exit status 1, even though the other is solved.
  EXPECT_EQ(Run({"--json", solved, unsolvable}), 1);
  const nlohmann::json report = Json();
  ASSERT_EQ(report.size(), 2u);

  EXPECT_EQ(report[0]["file"], solved);
  EXPECT_EQ(report[0]["status"], "solved");
  EXPECT_EQ(report[0]["shots"], 2);
  // Each entry is row, column and mark code. Code 34 sends the ball from (0, 0) down to (2, 0),
  // and 33 sends it along the row into the target at (2, 1).
  EXPECT_EQ(report[0]["solution"], nlohmann::json::parse("[[0, 0, 34], [2, 0, 33]]"));
  // The solution alone passes three positions: the start, the ball at (2, 0) and the win. A lower
  // bound leaves the search order free.
  EXPECT_GE(report[0]["states"].get<int>(), 3);
  EXPECT_GE(report[0]["seconds"].get<double>(), 0.0);
  EXPECT_FALSE(report[0].contains("error"));
  const nlohmann::json& difficulty = report[0]["difficulty"];
  // Down is the one first shot of a two-shot win. Right first also wins, but in three: to (0, 2),
  // down to (2, 2), then back into the target.
  EXPECT_EQ(difficulty["shortest_first_shots"], 1);
  EXPECT_EQ(difficulty["positions_counted"], "all");
  EXPECT_TRUE(difficulty["dead_end_sample"].is_null());
  // The ball can only come to rest in the corners, and a win is still reachable from each of them.
  EXPECT_EQ(difficulty["dead_end_share"], 0.0);
  EXPECT_GT(difficulty["random_win_share"].get<double>(), 0.0);
  EXPECT_GE(difficulty["grade"].get<int>(), 1);

  EXPECT_EQ(report[1]["status"], "unsolvable");
  // Null, not 0, so that no solution cannot be mistaken for a level that needs no shots.
  EXPECT_TRUE(report[1]["shots"].is_null());
  EXPECT_TRUE(report[1]["solution"].empty());
  EXPECT_FALSE(report[1].contains("difficulty"));
}

TEST_F(OrbsolveCli, ExitsZeroOnlyWhenEverythingIsSolved) {
  const std::string solved = Level("solved.lvz", kTwoShots);
  EXPECT_EQ(Run({solved}), 0);
  EXPECT_NE(out_.str().find("fewest shots 2: (0, 0, 34) (2, 0, 33)"), std::string::npos) << out_.str();
}

TEST_F(OrbsolveCli, StateLimitGivesStatusLimit) {
  const std::string unsolvable = Level("unsolvable.lvz", kUnsolvable);
  // The start and the ball's first two stops, (0, 2) and (2, 0), already make three positions, so
  // a limit of 2 ends the search before it can prove the level unsolvable.
  EXPECT_EQ(Run({"--json", "--max-states", "2", unsolvable}), 1);
  EXPECT_EQ(Json()[0]["status"], "limit");
  EXPECT_EQ(Json()[0]["states"], 2);
  EXPECT_TRUE(Json()[0]["shots"].is_null());
}

TEST_F(OrbsolveCli, UnreadableFilesCarryTheGamesMessagesAndExitTwo) {
  const std::string solved = Level("solved.lvz", kTwoShots);
  const std::string wrongSignature = Bytes("bad.lvz", std::string(59, '\x11'));
  const std::string missing = (dir_ / "missing.lvz").string();
  // Invalid files do not end the run: each still gets its entry in argument order, and status 2
  // wins over the solved file.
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
  // Written before a.lvz, so that the order of creation differs from the order of names.
  Level("b.lvz", kUnsolvable);
  Level("a.lvz", kTwoShots);
  Bytes("notes.txt", "not a level");
  EXPECT_EQ(Run({"--json", "--check", dir_.string()}), 1);
  const nlohmann::json report = Json();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(fs::path(report[0]["file"].get<std::string>()).filename(), "a.lvz");
  EXPECT_EQ(fs::path(report[1]["file"].get<std::string>()).filename(), "b.lvz");
}

TEST_F(OrbsolveCli, ChecksLevelFilesWhateverTheCaseOfTheirExtension) {
  Level("a.LVZ", kTwoShots);
  Level("b.Lvz", kTwoShots);
  // Holds a valid level, so only its last extension keeps it out of the report.
  Level("c.lvz.txt", kTwoShots);
  EXPECT_EQ(Run({"--json", "--check", dir_.string()}), 0);
  ASSERT_EQ(Json().size(), 2u);
  EXPECT_EQ(fs::path(Json()[1]["file"].get<std::string>()).filename(), "b.Lvz");
}

// File names are raw bytes: each is reported as valid JSON, its valid UTF-8 kept, every other
// byte as U+FFFD, control characters escaped.
TEST_F(OrbsolveCli, JsonOfFileNamesThatAreNoUtf8) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // Replacement goes byte by byte, not sequence by sequence: the cut-off pair e6 b0 gives two
  // U+FFFD (ef bf bd each) and the three surrogate bytes give three.
  const std::vector<Case> cases = {
      {"plain.lvz", "plain.lvz"},
      {"caf\xc3\xa9 \xe6\xb0\xb4.lvz", "caf\xc3\xa9 \xe6\xb0\xb4.lvz"},
      {"latin1 \xe9t\xe9.lvz", "latin1 \xef\xbf\xbdt\xef\xbf\xbd.lvz"},
      {"cut \xe6\xb0.lvz", "cut \xef\xbf\xbd\xef\xbf\xbd.lvz"},
      {"overlong \xc0\xaf.lvz", "overlong \xef\xbf\xbd\xef\xbf\xbd.lvz"},
      {"surrogate \xed\xa0\x80.lvz", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.lvz"},
      {"line\nbreak \"quoted\" \x01.lvz", "line\nbreak \"quoted\" \x01.lvz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string file = Level(c.name, kTwoShots);
    Run({"--json", file});
    nlohmann::json report;
    // The parser rejects invalid UTF-8 and raw control characters inside strings, so parsing at
    // all proves the escaping. It also undoes the escapes, which is why the expected name holds a
    // real newline.
    ASSERT_NO_THROW(report = Json()) << out_.str();
    EXPECT_EQ(fs::path(report[0]["file"].get<std::string>()).filename().string(), c.shown);
    EXPECT_EQ(report[0]["status"], "solved");
  }
}

// Run in a child without root's right to list any folder; the child's exit status is
// orbsolve's, or 99 when its error is not a single line.
TEST_F(OrbsolveCli, AFolderThatCannotBeListedIsOneLineAndExitTwo) {
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  Level("locked/a.lvz", kTwoShots);
  fs::permissions(locked, fs::perms::none);
  // Giving up root cannot be undone in a process, so it happens in a child and the later tests
  // keep their rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root ignores permission bits and could list the folder anyway. The group has to change
    // first, because after setuid the process may no longer do it. 98 marks a failed change.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(98);
    std::ostringstream out, err;
    const int status = RunOrbsolve({"--check", locked.string()}, out, err);
    std::fputs(err.str().c_str(), stderr);
    const std::string text = err.str();
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(std::count(text.begin(), text.end(), '\n') == 1 && text.find("cannot list") != std::string::npos ? status : 99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restored before the assertions, which may return early, so that the folder can be opened again
  // for removal.
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(OrbsolveCli, CheckEndsWithASummaryLine) {
  Level("a.lvz", kTwoShots);
  Level("b.lvz", kUnsolvable);
  Bytes("c.lvz", "not a level");
  // The invalid c.lvz decides the status: 2 outranks the 1 that b.lvz alone would give.
  EXPECT_EQ(Run({"--check", dir_.string()}), 2);
  const std::string text = out_.str();
  // The text ends in a newline, so the search starts one character before it and finds the end of
  // the line above. If there is only one line, npos + 1 wraps to 0 and the whole text is taken.
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  EXPECT_TRUE(last.starts_with("checked 3 files: 1 solved, 1 not solvable, 0 undecided at the limit, 1 invalid; "))
      << text;
  EXPECT_LT(text.find("a.lvz: solvable"), text.find("b.lvz: not solvable")) << text;
}

// Hostile inputs: each is reported on its line with its status, nothing waits on a FIFO.
TEST_F(OrbsolveCli, RefusesWhatIsNoUsableLevelAndSaysWhy) {
  Board board = testing::BoardOf(kTwoShots, ViewForm::Editor);
  std::vector<std::uint8_t> cut = EncodeLevel(board);
  // The 3 by 3 board has 9 cells, and without its last 100 bytes only 7 of them are whole, as the
  // message counts.
  cut.resize(cut.size() - 100);
  const std::string cutShort = Bytes("cut.lvz", std::string(cut.begin(), cut.end()));
  const std::string fifo = (dir_ / "fifo.lvz").string();
  // Opening a FIFO for reading normally blocks until a writer appears, and this one never gets a
  // writer.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir_ / "folder.lvz").string();
  fs::create_directory(folder);
  const std::string missing = (dir_ / "missing.lvz").string();
  // error is the short message and reason the detail. The plain output adds the reason in brackets
  // only when the two differ, so the cut file prints its message once.
  struct Case {
    std::string file;
    std::string error;
    std::string reason;
  };
  for (const Case& c : {Case{cutShort, "the level file is cut short: 7 of 9 cells", "the level file is cut short: 7 of 9 cells"},
                        Case{fifo, "打开文件失败。", "cannot open " + fifo + ": not a regular file"},
                        Case{folder, "打开文件失败。", "cannot open " + folder + ": not a regular file"},
                        Case{missing, "打开文件失败。", "cannot open " + missing + ": No such file or directory"}}) {
    EXPECT_EQ(Run({"--json", c.file}), 2) << c.file;
    EXPECT_EQ(Json()[0]["status"], "invalid") << c.file;
    EXPECT_EQ(Json()[0]["error"], c.error) << c.file;
    EXPECT_EQ(Json()[0]["reason"], c.reason) << c.file;
    EXPECT_EQ(Run({c.file}), 2);
    EXPECT_EQ(out_.str(), c.file + ": invalid: " + c.error + (c.reason == c.error ? "" : " (" + c.reason + ")") + "\n");
  }
  // One FIFO in a folder does not hold up the check of the others.
  Level("good.lvz", kTwoShots);
  // The four entries are cut, fifo, folder and good. missing.lvz was never created, so a folder
  // check does not meet it.
  EXPECT_EQ(Run({"--json", "--check", dir_.string()}), 2);
  EXPECT_EQ(Json().size(), 4u);
}

// Without --max-states the search stops where memory would run short: under a small address
// space limit a level with a huge number of states ends as "limit", not with an abort.
TEST_F(OrbsolveCli, AnOpenLevelUnderAMemoryLimitEndsAtTheLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  // Nine balls and no target: nothing can be captured, so the search has no win to stop at, and
  // the sparse board gives it very many positions.
  const std::string open = Level("open.lvz",
                                 "B0 . . . . . . . B1\n. . . . . . . . .\n. . B2 . . . B3 . .\n"
                                 ". . . . . . . . .\n. . . . B4 . . . .\n. . . . . . . . .\n"
                                 ". . B5 . . . B6 . .\n. . . . . . . . .\nB7 . . . . . . . B8\n");
  // The limit covers the whole process and its hard part cannot be raised again without privilege,
  // so only a child takes it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 128 shifted left by 20 is 134217728 bytes, set as both the soft and the hard limit.
    const rlimit limit{rlim_t(128) << 20, rlim_t(128) << 20};
    setrlimit(RLIMIT_AS, &limit);
    std::ostringstream out, err;
    const int status = RunOrbsolve({"--json", open}, out, err);
    // Success becomes 0 and everything else 10 or more: status 0 gives 10, and status 1 without
    // the limit text gives 11.
    _exit(status == 1 && out.str().find("\"status\": \"limit\"") != std::string::npos ? 0 : 10 + status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // An uncaught allocation failure would abort the child, which shows here as a signal and not as
  // an exit.
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OrbsolveCli, AnswersHelpAndVersion) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(out_.str().starts_with("usage: orbsolve")) << out_.str();
  EXPECT_NE(out_.str().find("--max-states N"), std::string::npos);
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), std::string("orbsolve (Marbloom 2) ") + ORB_VERSION + "\n");
  EXPECT_EQ(Run({"--frobnicate", "a.lvz"}), 2);
  EXPECT_EQ(err_.str(), "orbsolve: unknown option --frobnicate (orbsolve --help lists the options)\n");
}

TEST_F(OrbsolveCli, RefusesBadArguments) {
  // The last case is the scratch folder itself, empty in this test: a check that finds no level is
  // an error, not a success.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--max-states", "x", "a.lvz"}, {"--max-states", "0", "a.lvz"}, {"--frobnicate"},
           {"--check", (dir_ / "nowhere").string()}, {"--check", dir_.string()}}) {
    EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(err_.str().empty());
  }
}

}  // namespace
}  // namespace orb::solve
