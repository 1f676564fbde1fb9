/*
 * Checks the level format byte by byte, and the reading and writing of level files around it.
 * Boards go through EncodeLevel to bytes and back through ReadLevelBytes, or through a scratch
 * directory with WriteLevelFile and ReadLevelFile. The layout is a 59 byte header, then the corner
 * records of the whole board, then the cell records. The tests separate three outcomes: a level
 * that loads, possibly cut short and with a warning, one that is refused and leaves the board
 * alone, and a file that cannot be opened.
 */
#include "board/levelfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/support/failing_disk.h"
#include "tests/support/scratch_directory.h"

namespace orb {
namespace {

using Bytes = std::vector<std::uint8_t>;

Board MakeBoard(int size) {
  Board board;
  board.boardWidth = board.boardHeight = size;
  ResetBoard(board, ViewForm::Game);
  return board;
}

// A 15 x 15 board using every kind, every mark, images and surfaces of many values, and
// corners that differ from the computed ones.
Board MakeFullBoard() {
  Board board = MakeBoard(15);
  // Six kinds and five marks have no common divisor, so their pairing repeats only after 30 cells
  // and the 225 cells hold every combination.
  const std::string_view kinds[] = {"", "-1", "0", "1", "2", "3"};
  const std::int32_t marks[] = {-1, 32, 33, 34, 35};
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    tcell& cell = board.cells[i];
    cell.SetKind(kinds[i % std::size(kinds)]);
    cell.mark = marks[i % std::size(marks)];
    // Images run from -1 to 15 and surfaces from -1 to 21, so the value for none is mixed in with
    // real ones.
    cell.image = static_cast<std::int32_t>(i % 17) - 1;
    cell.surface = static_cast<std::int32_t>(i % 23) - 1;
  }
  // Four different bytes in one value expose a wrong byte order, and the negative surface exposes
  // a lost sign.
  board.Cell(4, 9).image = 0x12345678;
  board.Cell(4, 9).surface = -0x7654321;
  board.Shape(2, 3) = {{-5, 7}, {100000, -2}, {3, 3}, {INT32_MIN, INT32_MAX}};
  return board;
}

// Compares what a level file carries. Scroll offsets, characters past a kind's length, the unused
// byte and the tag characters are left out, so tests that care about those check them separately.
// The size assertions come first because the loop indexes both boards with the expected count; a
// failed one leaves this helper only, and the calling test goes on.
void ExpectSameBoard(const Board& actual, const Board& expected) {
  ASSERT_EQ(actual.boardWidth, expected.boardWidth);
  ASSERT_EQ(actual.boardHeight, expected.boardHeight);
  ASSERT_EQ(actual.cells.size(), expected.cells.size());
  EXPECT_EQ(actual.shapes, expected.shapes);
  for (std::size_t i = 0; i < expected.cells.size(); ++i) {
    const tcell& a = actual.cells[i];
    const tcell& e = expected.cells[i];
    EXPECT_EQ(a.Kind(), e.Kind()) << "cell " << i;
    EXPECT_EQ(a.mark, e.mark) << "cell " << i;
    EXPECT_EQ(a.tagLength, e.tagLength) << "cell " << i;
    EXPECT_EQ(a.image, e.image) << "cell " << i;
    EXPECT_EQ(a.surface, e.surface) << "cell " << i;
  }
}

// Reads the low byte first. The top byte is widened to unsigned before the shift, since a byte of
// 0x80 or more moved up by 24 would not fit a signed int.
std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 |
                                   bytes[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// The counterpart of Int32At. Shifting the unsigned form keeps negative values well defined: -1
// becomes four bytes of 0xFF.
void PutInt32At(Bytes& bytes, std::size_t offset, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Cell records start only after the corners of the whole board: for size 15 at 59 + 32 * 225 =
// 7259, and record 100 at 7259 + 76 * 100 = 14859.
std::size_t CellOffset(int size, std::size_t record) {
  return kLevelHeaderSize + kShapeRecordSize * size * size + kCellRecordSize * record;
}

// Keeps the status only; tests that look at the warning or the detail call ReadLevelBytes
// themselves.
LevelReadStatus Read(const Bytes& bytes, Board& board, ViewForm form = ViewForm::Game) {
  return ReadLevelBytes(bytes, board, form).status;
}

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, not an error.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(LevelFile, FileSizes) {
  // A cell costs 32 bytes of corners and 76 of contents, so a file takes 59 + 108 * size * size
  // bytes: 59 + 108 * 225 = 24359 for size 15.
  EXPECT_EQ(EncodeLevel(MakeBoard(15)).size(), 24359u);
  EXPECT_EQ(EncodeLevel(MakeBoard(1)).size(), 167u);
  EXPECT_EQ(EncodeLevel(MakeBoard(0)).size(), 59u);
  EXPECT_EQ(EncodeLevel(MakeBoard(99)).size(), 1058567u);
}

TEST(LevelFile, ByteLayoutOfANewBoard) {
  Board board = MakeBoard(15);
  board.Cell(2, 5).SetKind("3");
  board.Cell(2, 5).image = 0x01020304;
  const Bytes bytes = EncodeLevel(board);

  // A length byte comes before the 17 characters of the signature. Bytes 18 to 50 are zero filling
  // up to the two dimensions at 51 and 55.
  EXPECT_EQ(bytes[0], 17);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 18), "Tavrend Marbloom2");
  EXPECT_TRUE(std::all_of(bytes.begin() + 18, bytes.begin() + 51, [](auto b) { return b == 0; }));
  EXPECT_EQ(Int32At(bytes, 51), 15);
  EXPECT_EQ(Int32At(bytes, 55), 15);
  // Shape record k = p * 15 + q: top, left, bottom, right as x, y pairs.
  const std::size_t shape = 59 + 32 * (1 * 15 + 2);
  // For [1][2], record 17, this comes to (644, 63), (598, 84), (644, 105) and (690, 84).
  const std::int32_t expectedShape[] = {
      690 + 46 * (1 - 2), 21 * 3, 690 + 46 * (1 - 2) - 46, 21 * 4,
      690 + 46 * (1 - 2), 21 * 5, 690 + 46 * (1 - 2) + 46, 21 * 4};
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(Int32At(bytes, shape + 4 * i), expectedShape[i]) << i;

  const std::size_t placed = CellOffset(15, 2 * 15 + 5);
  const Bytes expectedCell = [] {
    // The kind's length is at 0 with its characters behind it, the mark at 12, the tag's length at
    // 16 with its characters up to 67, the image at 68 and the surface at 72. The bytes not set
    // here must be written as zero.
    Bytes cell(76, 0);
    cell[0] = 1;
    cell[1] = '3';
    PutInt32At(cell, 12, -1);
    cell[68] = 0x04, cell[69] = 0x03, cell[70] = 0x02, cell[71] = 0x01;
    PutInt32At(cell, 72, -1);
    return cell;
  }();
  EXPECT_EQ(Bytes(bytes.begin() + placed, bytes.begin() + placed + 76), expectedCell);
  // Every other cell is empty: no kind, mark -1, empty tag, image -1, surface -1.
  for (std::size_t k = 0; k < 225; ++k) {
    if (k == 2 * 15 + 5) continue;
    Bytes empty(76, 0);
    PutInt32At(empty, 12, -1);
    PutInt32At(empty, 68, -1);
    PutInt32At(empty, 72, -1);
    const std::size_t at = CellOffset(15, k);
    ASSERT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 76), empty) << "cell " << k;
  }
}

