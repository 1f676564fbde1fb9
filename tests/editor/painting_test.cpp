// The painters through a recording canvas: the grid's lines, the two passes back to front,
// where pictures stand, which patterns are drawn, and placeholders for foreign indexes.
#include "editor/painting.h"

#include <gtest/gtest.h>

#include "board/drawing.h"
#include "editor/document.h"
#include "fixtures.h"

namespace orb::editor {
namespace {

// The -1 stays where a call has no such value. A line uses both points, its two ends; a picture or
// a placeholder uses `a` alone, the place it is drawn at.
struct Call {
  std::string what;  // "line", "picture", "placeholder"
  int list = -1, item = -1, pattern = -1;
  tpoint a{}, b{};
};

class RecordingCanvas : public Canvas {
 public:
  // In the order of painting, so a later entry lies on top of an earlier one.
  std::vector<Call> calls;
  void Line(tpoint from, tpoint to) override { calls.push_back({"line", -1, -1, -1, from, to}); }
  void Picture(int list, int item, int pattern, tpoint at) override {
    calls.push_back({"picture", list, item, pattern, at, {}});
  }
  void Placeholder(tpoint top) override { calls.push_back({"placeholder", -1, -1, -1, top, {}}); }
};

// A new board has 15 x 15 cells, so each direction needs 16 lines, recorded one family after the
// other. A cell is 46 across and 21 down: from (691, 1) the left corner is at 691 - 15 * 46 = 1
// and 1 + 15 * 21 = 316, and another 15 cells lead to the bottom corner at (691, 631).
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
  // A surface of -1 means none, so the four cells below give two surfaces and four pieces, six
  // pictures in all.
  auto put = [&](int row, int col, std::string_view kind, int image, int surface) {
    tcell& cell = doc.board.Cell(row, col);
    cell.SetKind(kind);
    cell.image = image;
    cell.surface = surface;
  };
  // The front piece is put down first and the back one last, so the expected order cannot come
  // from the order of placing.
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
    // Half a diamond to the left of its top corner, with the picture's foot on the diamond's lower
    // corner. A picture 42 high starts at top.y + 1, one 60 high starts 18 higher, at top.y - 17.
    EXPECT_EQ(call.a, (tpoint{top.x - 46 + 1, top.y + 42 - height + 1})) << i;
  };
  // The surfaces form a first pass over the whole board, so even the front cell's surface precedes
  // the piece at the back. Within a pass the diagonal row + col decides, here 0, 1, 1 and 4, and
  // on the same diagonal the smaller row comes first.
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
  // Items count from 0, so 6 is the first index past the end. The same holds for surface 2 below.
  doc.board.Cell(0, 1).image = 6;  // the land list has six items
  doc.board.Cell(1, 0).surface = 2;  // the surface list has two
  doc.board.Cell(1, 1).SetKind(kind::kBall);  // a ball without an image
  doc.board.Cell(1, 1).SetKind("-1");  // the game's empty: nothing drawn
  RecordingCanvas canvas;
  DrawCells(doc.board, lists, 7, canvas);
  // Four cells give two calls: the missing pattern and the empty kind leave no trace, not even a
  // placeholder. The surface comes first because its pass does.
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].what, "placeholder");
  const tpoint surfaceTop = doc.board.Shape(1, 0).top;
  // A placeholder stands at the diamond's top corner, without the shift of 46 to the left that
  // pictures get.
  EXPECT_EQ(canvas.calls[0].a, (tpoint{surfaceTop.x + 1, surfaceTop.y + 1}));
  EXPECT_EQ(canvas.calls[1].what, "placeholder");
}

