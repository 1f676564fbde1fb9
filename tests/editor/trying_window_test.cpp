// Trying a level from the window on Qt's offscreen platform: the check panel answers, steps
// through the solution on the view and can be cancelled; F5 plays a copy of the board in the game.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>

#include "board/levelfile.h"
#include "editor/checkpanel.h"
#include "editor/mainwindow.h"
#include "fixtures.h"

namespace orb::editor {
namespace {

// Drives the editor's main window through trying a level: Ctrl+T opens the check panel and F5
// starts the game program. The tests write pieces straight into the document's cells, press the
// key, then wait on a condition under a time limit, because the search and the game both run
// beside the event loop. The game is a shell script written into the run directory under the path
// handed to the window, and it reports back through files there. Encoded level bytes taken before
// and after show whether the document was touched.
class EditorTryingTest : public ::testing::Test {
 protected:
  EditorTryingTest()
      : window_(files::Places::Beside(dir_), dialogs_, dir_ / "orbplay") {
    window_.show();
    // Shortcuts go to the active window, so the key presses in the tests depend on this.
    QApplication::setActiveWindow(&window_);
  }

  void Put(int row, int col, std::string_view kind, int image) {
    // The cell is changed directly, without a palette choice or a click. A kind and an image must
    // go together: a ball and the target with the same image form a pair.
    tcell& cell = window_.document().board.Cell(row, col);
    cell.SetKind(kind);
    cell.image = image;
  }

  // Presses Ctrl+T and runs `inside` on the check panel once its search has ended.
  void Check(const std::function<void(CheckPanel*)>& whileRunning,
             const std::function<void(CheckPanel*)>& inside) {
    // `whileRunning` is called before the first wait, so it can act on a search that is still
    // going. A missing panel ends this helper and not the calling test, as the assertion returns
    // from here alone.
    QTest::keyClick(&window_, Qt::Key_T, Qt::ControlModifier);
    CheckPanel* panel = window_.Check();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    whileRunning(panel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->Outcome().has_value(); }, 20000));
    QTest::qWait(150);  // the panel's next poll shows the outcome
    inside(panel);
  }

  // The order of these members matters: the path comes from the directory, and the window is built
  // from the path and the dialogs, so it must stand last. It is then also the first to be
  // destroyed.
  testing::ProgramDirectory program_;
  std::filesystem::path dir_ = program_.path();
  testing::FakeDialogs dialogs_;
  MainWindow window_;
};

TEST_F(EditorTryingTest, TheCheckAnswersAndStepsThroughTheShotsOnTheView) {
  Put(0, 0, kind::kBall, 1);
  Put(0, 3, kind::kObjectBall, 1);
  // Stepping shows later positions on the view, so the bytes are kept to prove that the document
  // itself stays as it was.
  const std::vector<std::uint8_t> before = EncodeLevel(window_.document().board);
  Check([](CheckPanel*) {}, [&](CheckPanel* dialog) {
    EXPECT_EQ(dialog->Answer(), "can be won in 1 shot");
    EXPECT_EQ(dialog->ShotText(), "Shot 1 of 1: row 0, column 0, down-left");
    // The panel stands beside the board, which keeps its room.
    EXPECT_EQ(dialog->geometry().left(), window_.Scroller()->geometry().right() + 1);
    EXPECT_TRUE(dialog->Measures().startsWith("Grade ")) << dialog->Measures().toStdString();
    EXPECT_TRUE(dialog->Measures().contains("1 first shot begins a shortest win"));
    // The gold ring round the ball to be shot, left of the cell's middle.
    const tpoint top = window_.document().board.Shape(0, 0).top;
    const QImage view = window_.View()->grab().toImage();
    // The pixel lies 26 to the left of the cell's centre line and half a cell down. The same pixel
    // is read again after closing, when the ring must be gone.
    EXPECT_EQ(QColor(view.pixel(top.x + 1 - 26, top.y + 1 + kHalfCellHeight)), QColor(255, 200, 60));
    QTest::mouseClick(dialog->findChild<QPushButton*>("NextButton"), Qt::LeftButton);
    EXPECT_EQ(dialog->ShotText(), "After the last shot: every ball is in its target");
    EXPECT_FALSE(dialog->findChild<QPushButton*>("NextButton")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);  // "Close"
  });
  EXPECT_EQ(window_.Check(), nullptr);
  EXPECT_EQ(EncodeLevel(window_.document().board), before);
  const QImage view = window_.View()->grab().toImage();
  const tpoint top = window_.document().board.Shape(0, 0).top;
  EXPECT_NE(QColor(view.pixel(top.x + 1 - 26, top.y + 1 + kHalfCellHeight)), QColor(255, 200, 60));
}

