/*
 * Checks reading one INI section into a map and setting keys in INI text while leaving the rest of
 * it alone. Both functions work on strings in memory, so no disk is involved. The parameterised
 * cases chain them: SetIniValues rewrites the text, the result is compared byte for byte, and
 * ReadIniSection must then find the new values in it.
 */
#include "platform/files/ini.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orb::files {
namespace {

using Values = std::map<std::string, std::string>;

// Section and key names match in any letter case, and keys come out in lower case. [option] and
// [OPTION] are read as one section, in which the first autosave, 1, beats the later 0. A semicolon
// opens a comment only after a blank, so yes;no stays whole, and the broken line does not stop
// speed from being read.
TEST(IniRead, ReadsOneSectionLikeLibinih) {
  const std::string text =
      "; options of the game\n"
      "[Other]\n"
      "autosave=7\n"
      "[option]\r\n"
      "  AutoSave = 1 ; on\r\n"
      "# a comment\n"
      "music=yes;no\n"
      "sound:0\n"
      "autosave=0\n"
      "broken line\n"
      "[OPTION]\n"
      "speed=2\n";
  EXPECT_EQ(ReadIniSection(text, "OPTION"),
            (Values{{"autosave", "1"}, {"music", "yes;no"}, {"sound", "0"}, {"speed", "2"}}));
  EXPECT_EQ(ReadIniSection(text, "missing"), Values{});
  EXPECT_EQ(ReadIniSection("", "OPTION"), Values{});
}

// Every case sets a=1 and b=2 in section S; what the rest of the file holds must survive.
struct SetCase {
  // Becomes part of the generated test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::string before;
  std::string after;
};

class IniSet : public testing::TestWithParam<SetCase> {};

TEST_P(IniSet, RewritesOnlyTheKeysItSets) {
  const std::vector<IniEntry> values = {{"a", "1"}, {"b", "2"}};
  const std::string after = SetIniValues(GetParam().before, "S", values);
  EXPECT_EQ(after, GetParam().after);
  const Values read = ReadIniSection(after, "S");
  EXPECT_EQ(read.at("a"), "1");
  EXPECT_EQ(read.at("b"), "2");
}

// A missing key goes after the section's last entry, before the blank line and comment that lead
// to the next section, and takes the line ending of the entry above it. An indented line continues
// the entry before it, so b=9 under a=0 is not a key b. For the same reason b=2 under a bare
// header is followed by a repeated [S]: without it the indented lines would become part of b.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSet,
    testing::Values(
        SetCase{"empty", "", "[S]\na=1\nb=2\n"},
        SetCase{"other_section_only", "[T]\nx=5", "[T]\nx=5\n\n[S]\na=1\nb=2\n"},
        SetCase{"replaces_in_place", "[S]\nb=0\na=0\n", "[S]\nb=2\na=1\n"},
        SetCase{"keeps_spelling_blanks_comment", "[s]\n  A = x ; note\r\n",
                "[s]\n  A = 1 ; note\r\nb=2\r\n"},
        SetCase{"appends_after_last_entry",
                "; top\n[S]\na=0\nkeep=9\n\n; about T\n[T]\na=3\n",
                "; top\n[S]\na=1\nkeep=9\nb=2\n\n; about T\n[T]\na=3\n"},
        SetCase{"header_without_newline", "[S]", "[S]\na=1\nb=2\n"},
        SetCase{"last_entry_without_newline", "[S]\na=0", "[S]\na=1\nb=2\n"},
        SetCase{"first_of_repeated_keys_and_sections", "[S]\na=0\na=5\n[S]\nb=0\nb=6\n",
                "[S]\na=1\na=5\n[S]\nb=2\nb=6\n"},
        SetCase{"empty_value", "[S]\na=\nb= ;c\n", "[S]\na=1\nb=2 ;c\n"},
        SetCase{"continuation_line_stays_with_its_key", "[S]\na=0\n  b=9\n",
                "[S]\na=1\n  b=9\nb=2\n"},
        SetCase{"indented_lines_after_a_bare_header", "[S]\n  [S]\n  a=0\n",
                "[S]\nb=2\n[S]\n  [S]\n  a=1\n"},
        SetCase{"byte_order_mark", "\xEF\xBB\xBF[S]\na=0\n", "\xEF\xBB\xBF[S]\na=1\nb=2\n"}),
    [](const testing::TestParamInfo<SetCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace orb::files
