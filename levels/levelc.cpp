// levelc: compiles level sources into level files, as the editor would save them.
//   levelc OUTDIR SOURCE.txt...   writes OUTDIR/<name of the source>.lvz for each source
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "board/levelfile.h"
#include "levels/levelsource.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: levelc OUTDIR SOURCE.txt...\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << source.string() << ": cannot read\n";
      status = 1;
      continue;
    }
    const orb::levels::ParseResult parsed = orb::levels::ParseLevelSource(text.str());
    if (!parsed.level) {
      std::cerr << source.string() << ": " << parsed.error << "\n";
      status = 1;
      continue;
    }
    const std::filesystem::path target = outDir / source.filename().replace_extension(".lvz");
    const orb::LevelWriteResult written = orb::WriteLevelFile(target, parsed.level->board);
    if (!written.ok) {
      std::cerr << target.string() << ": " << written.error << "\n";
      status = 1;
    }
  }
  return status;
}
