// The editor's main window (object name "EditorWindow"): the command column, the board view in its
// scroll area and the palette. Commands act on the Document and the window then shows what changed.
// The window can grow from its first size; the board view takes the extra room.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>

#include "editor/boardpointer.h"
#include "editor/boardscroller.h"
#include "editor/boardview.h"
#include "editor/checkpanel.h"
#include "editor/commands.h"
#include "editor/document.h"
#include "editor/gametrial.h"
#include "editor/history.h"
#include "editor/packview.h"
#include "editor/selectiontool.h"
#include "editor/palettepage.h"
#include "platform/files/places.h"

namespace orb::editor {

class MainWindow : public QWidget, public DrawingTimer {
 public:
  // `gameProgram` is the game that F5 starts: by default the one beside the editor.
  MainWindow(files::Places places, EditorDialogs& dialogs,
             std::filesystem::path gameProgram = GameTrials::BesideEditor());

  Document& document() { return document_; }
  BoardView* View() const { return view_; }
  BoardScroller* Scroller() const { return scroller_; }
  // The status bar (object name "StatusBar"): a passing message on its left, then the lasting
  // reasons why the level cannot be won ("FaultsLabel"), the cell under the pointer and what it
  // holds ("CellLabel") and the zoom ("ZoomLabel").
  QStatusBar* StatusBar() const { return statusBar_; }
  // Shows `text` in the status bar for a few seconds.
  void ShowStatus(const QString& text);
  // Whether the drawing tick is switched on (it also needs the application to be active).
  bool DrawingEnabled() const { return pauses_ == 0; }

  // The commands of the window's buttons.
  void NewLevel();
  void SaveLevel();
  void SaveLevelAs();
  void OpenLevel();
  void OpenLevelFile(const std::filesystem::path& file);
  // Opens a level of the recent files or the folder, once unsaved changes are settled.
  void OpenListedLevel(const std::filesystem::path& file);
  // Opens the level `step` places after the opened one in its folder (Page Down: 1, Page Up: -1).
  void OpenNeighbourLevel(int step);
  // The last ten levels opened or saved, the newest first; the "Recent" button's menu.
  QStringList RecentFiles() const;
  void GridSize();
  // Resizes the board keeping its content (Ctrl+R), one undo step.
  void Resize();
  // Shows the pack view of the opened level's folder, or of the level folder (Ctrl+L).
  void ShowPack();
  // Suggests a generated level of a wanted grade (Ctrl+G, or the pack view's "Suggest..."); a
  // level taken replaces the open one, after asking to save changes, as an untitled level.
  void SuggestLevel();
  // Selections (Ctrl+drag, Ctrl+A): copy, cut, delete, paste (floating until a click), mirror
  // (X, Y) and quarter turn (Z). The clipboard holds the cells' text under kCellsMime and as
  // plain text.
  void CopySelection();
  void CutSelection();
  void DeleteSelection();
  void PasteCells();
  void Escape();
  SelectionTool& Selection() { return selection_; }
  PackView* Pack() const { return pack_; }
  static constexpr const char* kCellsMime = "application/x-marbloom2-cells";
  void About();
  void ShowPage(Page page);
  void Undo();
  void Redo();
  // Checks whether the board can be won (Ctrl+T), in a panel beside the board.
  void CheckLevel();
  // The check's panel while it is open.
  CheckPanel* Check() const { return checkPanel_; }
  // Plays the board as it stands in the game, in a window of its own (F5).
  void PlayLevel();

  EditHistory& History() { return history_; }

  // Pauses nest: a save asked for inside the grid-size dialog keeps the drawing paused.
  void Pause() override;
  void Resume() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing asks about unsaved changes first; Cancel keeps the window open. A window that closes
  // keeps its size and place for the next run.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildCommandColumn(QWidget* column);
  void BuildKindButtons(QWidget* panel);
  // Paint, Fill and Pick, for the left button (keys B, F and I).
  void BuildToolButtons(QWidget* column);
  void ChooseTool(Tool tool);
  // Loads the image lists and fills the palette, once, before the view starts drawing.
  void LoadPictures();
  void OnViewPressed(MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
  void OnViewReleased();
  // Outlines the cell a click at `point` would change and names it in the status bar.
  void OnPointerMoved(std::optional<QPoint> point);
  void BuildStatusBar();
  // Shows a step of the check on the view, scrolled to its shot.
  void ShowCheckStep(const Board* board, std::optional<ShotArrow> arrow);
  // Closes the check's panel and shows the document's board again.
  void CloseCheck();
  // Shows the reasons why the saved level can never be won in the status bar, until the board
  // changes.
  void ShowFaults();
  // Places the panels, the view and the bottom buttons for the window's size.
  void LayOut();
  // Shows the document's caption and unsaved-changes marker, size label, board size, palette
  // page, checked kind button and pressed palette buttons.
  void ShowDocument();
  // Shows a new board: the view scrolled to its top-left corner.
  void ShowNewBoard();
  void ShowSelection();
  // Names the cells a paste, mirror or turn could not place in the status bar.
  void ShowRefused(const std::vector<CellPos>& refused);
  void UpdateTimer();
  // The window's size and place as the last run left them (orbcraft.ini beside option.ini), or
  // the first run's size centred on the screen.
  void RestorePlace();
  void SavePlace();
  // Puts the document's file at the top of the recent files.
  void RememberFile();
  void FillRecentMenu();

  files::Places places_;
  EditorDialogs& dialogs_;
  Document document_;
  FileCommands commands_;
  EditHistory history_;
  BoardPointer pointer_;
  GameTrials trials_;
  QLabel* sizeLabel_ = nullptr;
  BoardScroller* scroller_ = nullptr;
  BoardView* view_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* faultsLabel_ = nullptr;
  QLabel* cellLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  CheckPanel* checkPanel_ = nullptr;
  std::optional<QPoint> pointerAt_;  // the pointer over the view, a board-picture point
  QStackedWidget* pageStack_ = nullptr;
  std::array<PalettePage*, kListCount> pages_{};
  std::array<QPushButton*, kListCount> kindButtons_{};  // by page
  QButtonGroup toolButtons_;  // by Tool
  PackView* pack_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  SelectionTool selection_{document_, history_};
  std::optional<Board> landing_;  // shown while a paste floats
  QTimer drawTimer_;
  int pauses_ = 1;  // paused until the window is first shown
  bool shown_ = false;
};

}  // namespace orb::editor
