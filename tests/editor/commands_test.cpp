// The file commands against fake dialogs: saving, saving under a new name, opening, and every
// way a command can fail or be cancelled, with the drawing paused exactly around the dialogs.
#include "editor/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "board/levelfile.h"
#include "fixtures.h"
#include "tests/support/scratch_directory.h"

namespace orb::editor {
namespace {

using testing::FakeDialogs;

// Writes the pauses and resumes of the drawing into the same log as the dialogs and the status
// texts. One comparison of that log therefore checks what happened and in which order, for
// instance that "resume" comes after the last message box.
class RecordingTimer : public DrawingTimer {
 public:
  explicit RecordingTimer(std::vector<std::string>& log) : log_(log) {}
  void Pause() override { log_.push_back("pause"); }
  void Resume() override { log_.push_back("resume"); }

 private:
  // Held by reference, so the vector must outlive the timer; in the fixture log_ is declared
  // before timer_ for that reason.
  std::vector<std::string>& log_;
};

// Members are built in the order they are declared, and this one matters: scratch_ before dir_,
// which copies its path, and log_, doc_, dialogs_ and timer_ before commands_, which is given
// them. The constructor body runs last, so it can connect the log to finished objects.
class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest() {
    dialogs_.log = &log_;
    // Status texts get the prefix "status " so that they stand apart from dialog and timer entries
    // in the one log.
    commands_.showStatus = [this](const std::string& text) { log_.push_back("status " + text); };
  }

  // A directory of this test's own, so that parallel runs never share files.
  orb::testing::ScratchDirectory scratch_;
  std::filesystem::path dir_ = scratch_.path();
  std::vector<std::string> log_;
  Document doc_;
  FakeDialogs dialogs_;
  RecordingTimer timer_{log_};
  FileCommands commands_{doc_, dialogs_, timer_, dir_};
};

// The first save asks for a name because the document has none; the second finds currentFile set
// and goes straight to the disk. Both saves must give the warning, since it depends on the board
// and not on whether a dialog was shown.
TEST_F(FileCommandsTest, SaveAsksOnceThenWritesToTheSameFile) {
  doc_.board.Cell(2, 3).SetKind(kind::kBall);
  // The image number is the colour named in the warning below, and row and column appear there as
  // they are passed to Cell, counted from 0.
  doc_.board.Cell(2, 3).image = 4;
  dialogs_.answers.push_back(dir_ / "first");  // typed without an extension
  commands_.SaveLevel();
  const auto file = dir_ / "first.lvz";
  // One entry shows two things: the dialog was opened once, and it started in the directory handed
  // to the commands.
  EXPECT_EQ(dialogs_.askedIn, std::vector<std::filesystem::path>{dir_});
  const std::string noTarget =
      "message The level was saved, but it can never be won:\nBall 4 at row 2, column 3: 0 target(s) of its "
      "colour for 1 ball(s).";
  // The status comes before the warning because the file is already written by then; an unwinnable
  // level is reported, not refused. Both lie between pause and resume.
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "save dialog", "status Saved",
                                            noTarget, "resume"}));
  ASSERT_EQ(dialogs_.messages.size(), 1u);  // one box: the level can never be won
  EXPECT_EQ(dialogs_.messages[0].first, MessageKind::Warning);
  EXPECT_EQ(doc_.currentFile, file);
  EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--first.lvz");
  // The size follows from the grid and not from what stands on it: another test expects the same
  // number for an empty 15 x 15 board.
  EXPECT_EQ(std::filesystem::file_size(file), 24359u);

  log_.clear();
  doc_.board.Cell(0, 0).SetKind(kind::kLand);
  doc_.board.Cell(0, 0).image = 1;
  commands_.SaveLevel();  // no dialog the second time
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "status Saved", noTarget, "resume"}));
  // Reads the file back from disk, so the check covers what was written and not merely what the
  // document holds.
  Board read;
  ASSERT_EQ(ReadLevelFile(file, read, ViewForm::Editor).status, LevelReadStatus::Loaded);
  EXPECT_EQ(read.Cell(0, 0).Kind(), "0");
  EXPECT_EQ(read.Cell(2, 3).image, 4);
}

