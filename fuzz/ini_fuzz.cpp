// Feeds arbitrary text to the INI reader and writer. The reader must read what libinih reads
// wherever libinih can read the text whole; setting the nine option keys in any text must give
// a file from which the reader reads exactly those values back.
#include <ini.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/ini.h"

namespace {

// libinih cuts lines longer than its buffer, stops at a zero byte and ends lines only at "\n";
// it keeps the name of the last entry, which an indented line after it continues, in 50 bytes,
// so it files such a line under a cut name where the name is longer.
bool ReadableByLibinih(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.size() > 150 || std::min(line.find_first_of("=:"), line.size()) > 49 ||
        line.substr(0, line.size() - (line.ends_with('\r') ? 1 : 0)).find('\r') !=
            std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::map<std::string, std::string> LibinihSection(std::string_view text, const char* section) {
  struct Reader {
    const char* section;
    std::map<std::string, std::string> values;
  } reader{section, {}};
  const std::string terminated(text);
  ini_parse_string(
      terminated.c_str(),
      [](void* user, const char* sectionName, const char* name, const char* value) {
        auto& r = *static_cast<Reader*>(user);
        if (strcasecmp(sectionName, r.section) == 0) {
          std::string key(name);
          for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          r.values.emplace(std::move(key), value);
        }
        return 1;
      },
      &reader);
  return reader.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = orb::files::ReadIniSection(text, "OPTION");
  if (ReadableByLibinih(text) && read != LibinihSection(text, "OPTION")) std::abort();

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
