/*
 * Gathers the level files of a folder and sorts them so that numbers inside their names count by
 * value. ListLevelFiles collects the matching paths and sorts them by file name with NaturalLess,
 * which walks two names side by side, taking digit runs as whole numbers and other characters one
 * at a time.
 */
#include "board/levellist.h"

#include <algorithm>
#include <cctype>

#include "platform/files/ascii.h"

namespace orb {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view DigitRun(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(start, end - start);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view runA = DigitRun(a, i);
      const std::string_view runB = DigitRun(b, j);
      const std::string_view numberA = WithoutLeadingZeros(runA);
      const std::string_view numberB = WithoutLeadingZeros(runB);
      // With the leading zeros gone, the longer run is the larger number and runs of equal length
      // compare as text. "2" comes before "10" because 1 digit is fewer than 2. Nothing is
      // converted to an integer, so a long run of digits cannot overflow.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i += runA.size();
      j += runB.size();
      continue;
    }
    const auto charA = static_cast<unsigned char>(files::LowerAscii(a[i]));
    const auto charB = static_cast<unsigned char>(files::LowerAscii(b[j]));
    if (charA != charB) return charA < charB;
    ++i;
    ++j;
  }
  // One name has run out: it goes first, so "a" comes before "ab".
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;  // equal but for case or leading zeros: still one fixed order
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& directory,
                                                  std::error_code& error) {
  std::vector<std::filesystem::path> files;
  // Construction and increment both report through `error` instead of throwing, and a failure ends
  // the loop with the paths found so far, which are still sorted.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    if (files::EndsWithIgnoringCase(it->path().filename().string(), ".lvz")) files.push_back(it->path());
  }
  std::ranges::sort(files, [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return NaturalLess(a.filename().string(), b.filename().string());
  });
  return files;
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& directory) {
  std::error_code error;
  return ListLevelFiles(directory, error);
}

}  // namespace orb
