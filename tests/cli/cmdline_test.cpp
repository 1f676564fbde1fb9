/*
 * Covers the command line in two stages. ParseCommandLine turns the arguments into an action, a
 * file and an error text according to a ProgramSyntax, and AnswerCommandLine prints help, version
 * or error and returns an exit status, or no status when the program should go on. Two syntaxes,
 * one with --windowed and one without, show that options and messages follow the syntax passed in.
 */
#include "platform/cli/cmdline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace orb::cli {
namespace {

// The closing true makes --windowed a known option; with false, as in kEditor, it is refused and
// missing from the help.
constexpr ProgramSyntax kGame{"orbplay", "The puzzle game.", "LEVEL.lvz", "play this level",
                              true};
constexpr ProgramSyntax kEditor{"orbcraft", "The level editor.", "FILE.lvz", "open this level",
                                false};

struct ParseCase {
  const ProgramSyntax* syntax;
  std::vector<std::string_view> args;
  Action action;
  bool windowed;
  std::string file;
  std::string error;
};

TEST(ParseCommandLine, TableOfCases) {
  // Arguments are judged from left to right and the first deciding one wins: "--version --bogus"
  // shows the version, while "--bogus --help" is refused. After "--" a name may start with a dash,
  // and a lone "-" counts as a file.
  const ParseCase cases[] = {
      {&kGame, {}, Action::Run, false, "", ""},
      {&kGame, {"my level.lvz"}, Action::Run, false, "my level.lvz", ""},
      {&kGame, {"--windowed", "a.lvz"}, Action::Run, true, "a.lvz", ""},
      {&kGame, {"a.lvz", "--windowed"}, Action::Run, true, "a.lvz", ""},
      {&kGame, {"--", "-odd.lvz"}, Action::Run, false, "-odd.lvz", ""},
      {&kGame, {"-"}, Action::Run, false, "-", ""},
      {&kGame, {"--windowed", "--help"}, Action::ShowHelp, false, "", ""},
      {&kGame, {"-h"}, Action::ShowHelp, false, "", ""},
      {&kGame, {"--version", "--bogus"}, Action::ShowVersion, false, "", ""},
      {&kGame, {"--bogus", "--help"}, Action::Refuse, false, "",
       "orbplay: unknown option '--bogus' (see orbplay --help)"},
      {&kGame, {"a.lvz", "b.lvz"}, Action::Refuse, false, "",
       "orbplay: only one LEVEL.lvz can be given (see orbplay --help)"},
      {&kEditor, {"--windowed"}, Action::Refuse, false, "",
       "orbcraft: unknown option '--windowed' (see orbcraft --help)"},
      {&kEditor, {"-x"}, Action::Refuse, false, "",
       "orbcraft: unknown option '-x' (see orbcraft --help)"},
      {&kEditor, {"/home/me/level/1.lvz"}, Action::Run, false, "/home/me/level/1.lvz", ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(*c.syntax, c.args);
    EXPECT_EQ(line.action, c.action);
    // The file and the window flag are compared only when the program is to run; for the other
    // actions this table makes no promise about them.
    if (c.action == Action::Run) {
      EXPECT_EQ(line.windowed, c.windowed);
      EXPECT_EQ(line.file, std::filesystem::path(c.file));
    }
    EXPECT_EQ(line.error, c.error);
  }
}

TEST(ParseCommandLine, ArgvSkipsTheProgramName) {
  const char* argv[] = {"/usr/games/orbplay", "--windowed", "x.lvz"};
  const CommandLine line = ParseCommandLine(kGame, 3, argv);
  EXPECT_TRUE(line.windowed);
  EXPECT_EQ(line.file, "x.lvz");
}

struct Answered {
  std::optional<int> status;
  std::string out, err;
};

// Runs both stages with string streams in place of the real output, so a test can tell which
// stream a text went to.
Answered Answer(const ProgramSyntax& syntax, std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status =
      AnswerCommandLine(syntax, ParseCommandLine(syntax, args), out, err);
  return {status, out.str(), err.str()};
}

TEST(AnswerCommandLine, HelpVersionAndRefusalsStopWithTheirStatus) {
  const Answered help = Answer(kGame, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // help begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: orbplay [OPTION]... [LEVEL.lvz]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--windowed"), std::string::npos);
  EXPECT_EQ(Answer(kEditor, {"--help"}).out.find("--windowed"), std::string::npos);

  const Answered version = Answer(kEditor, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("orbcraft (Marbloom 2) ") + ORB_VERSION + "\n");

  const Answered refused = Answer(kGame, {"--full"});
  // Status 2 marks a refused command line, and its message goes to the error stream only.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "orbplay: unknown option '--full' (see orbplay --help)\n");

  const Answered run = Answer(kGame, {"--windowed"});
  // No status means that there is nothing to answer and the program should start.
  EXPECT_FALSE(run.status.has_value());
  EXPECT_EQ(run.out + run.err, "");
}

}  // namespace
}  // namespace orb::cli
