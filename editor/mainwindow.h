// The editor's main window (object name "Form1"): the command column, the board view in its
// scroll area and the palette. Commands act on the Document and the window then shows what changed.
// The window can grow from its described size; the board view takes the extra room.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>

#include "editor/boardpointer.h"
#include "editor/boardview.h"
#include "editor/commands.h"
#include "editor/document.h"
#include "editor/gametrial.h"
#include "editor/history.h"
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
  // Whether the drawing tick is switched on (it also needs the application to be active).
  bool DrawingEnabled() const { return pauses_ == 0; }

  // The commands of the window's buttons.
  void NewLevel();
  void SaveLevel();
  void SaveLevelAs();
  void OpenLevel();
  void OpenLevelFile(const std::filesystem::path& file);
  void GridSize();
  void About();
  void ShowPage(int page);
  void Undo();
  void Redo();
  // Checks whether the board can be won (Ctrl+T).
  void CheckLevel();
  // Plays the board as it stands in the game, in a window of its own (F5).
  void PlayLevel();

  EditHistory& History() { return history_; }

  // Pauses nest: a save asked for inside the grid-size dialog keeps the drawing paused.
  void Pause() override;
  void Resume() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing asks about unsaved changes first; Cancel keeps the window open.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Ctrl+wheel over the board zooms it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandColumn(QWidget* column);
  void BuildKindButtons(QWidget* panel);
  // Loads the image lists and fills the palette, once, before the view starts drawing.
  void LoadPictures();
  void OnViewPressed(MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
  void OnViewReleased();
  // Zooms the view one step in (steps > 0) or out, keeping the board point under `anchor`
  // (a point of the scroll area's viewport) in place.
  void ZoomView(int steps, QPoint anchor);
  // Places the panels, the view and the bottom buttons for the window's size.
  void LayOut();
  // Shows the document's caption and unsaved-changes marker, size label, board size, palette
  // page, checked kind button and pressed palette buttons.
  void ShowDocument();
  // Shows a new board: the view scrolled to its top-left corner.
  void ShowNewBoard();
  void UpdateTimer();

  files::Places places_;
  EditorDialogs& dialogs_;
  Document document_;
  FileCommands commands_;
  EditHistory history_;
  BoardPointer pointer_;
  GameTrials trials_;
  QLabel* sizeLabel_ = nullptr;
  QScrollArea* viewScroller_ = nullptr;
  BoardView* view_ = nullptr;
  QStackedWidget* pageStack_ = nullptr;
  std::array<PalettePage*, kListCount> pages_{};
  std::array<QPushButton*, kListCount> kindButtons_{};  // by page
  QTimer drawTimer_;
  int pauses_ = 1;  // paused until the window is first shown
  bool shown_ = false;
};

}  // namespace orb::editor
