/*
 * Turns the text form of a level into a board and back. Parsing first drops blank and comment
 * lines while keeping the original line numbers, then walks the remaining lines in a fixed order:
 * name, size, the pieces grid, the surfaces grid. Both grids share one loop that differs only in
 * the function that sets a cell. The first fault ends the parse with a message naming its line.
 * Formatting writes the same parts in the same order, with tokens the parser accepts.
 */
#include "levels/levelsource.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace orb::levels {
namespace {

constexpr int kMinSize = 1;
constexpr int kBallColours = 16;  // ball items 0..15
// Targets take one number more than balls: T16 passes where B16 is refused.
constexpr int kFilledTarget = 16;

// The text is a view into the caller's source, so a Line must not outlive it. Numbers start at 1
// and count blank and comment lines too, so that messages match an editor.
struct Line {
  int number;
  std::string_view text;
};

// Splits at blanks. Carriage returns count as blanks, so grid rows with Windows line ends parse
// alike.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t\r", pos);
    if (begin == std::string_view::npos) break;
    // The last token has no blank after it; min turns npos into the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \t\r", begin), text.size());
    tokens.push_back(text.substr(begin, end - begin));
    pos = end;
  }
  return tokens;
}

// Accepts a token only if the whole of it is one number that fits an int and is not negative: "7"
// gives 7, while "", "7x" and "-1" give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Sets one cell from a piece token; returns an error text or empty.
std::string SetPiece(tcell& cell, std::string_view token) {
  if (token == ".") return {};
  // A lone letter such as "L" has no index and is refused as a bad token.
  const std::optional<int> index = token.size() > 1 ? Number(token.substr(1)) : std::nullopt;
  if (!index) return "bad piece token '" + std::string(token) + "'";
  switch (token[0]) {
    case 'L': cell.SetKind(kind::kLand); break;
    case 'O': cell.SetKind(kind::kOther); break;
    case 'B':
      if (*index >= kBallColours) return "ball colour out of range in '" + std::string(token) + "'";
      cell.SetKind(kind::kBall);
      break;
    case 'T':
      if (*index > kFilledTarget) return "target colour out of range in '" + std::string(token) + "'";
      cell.SetKind(kind::kObjectBall);
      break;
    default: return "bad piece token '" + std::string(token) + "'";
  }
  cell.image = *index;
  return {};
}

// Surface numbers have no upper limit here beyond that of int.
std::string SetSurface(tcell& cell, std::string_view token) {
  if (token == ".") return {};
  const std::optional<int> index = Number(token);
  if (!index) return "bad surface token '" + std::string(token) + "'";
  cell.surface = *index;
  return {};
}

// The reverse of SetPiece. A cell of a kind without a letter is written as empty.
std::string PieceToken(const tcell& cell) {
  const std::string index = std::to_string(cell.image);
  if (cell.KindIs(kind::kLand)) return "L" + index;
  if (cell.KindIs(kind::kBall)) return "B" + index;
  if (cell.KindIs(kind::kOther)) return "O" + index;
  if (cell.KindIs(kind::kObjectBall)) return "T" + index;
  return ".";
}

ReadResult<LevelSource> Fail(int line, const std::string& what) {
  return ReadResult<LevelSource>::Failed("line " + std::to_string(line) + ": " + what);
}

}  // namespace

ReadResult<LevelSource> ParseLevelSource(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    const auto tokens = Tokens(line);
    // Lines are dropped only after being counted. The test looks at the first token, so an
    // indented '#' also starts a comment.
    if (!tokens.empty() && !tokens.front().starts_with('#')) lines.push_back({number, line});
    pos = end + 1;
  }

  LevelSource level;
  std::size_t next = 0;
  // Consumes the next line only when it starts with the key, at its very first character;
  // otherwise `next` stays put and the caller can report that line.
  auto field = [&](std::string_view key) -> std::optional<std::string_view> {
    if (next >= lines.size() || !lines[next].text.starts_with(key)) return std::nullopt;
    std::string_view value = lines[next++].text.substr(key.size());
    const std::size_t begin = value.find_first_not_of(" \t");
    const std::size_t end = value.find_last_not_of(" \t\r");
    return begin == std::string_view::npos ? std::string_view{} : value.substr(begin, end - begin + 1);
  };
  const int lastLine = lines.empty() ? number : lines.back().number;
  auto lineOf = [&] { return next < lines.size() ? lines[next].number : lastLine; };

  // Taken before field() moves on, so that an empty name is reported on its own line and not on
  // the one after.
  const int nameLine = lineOf();
  const auto name = field("name:");
  if (!name || name->empty()) return Fail(nameLine, "expected 'name: <text>'");
  level.name = std::string(*name);
  const int sizeLine = lineOf();
  const auto sizeText = field("size:");
  const std::optional<int> size = sizeText ? Number(*sizeText) : std::nullopt;
  if (!size || *size < kMinSize || *size > kMaxBoardSize) {
    return Fail(sizeLine, "expected 'size: N' with N from 1 to 99");
  }
  level.board.boardWidth = level.board.boardHeight = *size;
  // A '.' token changes nothing, so such cells keep the state the reset gives them.
  ResetBoard(level.board, ViewForm::Editor);

  // Pieces come before surfaces, and each grid needs exactly size rows of size tokens.
  for (auto [header, set] : {std::pair{"pieces:", &SetPiece}, std::pair{"surfaces:", &SetSurface}}) {
    if (!field(header)) return Fail(lineOf(), std::string("expected '") + header + "'");
    for (int row = 0; row < *size; ++row) {
      if (next >= lines.size()) return Fail(lastLine, "the grid has fewer than " + std::to_string(*size) + " rows");
      const Line& line = lines[next++];
      const auto tokens = Tokens(line.text);
      if (int(tokens.size()) != *size) {
        return Fail(line.number, "expected " + std::to_string(*size) + " cells, found " +
                                     std::to_string(tokens.size()));
      }
      for (int col = 0; col < *size; ++col) {
        const std::string error = set(level.board.Cell(row, col), tokens[std::size_t(col)]);
        if (!error.empty()) return Fail(line.number, error);
      }
    }
  }
  if (next < lines.size()) return Fail(lines[next].number, "unexpected text after the surfaces");
  return {std::move(level), {}};
}

std::string FormatLevelSource(const LevelSource& level) {
  std::ostringstream out;
  const Board& board = level.board;
  out << "name: " << level.name << "\nsize: " << board.boardWidth << "\npieces:\n";
  auto grid = [&](auto tokenOf) {
    for (int row = 0; row < board.boardWidth; ++row) {
      std::string line;
      for (int col = 0; col < board.boardHeight; ++col) {
        std::string token = tokenOf(board.Cell(row, col));
        // Pads to three characters plus a space so that columns line up; a longer token such as
        // "L123" is kept whole and only shifts its row.
        token.resize(std::max<std::size_t>(token.size(), 3), ' ');
        line += token + " ";
      }
      out << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
    }
  };
  grid(PieceToken);
  out << "surfaces:\n";
  grid([](const tcell& cell) { return cell.surface < 0 ? std::string(".") : std::to_string(cell.surface); });
  return out.str();
}

}  // namespace orb::levels
