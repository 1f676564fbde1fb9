// The editor's document: the board being edited and the editor state around it. No Qt here,
// so placing and the file commands can be exercised without any widgets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "editor/imagelists.h"

namespace orb::editor {

inline constexpr const char* kProgramTitle = "Marbloom2 orbcraft";
inline constexpr const char* kNoBallWarning = "please place the ball before placing target.";

// The page that places a piece kind; Land for a kind no page places.
Page PageOfKind(std::string_view kind);
// The piece kind a page places ("0" to "3"); empty for the surface page.
std::string_view KindOf(Page page);

enum class MouseButton { Left, Right, Middle };

// What a clearing stroke takes away: the pieces, or the surfaces under them.
enum class Layer { Pieces, Surfaces };

// A cell of the board: cells[row][col].
struct CellPos {
  int row;
  int col;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// How messages and the status bar name a cell: "row 3, column 4".
std::string CellName(CellPos at);
// A cell and what it holds, as the status bar shows it: "Row 3, column 4: Ball 2 on surface 1".
std::string DescribeCell(const Board& board, CellPos at);

// The object-ball item that shows a filled target. No ball matches it, so it is placed like land
// and stands on the board as a wall.
inline constexpr int kFilledTargetItem = 16;

// The animation of the view: pieces of kinds "2" and "3" show pattern animPattern.
struct Animation {
  int animPattern = 0;
  int animTick = 0;
  int animLimit = 11;
  // One drawing tick: the pattern advances every sixth tick and runs 1 .. animLimit - 1.
  void Advance();
};

// A board size typed by the author: a whole decimal number from 0 to 99, nothing else.
std::optional<int> ParseBoardSize(std::string_view text);

// The file a board belongs to: its path, the caption naming it and the board as last saved or
// opened. Undoing a grid size takes it back with the board.
struct FileState {
  std::filesystem::path currentFile;
  std::string caption;
  std::vector<std::uint8_t> savedLevel;
  friend bool operator==(const FileState&, const FileState&) = default;
};

class Document {
 public:
  Board board;
  std::string selectedItem = "0";  // the palette item placed: the decimal text of its index
  Page activePage = Page::Land;    // the palette page, which decides what is placed
  std::filesystem::path currentFile;  // empty while the board is untitled
  std::string caption = kProgramTitle;
  std::string sizeLabel = "15x15";
  Animation animation;
  // The pictures the view draws the board with, so that a point on a piece's picture finds its
  // cell; owned by the view. Nothing: points find cells by their diamonds alone.
  const ImageLists* pictures = nullptr;

  Document() {
    ClearBoard();
    MarkSaved();
  }

  // The editor's board reset: an empty board of the current size, selectedItem "0".
  // Caption, currentFile, sizeLabel and the active page stay.
  void ClearBoard();
  // An empty, untitled board of the current size, with no unsaved changes.
  void NewLevel();
  // An untitled level holding `level` (a board in the editor's form), with unsaved changes.
  void TakeLevel(const Board& level);
  void ShowUntitled();
  void ShowTitled(const std::filesystem::path& file);
  // A kind button: its page becomes active and selectedItem goes back to "0".
  void SelectPage(Page page);

  // The grid-size dialog's OK with the texts of its two edits; false (and nothing changed)
  // unless both are sizes. The new board is an untitled level with no unsaved changes.
  bool ApplyGridSize(std::string_view widthText, std::string_view heightText);

  // Unsaved changes: the board, encoded as a level file, differs from the board as last saved
  // or opened (for an untitled board, the empty board it started as). Any way of bringing the
  // board back to that state, an undo included, therefore means "no changes" again without
  // telling the document; an undo history only has to be forgotten where MarkSaved is called
  // for a new board (NewLevel, ApplyGridSize, an open), not where a save is.
  bool HasChanges() const;
  // The board as it is now is the saved state.
  void MarkSaved();
  FileState File() const { return {currentFile, caption, savedLevel_}; }
  void RestoreFile(const FileState& file);

  // A mouse button pressed on the view at view pixel (x, y): the left button places, the right
  // one clears the piece, or the surface of a cell without a piece. Returns how many times the
  // object-ball warning (kNoBallWarning) is due.
  int PointerPressed(MouseButton button, int x, int y);
  // The cell whose diamond holds view pixel (x, y); nothing outside every diamond.
  std::optional<CellPos> CellAt(int x, int y) const;
  // The cell a click at view pixel (x, y) changes: the front-most piece whose picture is opaque
  // there, else the cell whose diamond holds it.
  std::optional<CellPos> TargetAt(int x, int y) const;
  // Takes the piece or the surface of a cell away.
  void ClearLayer(CellPos at, Layer layer);
  // What a mouse button does to one cell: the left button places the selected item of the active
  // page, the right one clears the piece, or the surface of a cell without a piece. Returns 1 where the object-ball rule refused the cell (its warning
  // is due), else 0. The middle button does nothing.
  int ApplyToCell(MouseButton button, CellPos at);

  int ViewWidth() const { return board.boardWidth * kCellWidth + 2; }
  int ViewHeight() const { return board.boardHeight * kCellHeight + 2; }
  int SelectedIndex() const;

 private:
  bool BallExists(int image) const;

  std::vector<std::uint8_t> savedLevel_;
};

}  // namespace orb::editor
