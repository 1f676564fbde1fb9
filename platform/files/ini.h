// INI text: reading one section, and setting keys while keeping the rest of a hand-edited
// file (other sections and keys, comments, blank lines) as it was. Lines may be of any length
// and end in "\n", "\r\n" or a lone "\r".
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orb::files {

// The keys of `section` and their values, by libinih's rules: names compare ignoring case
// (keys come back in lower case), blanks around names and values are dropped, lines starting
// with ';' or '#' are comments, and ';' after a blank starts a comment. When a key occurs more
// than once (also in a repeated section), the first occurrence counts.
std::map<std::string, std::string> ReadIniSection(std::string_view text, std::string_view section);

using IniEntry = std::pair<std::string_view, std::string_view>;

// `text` with every key of `values` set in `section`. The first line of a key is rewritten in
// place (its spelling, blanks and trailing comment kept); missing keys are added after the
// section's last entry, in the order given; a missing section is added at the end. Every other
// line is kept byte for byte. ReadIniSection of the result gives the new values.
std::string SetIniValues(std::string_view text, std::string_view section,
                         std::span<const IniEntry> values);

}  // namespace orb::files