TEST(LevelFile, WriteThenReadGivesTheBoardBack) {
  orb::testing::ScratchDirectory dir;
  const Board written = MakeFullBoard();
  const auto path = dir.path() / "full.lvz";
  ASSERT_TRUE(WriteLevelFile(path, written).ok);
  EXPECT_EQ(std::filesystem::file_size(path), 24359u);

  for (ViewForm form : {ViewForm::Game, ViewForm::Editor}) {
    // A board of another size is used on purpose, so the read has to take the dimensions from the
    // file and resize.
    Board read = MakeBoard(3);
    ASSERT_EQ(ReadLevelFile(path, read, form).status, LevelReadStatus::Loaded);
    ExpectSameBoard(read, written);
    // Scroll offsets follow from the form passed to the reader, so one file gives different
    // offsets in the game and in the editor.
    EXPECT_EQ(read.scrollX, form == ViewForm::Game ? 290 : -1);
    // The stored corners, not the computed ones, are hit-tested.
    EXPECT_FALSE(PointInPolygon({690 + 46, 21 * 5 + 21}, read.Shape(2, 3).Corners(), 4));
  }
}

TEST(LevelFile, LargestLevelIsReadToItsLastByte) {
  orb::testing::ScratchDirectory dir;
  Board written = MakeBoard(99);
  written.cells.back().SetKind("3");
  // The surface ends the last record and 0x7F is its high byte, the very last one in the file. A
  // read stopping one byte early would give another value.
  written.cells.back().surface = 0x7F000001;
  const auto path = dir.path() / "big.lvz";
  ASSERT_TRUE(WriteLevelFile(path, written).ok);
  Board read;
  ASSERT_EQ(ReadLevelFile(path, read, ViewForm::Game).status, LevelReadStatus::Loaded);
  ExpectSameBoard(read, written);
}

