// The command line of the two programs: --help, --version, one optional file and, for the
// game, --windowed. Parsing is kept apart from acting so each answer is testable. The tools,
// whose arguments are their own, share the answers to --help and --version.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace orb::cli {

// What a program accepts and how its help describes it.
struct ProgramSyntax {
  std::string_view name;          // "orbplay"
  std::string_view summary;       // one line saying what the program is
  std::string_view fileName;      // the optional file argument as help shows it: "LEVEL.lvz"
  std::string_view fileMeaning;   // what giving that file does
  bool takesWindowed = false;     // whether --windowed is an option
};

enum class Action { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
  Action action = Action::Run;
  bool windowed = false;
  std::filesystem::path file;  // empty when none was given
  std::string error;           // the one-line reason, when refused
};

// Reads the arguments after the program name. "--" ends the options, so a file may begin
// with "-". --help and --version win over anything after them.
CommandLine ParseCommandLine(const ProgramSyntax& syntax, std::span<const std::string_view> args);
CommandLine ParseCommandLine(const ProgramSyntax& syntax, int argc, const char* const* argv);

std::string HelpText(const ProgramSyntax& syntax);
// "NAME (Marbloom 2) VERSION" and a new line.
std::string VersionText(std::string_view program);

// Answers help, version and refusals on the given streams. Returns the exit status when the
// program is to stop here (0 after help or version, 2 after a refusal), nothing when it runs.
std::optional<int> AnswerCommandLine(const ProgramSyntax& syntax, const CommandLine& line,
                                     std::ostream& out, std::ostream& err);

// For a tool: when -h, --help or --version is among `args`, writes `help` or the version on
// `out` and returns 0 (the first of them wins); nothing otherwise.
std::optional<int> AnswerHelpOrVersion(std::string_view program, std::string_view help,
                                       std::span<const std::string_view> args, std::ostream& out);

}  // namespace orb::cli
