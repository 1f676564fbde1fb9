// The editor's main window (object name "Form1"): the command column, the board view in its
// scroll area and the palette. Commands act on the Document and the window then shows what changed.
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>

#include "editor/boardview.h"
#include "editor/commands.h"
#include "editor/document.h"
#include "editor/palettepage.h"

namespace orb::editor {

class MainWindow : public QWidget, public DrawingTimer {
 public:
  MainWindow(std::filesystem::path programDirectory, EditorDialogs& dialogs);

  Document& document() { return document_; }
  BoardView* View() const { return view_; }
  // Whether the drawing tick is switched on (it also needs the application to be active).
  bool DrawingEnabled() const { return drawingEnabled_; }

  // The commands of the window's buttons.
  void NewLevel();
  void SaveLevel();
  void SaveLevelAs();
  void OpenLevel();
  void GridSize();
  void About();
  void ShowPage(int page);

  void Pause() override;
  void Resume() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildCommandColumn(QWidget* column);
  void BuildKindButtons(QWidget* panel);
  // Loads the image lists and fills the palette, once, before the view starts drawing.
  void LoadPictures();
  void OnViewPressed(MouseButton button, int x, int y);
  // Shows the document's caption, size label, board size and palette page.
  void ShowDocument();
  void UpdateTimer();

  std::filesystem::path programDirectory_;
  EditorDialogs& dialogs_;
  Document document_;
  FileCommands commands_;
  QLabel* sizeLabel_ = nullptr;
  QScrollArea* viewScroller_ = nullptr;
  BoardView* view_ = nullptr;
  QStackedWidget* pageStack_ = nullptr;
  std::array<PalettePage*, kListCount> pages_{};
  QTimer drawTimer_;
  bool drawingEnabled_ = false;
  bool shown_ = false;
};

}  // namespace orb::editor
