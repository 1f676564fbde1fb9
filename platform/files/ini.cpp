#include "platform/files/ini.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files/ascii.h"

namespace orb::files {
namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where the line starting at `pos` ends, its line break included: "\n", "\r\n" or a lone "\r".
std::size_t NextLine(std::string_view text, std::size_t pos) {
  const std::size_t brk = text.find_first_of("\r\n", pos);
  if (brk == std::string_view::npos) return text.size();
  return text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? brk + 2 : brk + 1;
}

bool EndsLine(std::string_view text) {
  return text.ends_with('\n') || text.ends_with('\r');
}

// The line without its line break.
std::string_view Content(std::string_view line) {
  return line.substr(0, line.find_first_of("\r\n"));
}

// The line rules of the reader and the writer, the same for both, so that a line is rewritten
// exactly where the reader finds the key. They are libinih's, for lines of any length.

// The first of `stops` at or after `from`, or a ';' that follows a blank (an inline comment).
std::size_t FindStopOrComment(std::string_view line, std::size_t from, std::string_view stops) {
  bool afterBlank = false;
  for (std::size_t i = from; i < line.size(); ++i) {
    if (stops.find(line[i]) != std::string_view::npos || (afterBlank && line[i] == ';')) return i;
    afterBlank = IsBlank(line[i]);
  }
  return line.size();
}

enum class LineKind { Other, Section, Entry, Continuation };

struct IniLine {
  LineKind kind = LineKind::Other;
  std::string_view name;  // of a section or an entry
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

IniLine ClassifyLine(std::string_view line, bool firstLine, bool continuable) {
  std::size_t start = firstLine && line.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::size_t end = line.size();
  while (end > start && IsBlank(line[end - 1])) --end;
  line = line.substr(0, end);
  const std::size_t textStart = start;
  while (start < end && IsBlank(line[start])) ++start;

  IniLine result;
  if (start == end || line[start] == ';' || line[start] == '#') return result;
  if (continuable && (start > 0 || textStart > 0)) {
    result.kind = LineKind::Continuation;
    return result;
  }
  if (line[start] == '[') {
    const std::size_t close = FindStopOrComment(line, start + 1, "]");
    if (close < end && line[close] == ']') {
      result.kind = LineKind::Section;
      result.name = line.substr(start + 1, close - start - 1);
    }
    return result;
  }
  const std::size_t equals = FindStopOrComment(line, start, "=:");
  if (equals == end || (line[equals] != '=' && line[equals] != ':')) return result;
  std::size_t nameEnd = equals;
  while (nameEnd > start && IsBlank(line[nameEnd - 1])) --nameEnd;
  std::size_t valueBegin = equals + 1;
  std::size_t valueEnd = FindStopOrComment(line, valueBegin, "");
  while (valueBegin < valueEnd && IsBlank(line[valueBegin])) ++valueBegin;
  while (valueEnd > valueBegin && IsBlank(line[valueEnd - 1])) --valueEnd;
  if (valueBegin == valueEnd) valueBegin = valueEnd = equals + 1;  // keeps "= ;note" a comment
  result.kind = LineKind::Entry;
  result.name = line.substr(start, nameEnd - start);
  result.valueBegin = valueBegin;
  result.valueEnd = valueEnd;
  return result;
}

// Whether the first line of `text` that is neither blank nor a comment is indented, so that
// libinih would read it as the value of an entry written just before `text`.
bool StartsWithContinuation(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t next = NextLine(text, pos);
    const LineKind kind = ClassifyLine(Content(text.substr(pos, next - pos)), false, true).kind;
    if (kind != LineKind::Other) return kind == LineKind::Continuation;
    pos = next;
  }
  return false;
}

}  // namespace

std::map<std::string, std::string> ReadIniSection(std::string_view text,
                                                  std::string_view section) {
  std::map<std::string, std::string> values;
  bool inSection = false;
  bool continuable = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t next = NextLine(text, pos);
    const std::string_view line = Content(text.substr(pos, next - pos));
    const IniLine parsed = ClassifyLine(line, pos == 0, continuable);
    if (parsed.kind == LineKind::Section) {
      continuable = false;
      inSection = EqualIgnoringCase(parsed.name, section);
    } else if (parsed.kind == LineKind::Entry) {
      continuable = !parsed.name.empty();
      if (inSection) {
        // The first occurrence stays; continuation lines add nothing to these values.
        values.emplace(LowerAscii(parsed.name),
                       line.substr(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin));
      }
    }
    pos = next;
  }
  return values;
}

std::string SetIniValues(std::string_view text, std::string_view section,
                         std::span<const IniEntry> values) {
  const std::string_view eol =
      text.find("\r\n") != std::string_view::npos ? "\r\n"
      : text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos
          ? "\r"
          : "\n";
  std::vector<bool> written(values.size(), false);
  std::string out;
  std::size_t insertAt = std::string::npos;  // after the last entry of the first such section
  bool inSection = false;
  bool inFirstSection = false;
  bool continuable = false;

  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t next = NextLine(text, pos);
    const std::string_view line = text.substr(pos, next - pos);
    const IniLine parsed = ClassifyLine(Content(line), pos == 0, continuable);
    std::string_view rest = line;
    switch (parsed.kind) {
      case LineKind::Section:
        continuable = false;
        inSection = EqualIgnoringCase(parsed.name, section);
        inFirstSection = inSection && insertAt == std::string::npos;
        if (inFirstSection) insertAt = out.size() + line.size();
        break;
      case LineKind::Entry:
        continuable = !parsed.name.empty();
        for (std::size_t i = 0; inSection && i < values.size(); ++i) {
          if (written[i] || !EqualIgnoringCase(parsed.name, values[i].first)) continue;
          written[i] = true;
          out.append(line.substr(0, parsed.valueBegin)).append(values[i].second);
          rest = line.substr(parsed.valueEnd);
          break;
        }
        [[fallthrough]];
      case LineKind::Continuation:
        if (inFirstSection) insertAt = out.size() + rest.size();
        break;
      case LineKind::Other:
        break;
    }
    out.append(rest);
    pos = next;
  }

  std::string missing;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!written[i]) missing.append(values[i].first).append("=").append(values[i].second).append(eol);
  }
  if (insertAt == std::string::npos) {
    if (!out.empty()) out.append(EndsLine(out) ? "" : eol).append(eol);
    out.append("[").append(section).append("]").append(eol).append(missing);
    return out;
  }
  if (!missing.empty() && insertAt == out.size() && !EndsLine(out)) {
    out.append(eol);
    insertAt = out.size();
  }
  // After a header with no entries, indented lines are entries or headers of their own; the
  // header repeated keeps them from becoming the value of the last added entry.
  if (!missing.empty() && StartsWithContinuation(std::string_view(out).substr(insertAt))) {
    missing.append("[").append(section).append("]").append(eol);
  }
  out.insert(insertAt, missing);
  return out;
}

}  // namespace orb::files
