// orbassets: lists, extracts and packs the picture (.dxg) and wave (.dxw) collections.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/cmdline.h"
#include "tools/orbassets/collection_file.h"
#include "tools/orbassets/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: orbassets list [--json] FILE\n"
    "       orbassets extract FILE DIR\n"
    "       orbassets pack MANIFEST OUT\n";

constexpr const char* kHelp =
    "Lists, extracts and builds the game's picture (.dxg) and wave (.dxw) collections.\n"
    "\n"
    "  list [--json] FILE     one line per item of FILE (or a JSON array of objects)\n"
    "  extract FILE DIR       write each picture as a PNG or each wave as a WAV into DIR,\n"
    "                         with DIR/manifest.json holding every item's properties\n"
    "  pack MANIFEST OUT      build the collection OUT (.dxg or .dxw) from a manifest and\n"
    "                         the files it names, as extract writes them\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Exit status: 0 on success; 1 for wrong arguments (the usage on stderr); 2 for an unknown\n"
    "option, or with a one-line message when a file cannot be read, is not what it should be,\n"
    "or cannot be written.\n";

// Status 1 is for a wrong command or number of arguments; an unknown option returns 2 from main.
int Usage() {
  std::cerr << kUsage;
  return 1;
}

}  // namespace

// Checks run from the general to the particular: no arguments, help or version, unknown options,
// the kind of input file, then the command itself.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string help = std::string(kUsage) + "\n" + kHelp;
  // This must come before the option check below, which would refuse --help as unknown.
  if (const auto answered = orb::cli::AnswerHelpOrVersion("orbassets", help, args, std::cout)) return *answered;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The one option let through is --json right after list. Any other argument that starts with a
    // dash is refused, so a file called "-a.dxg" has to be given as "./-a.dxg".
    if (args[i].starts_with("-") && !(args[0] == "list" && i == 1 && args[i] == "--json")) {
      std::cerr << "orbassets: unknown option " << args[i] << " (orbassets --help lists the commands)\n";
      return 2;
    }
  }
  // The file a command reads first must be a regular file: a FIFO or a device would keep the
  // reader waiting.
  if (args.size() >= 2) {
    // With three arguments and --json second, the file is the third; the option check has already
    // limited that form to list.
    const std::filesystem::path input = args.size() == 3 && args[1] == "--json" ? args[2] : args[1];
    std::error_code error;
    // A path that does not exist passes, so that the command reports it with the reader's own
    // message. A folder is stopped here.
    if (std::filesystem::exists(input, error) && !std::filesystem::is_regular_file(input, error)) {
      std::cerr << "orbassets: cannot open " << input.string() << ": not a regular file\n";
      return 2;
    }
  }
  try {
    if (args[0] == "list" && args.size() == 2) {
      orb::orbassets::List(args[1], false, std::cout);
    } else if (args[0] == "list" && args.size() == 3 && args[1] == "--json") {
      orb::orbassets::List(args[2], true, std::cout);
    } else if (args[0] == "extract" && args.size() == 3) {
      orb::orbassets::Extract(args[1], args[2], std::cout);
    } else if (args[0] == "pack" && args.size() == 3) {
      orb::orbassets::Pack(args[1], args[2], std::cout);
    } else {
      // Reached by an unknown command as well as by a known one with the wrong number of
      // arguments.
      return Usage();
    }
  } catch (const orb::orbassets::ToolError& e) {
    std::cerr << "orbassets: " << e.what() << '\n';
    return 2;
  }
  return 0;
}