TEST(LevelFile, EmptyBoardReadsBackWithoutCells) {
  Board board = MakeBoard(7);
  ASSERT_EQ(Read(EncodeLevel(MakeBoard(0)), board), LevelReadStatus::Loaded);
  EXPECT_EQ(board.boardWidth, 0);
  EXPECT_TRUE(board.cells.empty());
  EXPECT_TRUE(board.shapes.empty());
}

TEST(LevelFile, FileCutInsideTheRecordsLoadsWhatIsThere) {
  Board full = MakeBoard(15);
  for (tcell& cell : full.cells) {
    cell.SetKind("1");
    cell.image = 7;
    cell.surface = 3;
  }
  Bytes bytes = EncodeLevel(full);
  // Cut inside cell record 100, two bytes into its image.
  bytes.resize(CellOffset(15, 100) + 70);
  // The smaller board shows that a short file still resizes to 15 and resets before the stored
  // bytes are laid over it.
  Board board = MakeBoard(4);
  ASSERT_EQ(Read(bytes, board), LevelReadStatus::Loaded);
  const Board reset = MakeBoard(15);
  EXPECT_EQ(board.shapes, reset.shapes);
  for (std::size_t k = 0; k < 100; ++k) {
    EXPECT_TRUE(board.cells[k].KindIs(kind::kBall));
    EXPECT_EQ(board.cells[k].image, 7);
    EXPECT_EQ(board.cells[k].surface, 3);
  }
  // The cut record: its kind and mark came from the file, the image's two low bytes too, its
  // two high bytes and the surface kept the reset's -1.
  EXPECT_TRUE(board.cells[100].KindIs(kind::kBall));
  // The file supplied the low bytes 07 and 00, and the reset value -1 left FF and FF above them.
  EXPECT_EQ(board.cells[100].image, static_cast<std::int32_t>(0xFFFF0007));
  EXPECT_EQ(board.cells[100].surface, -1);
  for (std::size_t k = 101; k < 225; ++k) {
    EXPECT_EQ(board.cells[k].Kind(), "");
    EXPECT_EQ(board.cells[k].image, -1);
  }

  // Cut inside the shapes: the corners before the cut are the stored ones, all cells are empty.
  Bytes shapesOnly = EncodeLevel(MakeFullBoard());
  // This ends five bytes into corner record 60. [2][3] is record 33 and comes from the file, while
  // [14][14] is record 224 and keeps its computed corners. The board still holds pieces from the
  // read above, so empty cells prove that it was reset.
  shapesOnly.resize(59 + 32 * 60 + 5);
  ASSERT_EQ(Read(shapesOnly, board), LevelReadStatus::Loaded);
  EXPECT_EQ(board.Shape(2, 3), MakeFullBoard().Shape(2, 3));
  EXPECT_EQ(board.Shape(14, 14), reset.Shape(14, 14));
  EXPECT_TRUE(std::all_of(board.cells.begin(), board.cells.end(),
                          [](const tcell& cell) { return cell.Kind().empty(); }));
}

