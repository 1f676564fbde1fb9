// orbassets: lists, extracts and packs the picture (.dxg) and wave (.dxw) collections.
#include <iostream>
#include <string_view>

#include "tools/orbassets/collection_file.h"
#include "tools/orbassets/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: orbassets list [--json] FILE\n"
    "       orbassets extract FILE DIR\n"
    "       orbassets pack MANIFEST OUT\n"
    "FILE is a picture (.dxg) or wave (.dxw) collection. extract writes one PNG per picture or\n"
    "WAV per wave and manifest.json; pack builds a .dxg or .dxw from such a manifest.\n";

int Usage() {
  std::cerr << kUsage;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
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
      return Usage();
    }
  } catch (const orb::orbassets::ToolError& e) {
    std::cerr << "orbassets: " << e.what() << '\n';
    return 2;
  }
  return 0;
}
