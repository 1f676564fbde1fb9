/*
 * Turns program arguments into a CommandLine and then into output and an exit status.
 * ParseCommandLine only decides and prints nothing; AnswerCommandLine acts on its result, and an
 * empty return tells the caller to go on running. AnswerHelpOrVersion is a separate path that
 * works on raw arguments without a ProgramSyntax.
 */
#include "platform/cli/cmdline.h"

#include <vector>

namespace orb::cli {
namespace {

constexpr int kUsageError = 2;

// Starts from a fresh CommandLine, so a file or --windowed read before the error is not carried
// along.
CommandLine Refusal(const ProgramSyntax& syntax, const std::string& reason) {
  CommandLine line;
  line.action = Action::Refuse;
  line.error = std::string(syntax.name) + ": " + reason + " (see " + std::string(syntax.name) +
               " --help)";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const ProgramSyntax& syntax, std::span<const std::string_view> args) {
  CommandLine line;
  bool optionsEnded = false;
  bool haveFile = false;
  for (const std::string_view arg : args) {
    // A lone "-" and an empty argument count as files. After "--" everything does, even a second
    // "--".
    const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (isOption) {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        // Returns at once, so errors later in the arguments go unreported, while an earlier one
        // has already been refused.
        line.action = Action::ShowHelp;
        return line;
      } else if (arg == "--version") {
        line.action = Action::ShowVersion;
        return line;
      } else if (arg == "--windowed" && syntax.takesWindowed) {
        line.windowed = true;
      } else {
        return Refusal(syntax, "unknown option '" + std::string(arg) + "'");
      }
    } else if (haveFile) {
      return Refusal(syntax, "only one " + std::string(syntax.fileName) + " can be given");
    } else {
      line.file = std::filesystem::path(arg);
      haveFile = true;
    }
  }
  return line;
}

CommandLine ParseCommandLine(const ProgramSyntax& syntax, int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  // Skips the program name. The views point into argv, and the result keeps its own copy of the
  // file name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(syntax, args);
}

std::string HelpText(const ProgramSyntax& syntax) {
  const std::string name(syntax.name);
  const std::string file(syntax.fileName);
  std::string text = "Usage: " + name + " [OPTION]..." + " [" + file + "]\n" +
                     std::string(syntax.summary) + "\n\n" + "  " + file + "\n      " +
                     std::string(syntax.fileMeaning) + "\n";
  if (syntax.takesWindowed) {
    text += "  --windowed\n      play in an 800 x 600 window instead of full screen "
            "(F11 or Alt+Enter switch at any time)\n";
  }
  text += "  -h, --help\n      show this help and exit\n"
          "  --version\n      show the version and exit\n";
  return text;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " (Marbloom 2) " + ORB_VERSION + "\n";
}

std::optional<int> AnswerCommandLine(const ProgramSyntax& syntax, const CommandLine& line,
                                     std::ostream& out, std::ostream& err) {
  // Each action returns from its case; the final return covers only values outside the
  // enumeration.
  switch (line.action) {
    case Action::Run: return std::nullopt;
    case Action::ShowHelp: out << HelpText(syntax); return 0;
    case Action::ShowVersion: out << VersionText(syntax.name); return 0;
    case Action::Refuse: err << line.error << "\n"; return kUsageError;
  }
  return std::nullopt;
}

std::optional<int> AnswerHelpOrVersion(std::string_view program, std::string_view help,
                                       std::span<const std::string_view> args, std::ostream& out) {
  // Looks at every argument until one matches, giving "--" no special meaning.
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << help;
      return 0;
    }
    if (arg == "--version") {
      out << VersionText(program);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace orb::cli