TEST(LevelFile, FileCutInsideTheRecordsSaysHowManyCellsItHolds) {
  const Bytes whole = EncodeLevel(MakeBoard(15));
  struct Cut {
    std::size_t size;
    const char* warning;
  };
  // Only complete cell records count: one missing byte gives 224, and the cut inside record 100
  // gives 100. A file ending before the first cell reports 0, and surplus bytes raise no warning.
  for (const Cut& cut : {Cut{whole.size(), ""}, Cut{whole.size() + 9, ""},
                         Cut{whole.size() - 1, "the level file is cut short: 224 of 225 cells"},
                         Cut{CellOffset(15, 100) + 70, "the level file is cut short: 100 of 225 cells"},
                         Cut{CellOffset(15, 0), "the level file is cut short: 0 of 225 cells"},
                         Cut{59 + 32 * 60 + 5, "the level file is cut short: 0 of 225 cells"},
                         Cut{59, "the level file is cut short: 0 of 225 cells"}}) {
    Bytes bytes = whole;
    bytes.resize(cut.size);
    Board board;
    const LevelReadResult result = ReadLevelBytes(bytes, board, ViewForm::Game);
    EXPECT_EQ(result.status, LevelReadStatus::Loaded) << cut.size;
    EXPECT_EQ(result.warning, cut.warning) << cut.size;
  }
  // These are 59 bytes as well, but the header announces no cells, so nothing is missing.
  Board board;
  EXPECT_EQ(ReadLevelBytes(EncodeLevel(MakeBoard(0)), board, ViewForm::Game).warning, "");
}

TEST(LevelFile, ExtraBytesAfterTheRecordsAreIgnored) {
  const Board full = MakeFullBoard();
  Bytes bytes = EncodeLevel(full);
  bytes.insert(bytes.end(), 1000, 0xAB);
  Board board;
  ASSERT_EQ(Read(bytes, board), LevelReadStatus::Loaded);
  ExpectSameBoard(board, full);
}

TEST(LevelFile, BytesWithoutMeaningAreIgnoredAndWrittenAsZero) {
  const Board full = MakeFullBoard();
  const Bytes clean = EncodeLevel(full);
  Bytes noisy = clean;
  std::fill(noisy.begin() + 18, noisy.begin() + 51, 0x5A);
  for (std::size_t k = 0; k < 225; ++k) {
    const std::size_t at = CellOffset(15, k);
    const std::size_t kindLength = noisy[at];
    // The filling starts right behind the valid characters, at byte 1 for an empty kind and at
    // byte 3 for "-1".
    std::fill(noisy.begin() + at + 1 + kindLength, noisy.begin() + at + 12, 0x77);  // incl. byte 11
    std::fill(noisy.begin() + at + 17, noisy.begin() + at + 68, 0x33);  // tag characters
  }
  Board board;
  ASSERT_EQ(Read(noisy, board), LevelReadStatus::Loaded);
  ExpectSameBoard(board, full);
  // ExpectSameBoard does not look at the noise, so encoding again is what shows that none of it is
  // written back.
  EXPECT_EQ(EncodeLevel(board), clean);
}