TEST_F(FileCommandsTest, SaveAsMovesTheDocumentToTheNewName) {
  // The queue is used from the front: a.lvz answers the first save, which asks because the
  // document is untitled, and b.lvz answers Save As.
  dialogs_.answers = {dir_ / "a.lvz", dir_ / "b.lvz"};
  commands_.SaveLevel();
  commands_.SaveLevelAs();
  EXPECT_EQ(dialogs_.askedIn.size(), 2u);
  EXPECT_EQ(doc_.currentFile, dir_ / "b.lvz");
  EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--b.lvz");
  // An edit made after Save As tells the two files apart: it must reach b.lvz and leave a.lvz as
  // it was.
  doc_.board.Cell(1, 1).SetKind(kind::kLand);
  commands_.SaveLevel();
  Board a, b;
  ASSERT_EQ(ReadLevelFile(dir_ / "a.lvz", a, ViewForm::Editor).status, LevelReadStatus::Loaded);
  ASSERT_EQ(ReadLevelFile(dir_ / "b.lvz", b, ViewForm::Editor).status, LevelReadStatus::Loaded);
  EXPECT_EQ(a.Cell(1, 1).Kind(), "");
  EXPECT_EQ(b.Cell(1, 1).Kind(), "0");
}

TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingAFileAndAddsTheExtensionFirst) {
  // The stream is a temporary that closes at the end of the statement, so the four bytes are on
  // disk before the command looks for the file.
  std::ofstream(dir_ / "taken.lvz") << "kept";
  std::ofstream(dir_ / "level1.5") << "kept";
  // "taken" is taken.lvz: No goes back to the dialog; "level1.5" is new as level1.5.lvz.
  dialogs_.answers = {dir_ / "taken", dir_ / "level1.5"};
  // A single answer is enough: level1.5 exists, but the name tested is level1.5.lvz, which does
  // not. Were the test made before the extension is added, the log would show a question about
  // level1.5 and none about taken.lvz.
  dialogs_.replaceAnswers = {false};
  EXPECT_TRUE(commands_.SaveLevelAs());
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "pause", "save dialog", "replace taken.lvz?", "save dialog",
                      "status Saved",
                      "message The level was saved, but it can never be won:\nThere is no ball on the board.",
                      "resume"}));
  EXPECT_EQ(doc_.currentFile, dir_ / "level1.5.lvz");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "level1.5.lvz"));
  // Four bytes is the length of "kept", so neither existing file was touched.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "taken.lvz"), 4u);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "level1.5"), 4u);

  // The two names differ only in case, so this part needs a file system that keeps them as
  // separate files. TAKEN.LVZ already ends in the extension and is asked about under that
  // spelling.
  dialogs_.answers = {dir_ / "TAKEN.LVZ", dir_ / "taken.lvz"};  // another name, then Yes
  std::ofstream(dir_ / "TAKEN.LVZ") << "kept";
  dialogs_.replaceAnswers = {false, true};
  log_.clear();
  EXPECT_TRUE(commands_.SaveLevelAs());
  // The entries run pause, dialog, question, dialog, question, so the two questions stand at 2 and
  // 4.
  EXPECT_EQ(log_[2], "replace TAKEN.LVZ?");
  EXPECT_EQ(log_[4], "replace taken.lvz?");
  EXPECT_EQ(std::filesystem::file_size(dir_ / "taken.lvz"), 24359u);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "TAKEN.LVZ"), 4u);
  EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--taken.lvz");

  log_.clear();
  EXPECT_TRUE(commands_.SaveLevel());  // its own file is replaced without a question
  // The entry right after "pause" is already the status, which leaves no room for a dialog or a
  // question.
  EXPECT_EQ(log_[1], "status Saved");
}