// On a board of tall, wide, striped pieces overlapping one another (also along a diagonal), every point finds the piece whose
// picture was painted last with an opaque pixel there (the painting's own record as the judge).
TEST(EditorPainting, APointFindsThePiecePaintedLastOpaqueThere) {
  Document doc;
  ASSERT_TRUE(doc.ApplyGridSize("5", "3"));
  ImageLists lists = testing::SampleLists();
  assets::ImageItem tower = testing::MakeItem("tower", 130, 140, 4);
  for (int y = 0; y < tower.pictureHeight; ++y) {
    for (int x = 0; x < tower.pictureWidth; ++x) {
      // Clears the alpha byte, the fourth of each pixel, in one of three stripes. At the top row x
      // 0 to 4 is clear, 5 to 14 opaque and 15 to 19 clear again, so points can fall through the
      // tower to a piece behind it.
      if ((x / 5 + y / 9) % 3 == 0) tower.rgba[static_cast<std::size_t>((y * tower.pictureWidth + x) * 4 + 3)] = 0;
    }
  }
  // The cells below ask for the tower as image 1, so the sample list of this page must hold
  // exactly one item before it is added.
  lists[PageIndex(Page::Other)].items.push_back(tower);
  const std::string_view kinds[] = {kind::kOther, kind::kLand, kind::kBall, kind::kObjectBall};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      tcell& cell = doc.board.Cell(row, col);
      cell.surface = 0;
      // Leaves [1][2], [2][1] and [3][0] without a piece but with a surface, which must not be
      // found as a piece.
      if ((row + col) % 4 == 3) continue;  // no piece
      cell.SetKind(kinds[(row + 2 * col) % 4]);
      cell.image = (row + 2 * col) % 4 == 0 ? 1 : 0;
    }
  }
  const int pattern = 2;
  RecordingCanvas canvas;
  DrawCells(doc.board, lists, pattern, canvas);
  // Whether a recorded picture has an opaque pixel at the point. The pattern's rectangle gives its
  // place inside the whole picture, and the bounds have to be checked before the pixel is read, or
  // the index would land in another pattern or outside the data.
  auto opaque = [&](const Call& call, tpoint point) {
    const assets::ImageItem& item = lists[static_cast<std::size_t>(call.list)].items[static_cast<std::size_t>(call.item)];
    const assets::Rect r = item.PatternRect(call.pattern);
    const int dx = point.x - call.a.x, dy = point.y - call.a.y;
    if (dx < 0 || dy < 0 || dx >= r.width || dy >= r.height) return false;
    return item.rgba[static_cast<std::size_t>(((r.y + dy) * item.pictureWidth + r.x + dx) * 4 + 3)] != 0;
  };
  int hits = 0;
  // The range starts above and left of the canvas origin, because tall pictures reach beyond the
  // board's cells.
  for (int y = -160; y < 260; ++y) {
    for (int x = -60; x < 420; ++x) {
      const tpoint point{x, y};
      std::optional<tpoint> painted;
      // Going backwards, the first opaque picture is the one on top. Surfaces are passed over,
      // since PieceAt looks for pieces.
      for (auto call = canvas.calls.rbegin(); call != canvas.calls.rend() && !painted; ++call) {
        if (call->list != PageIndex(Page::Surface) && opaque(*call, point)) painted = call->a;
      }
      const std::optional<CellPos> found = PieceAt(doc.board, lists, pattern, point);
      ASSERT_EQ(found.has_value(), painted.has_value()) << x << ", " << y;
      if (!found) continue;
      ++hits;
      const tcell& cell = doc.board.Cell(found->row, found->col);
      const assets::ImageItem& item = lists[static_cast<std::size_t>(PageIndex(PageOf(PieceSourceOf(cell)->list)))]
                                          .items[static_cast<std::size_t>(cell.image)];
      // The record knows where a picture was drawn but not its cell, so the found cell is turned
      // into its drawing position and the positions are compared.
      ASSERT_EQ(PicturePosition(doc.board.Shape(found->row, found->col).top, item.Height(), doc.board.scrollX,
                                doc.board.scrollY),
                *painted)
          << x << ", " << y;
    }
  }
  // Without this, a search and a painting that both found nothing would agree everywhere. The
  // loops visit 480 * 420 = 201600 points.
  EXPECT_GT(hits, 10000);
}

}  // namespace
}  // namespace orb::editor
