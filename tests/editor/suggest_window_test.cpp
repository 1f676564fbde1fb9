// Suggesting a level on Qt's offscreen platform: the dialog's search on its worker (progress,
// cancel), what it says it found, and taking the level into the window after the save question.
#include <QProgressBar>

#include "board/levelfile.h"
#include "editor/suggestdialog.h"
#include "window_fixture.h"

namespace orb::editor {
namespace {

// Waits up to 60 seconds for the search to end and returns false if it has not. qWaitFor keeps
// processing events meanwhile, so what the worker posts to the dialog's thread can arrive; a plain
// sleep would hold it up.
bool WaitForSearch(const SuggestDialog& dialog) {
  return QTest::qWaitFor([&] { return !dialog.Searching(); }, 60000);
}

// Balls are set before colours because the ball count caps the colours. After a ball count of 1,
// asking for 3 balls and 2 colours in the other order would leave the colours at 1.
void Ask(SuggestDialog& dialog, int size, int balls, int colours, int grade) {
  dialog.SizeBox()->setValue(size);
  dialog.BallsBox()->setValue(balls);
  dialog.ColoursBox()->setValue(colours);
  dialog.GradeBox()->setValue(grade);
}

// Counts the cells holding a piece of the given kind; each comparison adds 0 or 1.
int Count(const Board& board, std::string_view kind) {
  int count = 0;
  for (const tcell& cell : board.cells) count += cell.KindIs(kind);
  return count;
}

TEST(SuggestDialogTest, FindsALevelOfTheAskedSizeAndSaysItsGrade) {
  int settled = 0;
  // The callback is the dialog's question whether the window's level may be replaced. It counts
  // its calls and agrees each time.
  SuggestDialog dialog([&] { return ++settled, true; }, 5, nullptr);
  auto* take = dialog.findChild<QPushButton*>("TakeButton");
  // There is nothing to take until a search has found a level.
  EXPECT_FALSE(take->isEnabled());
  // No more colours than balls.
  dialog.BallsBox()->setValue(1);
  EXPECT_EQ(dialog.ColoursBox()->value(), 1);
  Ask(dialog, 7, 3, 2, 3);
  dialog.Suggest();
  EXPECT_TRUE(dialog.Searching());
  // The inputs are locked while the search runs, so they keep showing what was asked for.
  EXPECT_FALSE(dialog.SizeBox()->isEnabled());
  ASSERT_TRUE(WaitForSearch(dialog));
  ASSERT_TRUE(dialog.Found());
  const Board& found = *dialog.Found();
  EXPECT_EQ(found.boardWidth, 7);
  EXPECT_EQ(found.boardHeight, 7);
  // Each of the 3 balls asked for comes with a target, hence equal counts.
  EXPECT_EQ(Count(found, kind::kBall), 3);
  EXPECT_EQ(Count(found, kind::kObjectBall), 3);
  // The text names the size and the grade found beside the one wanted, and that grade is the
  // level's own.
  const std::string text = dialog.Outcome()->text().toStdString();
  // Graded again with the settings the suggestions use; other settings could give another grade
  // for the same board. The grade may differ from the 3 wanted, so the text is built from the
  // result.
  const int grade = solve::Grade(found, SuggestGrading()).grade;
  EXPECT_NE(text.find(": 7 x 7, grade " + std::to_string(grade) + " (3 wanted), won in "), std::string::npos) << text;
  EXPECT_TRUE(take->isEnabled());
  EXPECT_EQ(dialog.findChild<QProgressBar*>("Progress")->value(), kSuggestTries);
  // Taking asks the callback once and, on its yes, accepts the dialog.
  dialog.Take();
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// One button has two roles: during a search it stops the search and leaves the dialog open,
// afterwards it closes the dialog.
TEST(SuggestDialogTest, CancelStopsTheSearchAtOnceAndThenCloses) {
  SuggestDialog dialog([] { return true; }, 1, nullptr);
  dialog.show();
  Ask(dialog, 15, 6, 6, 10);
  dialog.Suggest();
  auto* cancel = dialog.findChild<QPushButton*>("CancelButton");
  EXPECT_EQ(cancel->text(), "Cancel");
  QTest::mouseClick(cancel, Qt::LeftButton);
  // Checked with no wait in between: the search must have ended by the time the click returns.
  EXPECT_FALSE(dialog.Searching());
  EXPECT_FALSE(dialog.Found());
  EXPECT_EQ(dialog.Outcome()->text(), "Cancelled.");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(cancel->text(), "Close");
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A default GradedLevel stands for a search that came back with nothing.
TEST(SuggestionTest, NothingFoundIsSaidPlainly) {
  levels::GradedLevel none;
  EXPECT_EQ(SuggestionText({}, none),
            "No level found: none of the 100 levels tried could be won within the search's bounds. "
            "Try fewer balls or another size.");
}

// Drives the dialog as the window opens it, modally, so the steps on it run from inside WithModal.
class SuggestWindowTest : public testing::EditorWindowTest {
 protected:
  // Ctrl+G (or `open`), a 7 x 7 level found and Take pressed; `inside` runs after Take.
  void SuggestAndTake(const std::function<void()>& open, const std::function<void(SuggestDialog*)>& inside) {
    WithModal(open, [&](QDialog* modal) {
      auto* dialog = dynamic_cast<SuggestDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      Ask(*dialog, 7, 2, 2, 5);
      QTest::mouseClick(dialog->findChild<QPushButton*>("SuggestButton"), Qt::LeftButton);
      ASSERT_TRUE(WaitForSearch(*dialog));
      ASSERT_TRUE(dialog->Found());
      // Encoded before Take is pressed, as the dialog may be closed after it; the bytes can still
      // be compared with the window's board then.
      taken_ = EncodeLevel(*dialog->Found());
      QTest::mouseClick(dialog->findChild<QPushButton*>("TakeButton"), Qt::LeftButton);
      inside(dialog);
    });
  }
  std::vector<std::uint8_t> taken_;
};

TEST_F(SuggestWindowTest, TakeAsksToSaveChangesAndOpensTheLevelUntitled) {
  TheBoard().Cell(0, 0).SetKind(kind::kLand);  // an unsaved change
  // Used up in order: the first Take gets Cancel and the second Discard. The list being empty at
  // the end proves that the question came both times.
  dialogs_.changesAnswers = {ChangesAnswer::Cancel, ChangesAnswer::Discard};
  QApplication::setActiveWindow(&form_);
  SuggestAndTake([this] { QTest::keyClick(&form_, Qt::Key_G, Qt::ControlModifier); },
                 [this](SuggestDialog* dialog) {
                   // Cancel at the question keeps the dialog and the board; Take again discards.
                   EXPECT_TRUE(dialog->isVisible());
                   // The window's board is still 15 wide; the level found is 7.
                   EXPECT_EQ(TheBoard().boardWidth, 15);
                   QTest::mouseClick(dialog->findChild<QPushButton*>("TakeButton"), Qt::LeftButton);
                   EXPECT_FALSE(dialog->isVisible());
                 });
  EXPECT_TRUE(dialogs_.changesAnswers.empty());
  EXPECT_EQ(EncodeLevel(TheBoard()), taken_);
  EXPECT_TRUE(form_.document().currentFile.empty());
  // The level taken is in no file yet, so it counts as unsaved from the start.
  EXPECT_TRUE(form_.document().HasChanges());
  EXPECT_EQ(SizeLabel(), "7X7");
  EXPECT_EQ(testing::Caption(form_), "Marbloom2 orbcraft--Untitled*");
  EXPECT_FALSE(Child<QPushButton>("UndoButton")->isEnabled());  // a fresh level, no history
}

TEST_F(SuggestWindowTest, ThePackViewSuggestsToo) {
  form_.ShowPack();
  ASSERT_NE(form_.Pack(), nullptr);
  // Looked up under the pack view, since the dialog has a button of the same name. The board is
  // unchanged in this test, so no answer to a save question is prepared.
  auto* suggest = form_.Pack()->findChild<QPushButton*>("SuggestButton");
  ASSERT_NE(suggest, nullptr);
  SuggestAndTake([&] { QTest::mouseClick(suggest, Qt::LeftButton); }, [](SuggestDialog*) {});
  EXPECT_EQ(EncodeLevel(TheBoard()), taken_);
}

}  // namespace
}  // namespace orb::editor
