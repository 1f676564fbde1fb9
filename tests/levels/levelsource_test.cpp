// Level sources: what the compiler accepts and refuses, and that formatting reads back.
#include "levels/levelsource.h"

#include <gtest/gtest.h>

namespace orb::levels {
namespace {

// Parses level text with ParseLevelSource and checks the board, the error message, or the result
// of a round trip through FormatLevelSource. This source serves the two tests of accepted input;
// it mixes a comment line, uneven spacing, empty cells and several piece kinds. The refusal test
// builds small sources of its own, each with one thing wrong.
constexpr const char* kSource =
    "# a comment\n"
    "name: Little one\n"
    "size: 3\n"
    "pieces:\n"
    "L2 .  T16\n"
    "B4 O1 .\n"
    ".  T4 .\n"
    "surfaces:\n"
    "0 1 .\n"
    ". 3 0\n"
    "2 2 2\n";

TEST(LevelSource, ReadsPiecesAndSurfacesIntoAnEditorBoard) {
  const auto parsed = ParseLevelSource(kSource);
  ASSERT_TRUE(parsed) << parsed.error;
  const Board& board = parsed->board;
  EXPECT_EQ(parsed->name, "Little one");
  EXPECT_EQ(board.boardWidth, 3);
  EXPECT_EQ(board.boardHeight, 3);
  EXPECT_EQ(board.scrollX, -1);  // the editor's form of the reset
  struct Expect { int row, col; std::string_view kind; int image, surface; };
  // Each entry joins the token at the same place in the two grids. Row 0, column 2 has piece T16
  // and surface '.', which gives kObjectBall, image 16 and surface -1; an empty piece has kind ""
  // and image -1.
  for (const Expect& e : {Expect{0, 0, kind::kLand, 2, 0}, Expect{0, 1, "", -1, 1},
                          Expect{0, 2, kind::kObjectBall, 16, -1}, Expect{1, 0, kind::kBall, 4, -1},
                          Expect{1, 1, kind::kOther, 1, 3}, Expect{2, 1, kind::kObjectBall, 4, 2}}) {
    const tcell& cell = board.Cell(e.row, e.col);
    EXPECT_EQ(cell.Kind(), e.kind) << e.row << "," << e.col;
    EXPECT_EQ(cell.image, e.image) << e.row << "," << e.col;
    EXPECT_EQ(cell.surface, e.surface) << e.row << "," << e.col;
    EXPECT_EQ(cell.mark, -1);
  }
}

TEST(LevelSource, FormattedSourceReadsBackTheSameBoard) {
  const auto first = ParseLevelSource(kSource);
  ASSERT_TRUE(first);
  // The boards are compared, not the texts, so the formatter need not keep the comment or the
  // spacing of the source.
  const auto second = ParseLevelSource(FormatLevelSource(*first));
  ASSERT_TRUE(second) << second.error;
  EXPECT_EQ(second->name, first->name);
  for (std::size_t i = 0; i < first->board.cells.size(); ++i) {
    const tcell& a = first->board.cells[i];
    const tcell& b = second->board.cells[i];
    EXPECT_EQ(a.Kind(), b.Kind());
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.surface, b.surface);
  }
}

TEST(LevelSource, RefusesBrokenSourcesNamingTheLine) {
  const std::string body = "pieces:\n. .\n. .\nsurfaces:\n. .\n. .\n";
  // Line numbers count from 1 over the whole source. When the surfaces grid ends after one row,
  // the error names the last line present: name, size, pieces, two rows, the surfaces header and
  // one row make 7.
  const std::pair<std::string, std::string> kCases[] = {
      {"size: 2\n" + body, "line 1: expected 'name: <text>'"},
      {"name: x\nsize: 0\n" + body, "line 2: expected 'size: N' with N from 1 to 99"},
      {"name: x\nsize: 100\n" + body, "line 2: expected 'size: N' with N from 1 to 99"},
      {"name: x\nsize: 2\npieces:\n. .\n. X1\nsurfaces:\n. .\n. .\n", "line 5: bad piece token 'X1'"},
      {"name: x\nsize: 2\npieces:\n. .\nB16 .\nsurfaces:\n. .\n. .\n",
       "line 5: ball colour out of range in 'B16'"},
      {"name: x\nsize: 2\npieces:\n. .\nT17 .\nsurfaces:\n. .\n. .\n",
       "line 5: target colour out of range in 'T17'"},
      {"name: x\nsize: 2\npieces:\n. . .\n. .\nsurfaces:\n. .\n. .\n", "line 4: expected 2 cells, found 3"},
      {"name: x\nsize: 2\npieces:\n. .\n. .\nsurfaces:\n. -1\n. .\n", "line 7: bad surface token '-1'"},
      {"name: x\nsize: 2\npieces:\n. .\n. .\nsurfaces:\n. .\n", "line 7: the grid has fewer than 2 rows"},
      {"name: x\nsize: 2\npieces:\n. .\n. .\n. .\n", "line 6: expected 'surfaces:'"},
      {"name: x\nsize: 2\n" + body + "extra\n", "line 9: unexpected text after the surfaces"},
  };
  for (const auto& [text, error] : kCases) {
    const auto parsed = ParseLevelSource(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error, error) << text;
  }
}

}  // namespace
}  // namespace orb::levels