TEST(LevelFile, RefusedFilesLeaveTheBoardAsItWas) {
  const Bytes valid = EncodeLevel(MakeBoard(2));
  // Each case starts from a fresh copy of the valid file, so the one change made to it is the only
  // possible reason for the refusal.
  auto changed = [&](auto change) {
    Bytes bytes = valid;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"58 bytes", Bytes(valid.begin(), valid.begin() + 58)},
      {"lower-case T", changed([](Bytes& b) { b[1] = 't'; })},
      {"lower-case M", changed([](Bytes& b) { b[9] = 'm'; })},
      {"upper-case B", changed([](Bytes& b) { b[12] = 'B'; })},
      {"length byte 16", changed([](Bytes& b) { b[0] = 16; })},
      {"length byte 18", changed([](Bytes& b) { b[0] = 18; })},
      {"length byte 0", changed([](Bytes& b) { b[0] = 0; })},
      {"sizes differ", changed([](Bytes& b) { PutInt32At(b, 55, 3); })},
      {"size 100", changed([](Bytes& b) {
         // Both dimensions are changed together; otherwise the file would already be refused
         // because they differ, and the limit would go untested.
         PutInt32At(b, 51, 100);
         PutInt32At(b, 55, 100);
       })},
      {"size -1", changed([](Bytes& b) {
         // -1 times -1 is 1, so a check of the cell count alone would let this size through.
         PutInt32At(b, 51, -1);
         PutInt32At(b, 55, -1);
       })},
      {"huge size", changed([](Bytes& b) {
         // The square of this size does not fit in 32 bits, so the limit has to be applied to the
         // dimension and not to a computed cell count.
         PutInt32At(b, 51, INT32_MAX);
         PutInt32At(b, 55, INT32_MAX);
       })},
  };
  const Board original = MakeFullBoard();
  for (const Case& c : cases) {
    Board board = original;
    // ExpectSameBoard ignores scroll offsets, so a marker value shows whether a refused read
    // touched them.
    board.scrollX = 123;
    const LevelReadResult result = ReadLevelBytes(c.bytes, board, ViewForm::Game);
    EXPECT_EQ(result.status, LevelReadStatus::Refused) << c.what;
    EXPECT_FALSE(result.detail.empty()) << c.what;
    EXPECT_EQ(board.scrollX, 123) << c.what;
    ExpectSameBoard(board, original);
  }
}

TEST(LevelFile, FilesThatCannotBeOpened) {
  orb::testing::ScratchDirectory dir;
  Board board = MakeFullBoard();
  EXPECT_EQ(ReadLevelFile(dir.path() / "missing.lvz", board, ViewForm::Game).status,
            LevelReadStatus::CannotOpen);
  // On Linux a directory can be opened as a stream and fails only when read, so it is checked
  // apart from the missing file.
  std::filesystem::create_directory(dir.path() / "folder.lvz");
  EXPECT_EQ(ReadLevelFile(dir.path() / "folder.lvz", board, ViewForm::Game).status,
            LevelReadStatus::CannotOpen);
  ExpectSameBoard(board, MakeFullBoard());
}

TEST(LevelFile, FailedWriteKeepsTheExistingLevel) {
  orb::testing::ScratchDirectory dir;
  const auto path = dir.path() / "1.lvz";
  ASSERT_TRUE(WriteLevelFile(path, MakeFullBoard()).ok);
  const Bytes before = ReadFile(path);
  {
    // The limit lives only in this block, so it covers the failing write and not the checks that
    // follow.
    orb::testing::FileSizeLimit limit(1000);  // the 24359 bytes cannot be written
    const WriteResult result = WriteLevelFile(path, MakeBoard(15));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
  }
  EXPECT_EQ(ReadFile(path), before);
  // A single entry means that the failed write left no partial or temporary file beside the level.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // The folder "no" was never created, so this write fails for a different reason, and its error
  // must still name the path.
  const WriteResult missing = WriteLevelFile(dir.path() / "no" / "2.lvz", MakeBoard(1));
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("no/2.lvz"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace orb
