// The par table beside the shipped pack: one line for every level file, each with the fewest
// shots orbsolve finds for that file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/levelfile.h"
#include "par/par.h"
#include "platform/files/files.h"

namespace orb {
namespace {

// Runs orbsolve over the shipped level files and compares its shot counts with the par table in
// the same directory. Each reported file is read again as a board, whose fingerprint is the key
// for the table, so entries are matched by level and not by file name.
const std::filesystem::path kLevels = std::filesystem::path(ORB_DIST_DIR) / "level";

std::string OutputOf(const std::string& command) {
  std::string output;
  // The deleter calls pclose on every way out, which also waits for the command to end.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

TEST(ParTable, EveryShippedLevelHasOrbsolvesFewestShots) {
  const ReadResult<std::string> text = files::ReadFile(kLevels / par::kParTableFile, 1 << 20);
  ASSERT_TRUE(text) << text.error;
  const par::ParTable table = par::ParseParTable(*text);

  // The glob stays outside the quotes so that the shell expands it.
  const auto report = nlohmann::json::parse(
      OutputOf("'" + std::string(ORB_DIST_DIR) + "/orbsolve' --json '" + kLevels.string() + "'/*.lvz"));
  ASSERT_GE(report.size(), 100u);
  for (const auto& level : report) {
    const std::string file = level.at("file");
    SCOPED_TRACE(file);
    ASSERT_EQ(level.at("status"), "solved");
    Board board;
    ASSERT_EQ(ReadLevelFile(file, board, ViewForm::Game).status, LevelReadStatus::Loaded);
    const auto par = table.find(par::LevelFingerprint(board));
    ASSERT_NE(par, table.end()) << "not in the table";
    const int shots = level.at("shots");
    EXPECT_EQ(par->second, shots);
  }
  // Every reported level was found above, so a larger table must hold surplus entries.
  EXPECT_EQ(table.size(), report.size()) << "the table holds levels that are not shipped";
}

}  // namespace
}  // namespace orb
