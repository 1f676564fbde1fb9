// Feeds arbitrary text to the INI reader and writer. Setting the nine option keys in any text
// must give a file from which libinih reads exactly those values back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/ini.h"

namespace {

// libinih cuts lines longer than its buffer and stops at a zero byte; such files are not ones
// the rewrite can promise anything about.
bool ReadableByLibinih(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end - start > 150) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orb::files::ReadIniSection(text, "OPTION");
  if (!ReadableByLibinih(text)) return 0;

  static const char* const kKeys[] = {"autosave", "backgroundmusic", "soundeffect",
                                      "srs_slow", "srs_normal",      "srs_fast",
                                      "bts_slow", "bts_normal",      "bts_fast"};
  std::vector<orb::files::IniEntry> entries;
  for (std::size_t i = 0; i < std::size(kKeys); ++i) entries.emplace_back(kKeys[i], i % 2 ? "1" : "0");
  const std::string written = orb::files::SetIniValues(text, "OPTION", entries);
  const auto values = orb::files::ReadIniSection(written, "OPTION");
  for (const auto& [key, value] : entries) {
    const auto found = values.find(std::string(key));
    if (found == values.end() || found->second != value) std::abort();
  }
  return 0;
}