TEST_F(FileCommandsTest, CancelledOrFailedSavesChangeNothing) {
  // Gives the document a name and a caption first, so that there is something a failed Save As
  // could wrongly change.
  dialogs_.answers = {dir_ / "named.lvz"};
  commands_.SaveLevel();
  const auto before = doc_.caption;

  dialogs_.answers = {std::nullopt};  // Save As cancelled
  log_.clear();
  commands_.SaveLevelAs();
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "save dialog", "resume"}));
  EXPECT_EQ(doc_.currentFile, dir_ / "named.lvz");

  // The directory is not created beforehand, so the file cannot be opened for writing.
  const auto unwritable = dir_ / "missing-dir" / "x.lvz";
  dialogs_.answers = {unwritable};
  // The first save left its warning about the missing ball here; without clearing, the count below
  // would be 2.
  dialogs_.messages.clear();
  log_.clear();
  commands_.SaveLevelAs();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].first, MessageKind::Error);
  EXPECT_NE(dialogs_.messages[0].second.find(unwritable.string()), std::string::npos);
  // The drawing has to start again after a failure too, or the view would stand still from then
  // on.
  EXPECT_EQ(log_.back(), "resume");
  // Name and caption move to the new file only once the write has succeeded.
  EXPECT_EQ(doc_.currentFile, dir_ / "named.lvz");
  EXPECT_EQ(doc_.caption, before);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(FileCommandsTest, OpenReplacesTheBoardAndNamesTheDocument) {
  Document source;
  // A size other than the 15 x 15 of doc_ shows that opening takes over the grid, the label and
  // the view size as well as the cells.
  ASSERT_TRUE(source.ApplyGridSize("12", "12"));
  source.board.Cell(11, 0).SetKind(kind::kObjectBall);
  source.board.Cell(11, 0).image = 3;
  source.board.Cell(11, 0).surface = 1;
  source.board.Cell(5, 6).mark = 33;
  ASSERT_TRUE(WriteLevelFile(dir_ / "twelve.lvz", source.board).ok);

  // Both values differ from those of a new document, which makes the outcome visible: opening sets
  // the item back to "0" but lets the animation run on from 7.
  doc_.selectedItem = "4";
  doc_.animation.animPattern = 7;
  dialogs_.answers = {dir_ / "twelve.lvz"};
  commands_.OpenLevel();
  // Unlike saving, opening pauses the drawing after the dialog, just while the level is loaded. No
  // question about changes comes first, as the board is untouched.
  EXPECT_EQ(log_, (std::vector<std::string>{"open dialog", "pause", "resume"}));
  EXPECT_EQ(doc_.sizeLabel, "12X12");
  // 12 cells of 92 pixels plus 2 make 1106, and 12 of 42 plus 2 make 506.
  EXPECT_EQ(doc_.ViewWidth(), 1106);
  EXPECT_EQ(doc_.ViewHeight(), 506);
  EXPECT_EQ(doc_.board.scrollX, -1);
  EXPECT_EQ(doc_.selectedItem, "0");
  EXPECT_EQ(doc_.animation.animPattern, 7);
  EXPECT_EQ(doc_.currentFile, dir_ / "twelve.lvz");
  EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--twelve.lvz");
  for (std::size_t i = 0; i < source.board.cells.size(); ++i) {
    EXPECT_EQ(doc_.board.cells[i].Kind(), source.board.cells[i].Kind());
    EXPECT_EQ(doc_.board.cells[i].image, source.board.cells[i].image);
    EXPECT_EQ(doc_.board.cells[i].surface, source.board.cells[i].surface);
    EXPECT_EQ(doc_.board.cells[i].mark, source.board.cells[i].mark);
    EXPECT_EQ(doc_.board.shapes[i], source.board.shapes[i]);
  }
}

