// The painters through a recording canvas: the grid's lines, the two passes back to front,
// where pictures stand, which patterns are drawn, and placeholders for foreign indexes.
#include "editor/painting.h"

#include <gtest/gtest.h>

#include "editor/document.h"
#include "fixtures.h"

namespace orb::editor {
namespace {

struct Call {
  std::string what;  // "line", "picture", "placeholder"
  int list = -1, item = -1, pattern = -1;
  tpoint a{}, b{};
};

class RecordingCanvas : public Canvas {
 public:
  std::vector<Call> calls;
  void Line(tpoint from, tpoint to) override { calls.push_back({"line", -1, -1, -1, from, to}); }
  void Picture(int list, int item, int pattern, tpoint at) override {
    calls.push_back({"picture", list, item, pattern, at, {}});
  }
  void Placeholder(tpoint top) override { calls.push_back({"placeholder", -1, -1, -1, top, {}}); }
};

TEST(EditorPainting, GridOfANewBoardIs16And16LinesFromTheTopCorner) {
  const Document doc;
  RecordingCanvas canvas;
  DrawGrid(doc.board, canvas);
  ASSERT_EQ(canvas.calls.size(), 32u);
  EXPECT_EQ(canvas.calls[0].a, (tpoint{691, 1}));
  EXPECT_EQ(canvas.calls[0].b, (tpoint{1, 316}));
  EXPECT_EQ(canvas.calls[16].a, (tpoint{691, 1}));
  EXPECT_EQ(canvas.calls[16].b, (tpoint{1381, 316}));
  EXPECT_EQ(canvas.calls[15].b, (tpoint{691, 631}));  // the bottom corner ends both families
  EXPECT_EQ(canvas.calls[31].b, (tpoint{691, 631}));
}

TEST(EditorPainting, SurfacesFirstThenPiecesBackToFrontAnchoredOnTheDiamond) {
  Document doc;
  ASSERT_TRUE(doc.ApplyGridSize("3", "3"));
  const ImageLists lists = testing::SampleLists();
  auto put = [&](int row, int col, std::string_view kind, int image, int surface) {
    tcell& cell = doc.board.Cell(row, col);
    cell.SetKind(kind);
    cell.image = image;
    cell.surface = surface;
  };
  put(2, 2, kind::kBall, 1, 0);     // front
  put(0, 1, kind::kLand, 5, -1);    // diagonal 1, left
  put(1, 0, kind::kOther, 0, -1);   // diagonal 1, right
  put(0, 0, kind::kObjectBall, 3, 1);  // back
  RecordingCanvas canvas;
  DrawCells(doc.board, lists, 2, canvas);

  ASSERT_EQ(canvas.calls.size(), 6u);
  const auto expect = [&](std::size_t i, int list, int item, int pattern, int row, int col, int height) {
    const Call& call = canvas.calls[i];
    EXPECT_EQ(call.what, "picture") << i;
    EXPECT_EQ(call.list, list) << i;
    EXPECT_EQ(call.item, item) << i;
    EXPECT_EQ(call.pattern, pattern) << i;
    const tpoint top = doc.board.Shape(row, col).top;
    EXPECT_EQ(call.a, (tpoint{top.x - 46 + 1, top.y + 42 - height + 1})) << i;
  };
  expect(0, PageIndex(Page::Surface), 1, 0, 0, 0, 42);
  expect(1, PageIndex(Page::Surface), 0, 0, 2, 2, 42);
  expect(2, PageIndex(Page::ObjectBall), 3, 2, 0, 0, 60);  // kinds "2" and "3" show the animation pattern
  expect(3, PageIndex(Page::Land), 5, 0, 0, 1, 42);
  expect(4, PageIndex(Page::Other), 0, 2, 1, 0, 50);
  expect(5, PageIndex(Page::Ball), 1, 0, 2, 2, 60);
}

TEST(EditorPainting, MissingPatternsDrawNothingAndForeignIndexesAPlaceholder) {
  Document doc;
  ASSERT_TRUE(doc.ApplyGridSize("2", "2"));
  const ImageLists lists = testing::SampleLists();
  doc.board.Cell(0, 0).SetKind(kind::kOther);  // four patterns, pattern 7 asked
  doc.board.Cell(0, 0).image = 0;
  doc.board.Cell(0, 1).SetKind(kind::kLand);
  doc.board.Cell(0, 1).image = 6;  // the land list has six items
  doc.board.Cell(1, 0).surface = 2;  // the surface list has two
  doc.board.Cell(1, 1).SetKind(kind::kBall);  // a ball without an image
  doc.board.Cell(1, 1).SetKind("-1");  // the game's empty: nothing drawn
  RecordingCanvas canvas;
  DrawCells(doc.board, lists, 7, canvas);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].what, "placeholder");
  const tpoint surfaceTop = doc.board.Shape(1, 0).top;
  EXPECT_EQ(canvas.calls[0].a, (tpoint{surfaceTop.x + 1, surfaceTop.y + 1}));
  EXPECT_EQ(canvas.calls[1].what, "placeholder");
}

}  // namespace
}  // namespace orb::editor
