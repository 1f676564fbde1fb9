// levelc: compiles level sources into level files, as the editor would save them.
//   levelc OUTDIR SOURCE.txt...   writes OUTDIR/<name of the source>.lvz for each source
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "board/levelfile.h"
#include "levels/levelsource.h"
#include "platform/cli/cmdline.h"

namespace {

// A 99 x 99 level takes some 100 kB of source; comments may add to it.
constexpr std::uintmax_t kMaxSourceSize = 4 << 20;
constexpr const char* kUsage = "usage: levelc OUTDIR SOURCE.txt...\n";
constexpr const char* kHelp =
    "Compiles level sources (the text form of levels/README.md) into level files, as the\n"
    "editor saves them: OUTDIR/NAME.lvz for each SOURCE named NAME.txt.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when every source was compiled; 1 when a source cannot be read, is not a\n"
    "regular file, is wrong (\"file: line N: what is wrong\") or its level cannot be written;\n"
    "2 for wrong arguments.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::string help = std::string(kUsage) + "\n" + kHelp;
  if (const auto answered = orb::cli::AnswerHelpOrVersion("levelc", help, args, std::cout)) return *answered;
  for (const std::string_view arg : args) {
    if (arg.starts_with("-")) {
      std::cerr << "levelc: unknown option " << arg << " (levelc --help lists the options)\n";
      return 2;
    }
  }
  if (argc < 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    // A FIFO or a device would keep the reader waiting: only regular files of a source's
    // plausible size are read.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(source, error);
    if (!regular || std::filesystem::file_size(source, error) > kMaxSourceSize) {
      std::cerr << source.string() << ": cannot read: "
                << (error ? error.message() : regular ? "larger than a level source can be" : "not a regular file") << "\n";
      status = 1;
      continue;
    }
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << source.string() << ": cannot read\n";
      status = 1;
      continue;
    }
    const auto parsed = orb::levels::ParseLevelSource(text.str());
    if (!parsed) {
      std::cerr << source.string() << ": " << parsed.error << "\n";
      status = 1;
      continue;
    }
    const std::filesystem::path target = outDir / source.filename().replace_extension(".lvz");
    const orb::WriteResult written = orb::WriteLevelFile(target, parsed->board);
    if (!written.ok) {
      std::cerr << target.string() << ": " << written.error << "\n";
      status = 1;
    }
  }
  return status;
}