TEST_F(FileCommandsTest, ALevelFileCutShortIsOpenedWithAWarning) {
  Document source;
  ASSERT_TRUE(source.ApplyGridSize("7", "7"));
  source.board.Cell(0, 1).SetKind(kind::kLand);  // cell 1 lies in the part that is kept
  source.board.Cell(6, 6).SetKind(kind::kLand);
  std::vector<std::uint8_t> bytes = EncodeLevel(source.board);
  // Keeps the header, the shapes of the whole 7 x 7 grid, three full cell records and 10 bytes of
  // a fourth. The broken record does not count, hence "3 of 49" below.
  bytes.resize(kLevelHeaderSize + 49 * kShapeRecordSize + 3 * kCellRecordSize + 10);
  std::ofstream(dir_ / "short.lvz", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  dialogs_.answers = {dir_ / "short.lvz"};
  // A shortened file still counts as opened: the command returns true and the document takes its
  // name, with the warning as the only difference.
  EXPECT_TRUE(commands_.OpenLevel());
  EXPECT_EQ(dialogs_.messages, (std::vector<std::pair<MessageKind, std::string>>{
                                   {MessageKind::Warning, (dir_ / "short.lvz").string() +
                                                              ": the level file is cut short: 3 of 49 cells"}}));
  EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--short.lvz");
  EXPECT_EQ(doc_.board.boardWidth, 7);
  EXPECT_TRUE(doc_.board.Cell(0, 1).KindIs(kind::kLand));
  EXPECT_FALSE(doc_.board.Cell(6, 6).KindIs(kind::kLand));
  EXPECT_FALSE(doc_.HasChanges());  // the board as loaded is the saved state

  dialogs_.messages.clear();
  // The counterpart: the same board written in full opens without a message, so the warning comes
  // from the cut and not from the content.
  ASSERT_TRUE(WriteLevelFile(dir_ / "whole.lvz", source.board).ok);
  dialogs_.answers = {dir_ / "whole.lvz"};
  EXPECT_TRUE(commands_.OpenLevel());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(FileCommandsTest, AFailedOpenLeavesEverythingAsItWas) {
  dialogs_.answers = {dir_ / "kept.lvz"};
  commands_.SaveLevel();
  // Left unsaved on purpose. It makes OpenLevel ask about changes first, and it shows afterwards
  // whether a failed open has lost the edit.
  doc_.board.Cell(4, 4).SetKind(kind::kLand);
  doc_.selectedItem = "2";
  std::ofstream(dir_ / "not-a-level.lvz") << "Tavrend marbloom2 and more bytes than a header holds....";

  // The program's own message, then a line in English naming the file and the reason.
  struct Case {
    std::optional<std::filesystem::path> answer;
    MessageKind kind;
    std::string text;  // empty: no message
    std::string english;
  } cases[] = {
      {dir_ / "no-such-file.lvz", MessageKind::Error, kOpenFailedMessage,
       "Cannot open " + (dir_ / "no-such-file.lvz").string()},
      {dir_ / "not-a-level.lvz", MessageKind::Warning, kInvalidLevelMessage,
       (dir_ / "not-a-level.lvz").string() + " is not a level file: the file is 56 bytes long"},
      {std::nullopt, MessageKind::Error, "", ""},
  };
  for (const Case& c : cases) {
    dialogs_.answers = {c.answer};
    // Needed again in each round: a failed or cancelled open leaves the board changed, so the
    // question returns. Discard lets the command go on to the dialog.
    dialogs_.changesAnswers = {ChangesAnswer::Discard};
    dialogs_.messages.clear();
    log_.clear();
    commands_.OpenLevel();
    if (c.text.empty()) {  // cancelled: the open dialog is not paused
      // The question has its own pause and resume. Nothing follows the open dialog, because
      // without a file there is nothing to load.
      EXPECT_EQ(log_, (std::vector<std::string>{"pause", "save changes to kept.lvz?", "resume",
                                                "open dialog"}));
    } else {
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      EXPECT_EQ(dialogs_.messages[0].first, c.kind);
      // Checks that the program's message fills the first line and that the English text starts
      // the second. The comparison stops after the expected length, so a further reason may
      // follow.
      EXPECT_EQ(dialogs_.messages[0].second.substr(0, c.text.size() + 1), c.text + "\n");
      EXPECT_EQ(dialogs_.messages[0].second.substr(c.text.size() + 1, c.english.size()), c.english);
      EXPECT_EQ(log_.back(), "resume");
    }
    // Choosing Discard does not empty the board by itself; the edit would go only when another
    // level is really loaded.
    EXPECT_EQ(doc_.board.Cell(4, 4).Kind(), "0");
    EXPECT_EQ(doc_.board.boardWidth, 15);
    EXPECT_EQ(doc_.selectedItem, "2");
    EXPECT_EQ(doc_.currentFile, dir_ / "kept.lvz");
    EXPECT_EQ(doc_.caption, "Marbloom2 orbcraft--kept.lvz");
    EXPECT_EQ(doc_.sizeLabel, "15x15");
  }
  log_.clear();
  commands_.SaveLevel();  // still writes to the earlier file, without a dialog
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "status Saved",
                                            "message The level was saved, but it can never be "
                                            "won:\nThere is no ball on the board.",
                                            "resume"}));
}

