// The pack view on Qt's offscreen platform: a folder's levels graded in the background, sorted
// by a column, charted by grade, opened by a double click.
#include <QHeaderView>

#include "board/levelfile.h"
#include "editor/packview.h"
#include "tests/support/boards.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

class PackViewTest : public testing::EditorWindowTest {
 protected:
  void Level(const std::string& name, const char* pieces) {
    ASSERT_TRUE(WriteLevelFile(levelDir_ / name, orb::testing::BoardOf(pieces, ViewForm::Editor)).ok);
  }
  // The table's texts of a column, top to bottom.
  static std::vector<std::string> Column(const PackView& view, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < view.Table()->rowCount(); ++row) {
      texts.push_back(view.Table()->item(row, column)->text().toStdString());
    }
    return texts;
  }

  // A press and a double click, as the window system sends them: an item view takes a double
  // click only where the press before it was.
  static void DoubleClick(QTableWidget* table, QPoint at) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  }

  std::filesystem::path levelDir_ = dir_ / "level";
};

TEST_F(PackViewTest, GradesEveryLevelSortsChartsAndOpens) {
  Level("1.lvz", "B0 . T0\n. . .\n. . .\n");       // one shot
  Level("2.lvz", "T0 . .\n. B0 .\n. . .\n");       // two shots
  Level("3.LVZ", "B0 . T1\n. . .\n. . .\n");       // cannot be won
  std::ofstream(levelDir_ / "4.lvz") << "not a level";
  std::vector<std::filesystem::path> opened;
  PackView view(levelDir_, [&](const std::filesystem::path& file) { opened.push_back(file); }, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Filled(); }, 20000));

  EXPECT_EQ(Column(view, 0), (std::vector<std::string>{"1.lvz", "2.lvz", "3.LVZ", "4.lvz"}));
  EXPECT_EQ(Column(view, 1), (std::vector<std::string>{"3 x 3", "3 x 3", "3 x 3", ""}));
  EXPECT_EQ(Column(view, 3), (std::vector<std::string>{"1", "2", "", ""}));
  const std::vector<std::string> won = Column(view, 5);
  EXPECT_EQ(won[0], "yes");
  EXPECT_EQ(won[2], "cannot be won");
  EXPECT_TRUE(won[3].starts_with("not a level")) << won[3];
  const Board one = orb::testing::BoardOf("B0 . T0\n. . .\n. . .\n", ViewForm::Editor);
  const Board two = orb::testing::BoardOf("T0 . .\n. B0 .\n. . .\n", ViewForm::Editor);
  const std::vector<int> grades{solve::Grade(one).grade, solve::Grade(two).grade, -1, -1};
  EXPECT_EQ(view.Chart()->Grades(), grades);

  // Fewest shots, highest first: the two-shot level leads; numbers sort as numbers.
  view.Table()->sortByColumn(3, Qt::DescendingOrder);
  EXPECT_EQ(Column(view, 0)[0], "2.lvz");
  view.Table()->sortByColumn(0, Qt::AscendingOrder);
  EXPECT_EQ(Column(view, 0)[0], "1.lvz");

  view.show();
  const QRect cell = view.Table()->visualItemRect(view.Table()->item(1, 0));
  DoubleClick(view.Table(), cell.center());
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{levelDir_ / "2.lvz"});
}

TEST_F(PackViewTest, ADoubleClickOpensTheLevelInTheWindowAskingToSaveFirst) {
  Level("1.lvz", "B0 . T0\n. . .\n. . .\n");
  form_.ShowPack();
  PackView* view = form_.Pack();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->Filled(); }, 20000));
  TheBoard().Cell(0, 0).SetKind(kind::kLand);  // an unsaved change
  dialogs_.changesAnswers = {ChangesAnswer::Discard};
  const QRect cell = view->Table()->visualItemRect(view->Table()->item(0, 0));
  DoubleClick(view->Table(), cell.center());
  EXPECT_EQ(dialogs_.changesAnswers.size(), 0u);
  EXPECT_EQ(form_.document().currentFile, levelDir_ / "1.lvz");
  EXPECT_EQ(EncodeLevel(TheBoard()), EncodeLevel(orb::testing::BoardOf("B0 . T0\n. . .\n. . .\n", ViewForm::Editor)));
}

}  // namespace
}  // namespace orb::editor