TEST_F(EditorTryingTest, SteppingThroughTheWinScrollsTheBoardToEachShot) {
  ASSERT_TRUE(window_.document().ApplyGridSize("40", "40"));
  window_.NewLevel();
  while (window_.View()->Zoom() < 1) QTest::keyClick(&window_, Qt::Key_Plus, Qt::ControlModifier);
  // The two pairs lie too far apart to be seen together. A cell's top is row plus column half
  // cells of 21 pixels down, so these balls are (62 - 7) * 21 = 1155 pixels apart in height, while
  // a first run's window asks for 760.
  Put(30, 32, kind::kBall, 1);
  Put(30, 35, kind::kObjectBall, 1);
  Put(5, 2, kind::kBall, 3);
  Put(8, 2, kind::kObjectBall, 3);
  const auto inView = [&](CellPos cell) {
    const tcellshape& shape = window_.document().board.Shape(cell.row, cell.col);
    // The scroll bar values are the board point at the viewport's top left corner. They are
    // compared with the cell's shape without a zoom factor, hence the zooming in above.
    const QRect seen(window_.Scroller()->horizontalScrollBar()->value(),
                     window_.Scroller()->verticalScrollBar()->value(),
                     window_.Scroller()->viewport()->width(), window_.Scroller()->viewport()->height());
    return seen.contains(QPoint(shape.left.x, shape.top.y)) && seen.contains(QPoint(shape.right.x, shape.bottom.y));
  };
  Check([](CheckPanel*) {}, [&](CheckPanel* panel) {
    ASSERT_EQ(panel->ShotCount(), 2);
    for (int step = 0; step < 2; ++step) {
      panel->ShowStep(step);
      // The two pairs are independent and either may be solved first, so the shot's text decides
      // which ball should be in sight.
      const bool first = panel->ShotText().contains("row 5, column 2");
      EXPECT_TRUE(inView(first ? CellPos{5, 2} : CellPos{30, 32})) << panel->ShotText().toStdString();
      EXPECT_FALSE(inView(first ? CellPos{30, 32} : CellPos{5, 2})) << panel->ShotText().toStdString();
    }
  });
}

TEST_F(EditorTryingTest, ARunningCheckIsCancelledByItsButton) {
  for (int i = 0; i < 8; ++i) Put(i, i, kind::kBall, i);  // no target: a vast search
  Check(
      [](CheckPanel* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
      },
      [](CheckPanel* dialog) {
        // Cancelling also yields an outcome, which is what ends the wait in Check.
        EXPECT_EQ(dialog->Outcome()->status, solve::Status::Cancelled);
        EXPECT_EQ(dialog->Answer(), "check cancelled");
        EXPECT_EQ(dialog->findChild<QPushButton*>("CancelButton")->text(), "Close");
      });
}

TEST_F(EditorTryingTest, F5PlaysACopyOfTheBoardInTheGameAndLeavesTheBoard) {
  Put(0, 0, kind::kBall, 1);
  Put(0, 3, kind::kObjectBall, 1);
  const std::vector<std::uint8_t> before = EncodeLevel(window_.document().board);
  // A stand-in for the game: notes its arguments and keeps what it was given to play.
  const std::filesystem::path game = dir_ / "orbplay";
  // The arguments are written before the level is copied, so once played.lvz appears the arguments
  // can be read. `$1` is the option and `$2` the level's path.
  std::ofstream(game) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                         "cp \"$2\" \"$(dirname \"$0\")/played.lvz\"\n";
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);

  QTest::keyClick(&window_, Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(dir_ / "played.lvz"); }, 10000));
  std::string arguments;
  std::getline(std::ifstream(dir_ / "arguments"), arguments);
  // Only the first space separates, so a path that contains spaces stays whole.
  const std::string copy = arguments.substr(arguments.find(' ') + 1);
  EXPECT_EQ(arguments.substr(0, arguments.find(' ')), "--windowed");
  EXPECT_EQ(std::filesystem::path(copy).filename(), "Untitled.lvz");
  std::ifstream played(dir_ / "played.lvz", std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(played), {}), before);
  EXPECT_EQ(EncodeLevel(window_.document().board), before);
  EXPECT_TRUE(window_.document().HasChanges());  // still the designer's unsaved work
  // Once the game has ended, its copy goes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(copy); }, 10000)) << copy;
  EXPECT_TRUE(dialogs_.messages.empty());

  // With the program gone the start itself fails, which must give exactly one error box naming the
  // path.
  std::filesystem::remove(game);
  QTest::keyClick(&window_, Qt::Key_F5);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].first, MessageKind::Error);
  EXPECT_NE(dialogs_.messages[0].second.find("cannot start " + game.string()), std::string::npos)
      << dialogs_.messages[0].second;
}

TEST_F(EditorTryingTest, ASecondF5EndsTheRunningGameAndPlaysTheBoardAsItIsNow) {
  // A stand-in for the game that runs until it is ended, noting its process number.
  const std::filesystem::path game = dir_ / "orbplay";
  // The level is copied before the number is noted, so a new line in the list means played.lvz is
  // ready. `exec` keeps the shell's process number, so the number noted is that of the sleeping
  // process.
  std::ofstream(game) << "#!/bin/sh\ncp \"$2\" \"$(dirname \"$0\")/played.lvz\"\n"
                         "echo $$ >> \"$(dirname \"$0\")/games\"\nexec sleep 60\n";
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);
  const auto games = [&] {
    std::vector<pid_t> started;
    std::ifstream list(dir_ / "games");
    for (pid_t pid = 0; list >> pid;) started.push_back(pid);
    return started;
  };
  // Signal 0 delivers nothing and just tests that the process exists. An ended child that nobody
  // has waited for still counts as existing, so false means it was also collected.
  const auto running = [](pid_t pid) { return ::kill(pid, 0) == 0; };

  Put(0, 0, kind::kBall, 1);
  QTest::keyClick(&window_, Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return games().size() == 1; }, 10000));
  Put(0, 3, kind::kObjectBall, 1);
  QTest::keyClick(&window_, Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return games().size() == 2; }, 10000));
  EXPECT_FALSE(running(games()[0]));
  EXPECT_TRUE(running(games()[1]));
  // The second run has overwritten the first copy, so the file must now hold the target placed
  // between the two key presses.
  std::ifstream played(dir_ / "played.lvz", std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(played), {}),
            EncodeLevel(window_.document().board));
  EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
}  // namespace orb::editor