// Save onto a file changed by someone else since it was opened: each case, what is asked,
// and what the file holds afterwards (the other program's bytes, or the editor's level).
TEST_F(FileCommandsTest, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    // Goes into confirmAnswers. The unchanged case leaves it empty, where an unexpected question
    // would be refused.
    std::deque<bool> answers;
    std::string expected;
  };
  // Opening the stream cuts the file to nothing first, so afterwards it holds exactly these six
  // bytes.
  const auto rewrite = [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "theirs"; };
  const std::vector<Case> cases = {
      {"unchanged", [](const std::filesystem::path&) {}, {}, "asked nothing | file: the editor's level"},
      {"changed, overwrite refused", rewrite, {false}, "asked to overwrite | file: theirs"},
      {"changed, overwrite allowed", rewrite, {true}, "asked to overwrite | file: the editor's level"},
      {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, {true},
       "asked to overwrite | file: the editor's level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = dir_ / (std::string(c.what) + ".lvz");
    // Each case has its own document, dialogs and commands, so what was learned about one file
    // cannot carry over to the next.
    Document doc;
    ASSERT_TRUE(WriteLevelFile(file, doc.board).ok);
    FakeDialogs dialogs;
    std::vector<std::string> log;
    dialogs.log = &log;
    RecordingTimer timer(log);
    FileCommands commands(doc, dialogs, timer, dir_);
    // Opens the file without a dialog. This is the state on disk that the later save compares
    // against, so the change must come after it.
    ASSERT_TRUE(commands.OpenLevelFile(file));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later modification time
    c.change(file);
    // Doubles as the mark of the editor's level: the file written above has no land in this cell,
    // so finding it later proves that the save went through.
    doc.board.Cell(0, 0).SetKind(kind::kLand);
    dialogs.confirmAnswers = c.answers;
    log.clear();
    commands.SaveLevel();
    const bool asked = dialogs.questions.size() == 1 &&
                       dialogs.questions[0].starts_with(file.filename().string() + " has changed on disk");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Board read;
    // The cell is looked at only if the file loads. "theirs" does not load, so in the refused case
    // the raw bytes go into the result instead.
    const bool ours = ReadLevelFile(file, read, ViewForm::Editor).status == LevelReadStatus::Loaded &&
                      read.Cell(0, 0).Kind() == kind::kLand;
    // Question and file content are joined into one string, so a failure shows both halves at
    // once.
    EXPECT_EQ(std::string(asked ? "asked to overwrite" : "asked nothing") + " | file: " +
                  (ours ? "the editor's level" : bytes),
              c.expected);
  }
}

// Works on names alone; none of these paths has to exist. Only the end of the name counts:
// a.lvz.bak gets a second .lvz, and level1.5 keeps its ".5" instead of having it replaced. An
// extension already there keeps its spelling.
TEST(LevelExtension, IsAddedUnlessTheNameEndsInLvzInAnyCase) {
  EXPECT_EQ(WithLevelExtension("/l/a"), "/l/a.lvz");
  EXPECT_EQ(WithLevelExtension("/l/a.lvz"), "/l/a.lvz");
  EXPECT_EQ(WithLevelExtension("/l/a.LVZ"), "/l/a.LVZ");
  EXPECT_EQ(WithLevelExtension("/l/a.Lvz"), "/l/a.Lvz");
  EXPECT_EQ(WithLevelExtension("/l/my.level"), "/l/my.level.lvz");
  EXPECT_EQ(WithLevelExtension("/l/level1.5"), "/l/level1.5.lvz");
  EXPECT_EQ(WithLevelExtension("/l/a.lvz.bak"), "/l/a.lvz.bak.lvz");
}

}  // namespace
}  // namespace orb::editor
