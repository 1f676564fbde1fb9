/*
 * Builds the editor's window and joins its parts: buttons and keys call commands, the commands
 * change the one shared document, and ShowDocument copies the document's state back into the
 * widgets. Mouse events from the board view go to the check panel, a floating paste, the selection
 * or the current tool, in that order of priority. Board changes that can be undone pass through
 * the history, whose indexChanged signal refreshes the display. Commands that replace the board
 * settle unsaved changes first and finish with ShowNewBoard, which drops what belonged to the old
 * board.
 */
#include "editor/mainwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <random>

#include "editor/aboutbox.h"
#include "editor/levelcheck.h"
#include "editor/resizedialog.h"
#include "editor/levelfolder.h"
#include "editor/sizedialog.h"
#include "editor/style.h"
#include "editor/suggestdialog.h"
#include "platform/files/files.h"

namespace orb::editor {
namespace {

// The smallest client area, without the status bar. The constructor places the panels for this
// size, and LayOut moves them when the window gets another one.
constexpr int kClientWidth = 700;
constexpr int kClientHeight = 493;
constexpr int kTickMilliseconds = 16;  // about 60 ticks a second
constexpr int kTopStrip = 10;
constexpr int kBottomStrip = 8;
constexpr int kStatusHeight = 22;
constexpr int kStatusMilliseconds = 5000;
// The size a first run opens at: boards up to 10 x 10, most of the shipped pack, show whole at 1:1.
constexpr QSize kFirstSize(1200, 760);
// Each palette page's name, by Page: it names the page's widgets ("LandPage", "LandItem3").
constexpr std::array<const char*, kPageCount> kPageTitles = {"Land", "Ball", "Other", "ObjectBall", "Surface"};
constexpr const char* kSettingsFile = "orbcraft.ini";
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kRecentKey = "recent/files";
constexpr int kRecentCount = 10;
constexpr int kLeftColumn = 106;
constexpr int kRightColumn = 130;
constexpr int kKindPanelHeight = 58;
// "About" and "Close" keep their distance to the bottom of the command column.
constexpr int kAboutFromBottom = 61;
constexpr int kCloseFromBottom = 31;

}  // namespace

// The window flags ask for a title and the minimise and maximise buttons but for no close button;
// the Close button of the command column calls close() instead, which leads to closeEvent.
MainWindow::MainWindow(files::Places places, EditorDialogs& dialogs, std::filesystem::path gameProgram)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      places_(std::move(places)),
      dialogs_(dialogs),
      commands_(document_, dialogs_, *this, places_.PlayerLevels()),
      history_(document_),
      pointer_(document_, history_),
      trials_(std::move(gameProgram)) {
  setObjectName("EditorWindow");
  setWindowTitle(kProgramTitle);
  setMinimumSize(kClientWidth, kClientHeight + kStatusHeight);
  setFont(EditorFont());

  MakePanel(this, "TopStrip", kPanelColour, {0, 0, kClientWidth, 10});
  MakePanel(this, "BottomStrip", kPanelColour, {0, kClientHeight - 8, kClientWidth, 8});
  const int middleHeight = kClientHeight - 18;
  BuildCommandColumn(MakePanel(this, "CommandColumn", kPanelColour, {0, 10, 106, middleHeight}));

  view_ = new BoardView(document_, nullptr);
  scroller_ = new BoardScroller(view_, this);
  scroller_->setGeometry(106, 10, kClientWidth - 106 - 130, middleHeight);
  view_->onPressed = [this](MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    OnViewPressed(button, x, y, modifiers);
  };
  // A drag belongs to the selection if the press began one there, and to the tool otherwise. While
  // selecting, a point outside all diamonds leaves the block at the last cell it reached.
  view_->onDragged = [this](int x, int y) {
    if (selection_.Pressed()) {
      if (const auto cell = document_.CellAt(x, y)) selection_.Drag(*cell);
      ShowSelection();
      return;
    }
    pointer_.Drag(x, y);
    view_->ShowChanges();
  };
  view_->onReleased = [this] {
    if (selection_.Pressed()) {
      selection_.Release();
      ShowSelection();
      return;
    }
    OnViewReleased();
  };
  view_->onPointerMoved = [this](std::optional<QPoint> point) { OnPointerMoved(point); };
  BuildStatusBar();

  QFrame* panel2 = MakePanel(this, "PaletteColumn", kPanelColour, {kClientWidth - 130, 10, 130, middleHeight});
  BuildKindButtons(MakePanel(panel2, "KindButtons", kPanelColour, {0, 0, 130, 58}));
  pageStack_ = new QStackedWidget(panel2);
  pageStack_->setObjectName("PaletteStack");
  pageStack_->setGeometry(0, 58, 130, middleHeight - 58);
  for (int page = 0; page < kListCount; ++page) {
    pages_[static_cast<std::size_t>(page)] =
        new PalettePage(kPageTitles[static_cast<std::size_t>(page)], page == PageIndex(Page::Surface), pageStack_);
    pageStack_->addWidget(pages_[static_cast<std::size_t>(page)]);
  }

  const std::pair<const char*, void (MainWindow::*)()> shortcuts[] = {
      {"Ctrl+N", &MainWindow::NewLevel}, {"Ctrl+S", &MainWindow::SaveLevel},
      {"Ctrl+Shift+S", &MainWindow::SaveLevelAs}, {"Ctrl+O", &MainWindow::OpenLevel},
      {"Ctrl+Z", &MainWindow::Undo}, {"Ctrl+Shift+Z", &MainWindow::Redo}, {"Ctrl+Y", &MainWindow::Redo},
      {"Ctrl+T", &MainWindow::CheckLevel}, {"F5", &MainWindow::PlayLevel}, {"Ctrl+R", &MainWindow::Resize},
      {"Ctrl+L", &MainWindow::ShowPack}, {"Ctrl+G", &MainWindow::SuggestLevel}, {"Ctrl+C", &MainWindow::CopySelection},
      {"Ctrl+X", &MainWindow::CutSelection}, {"Delete", &MainWindow::DeleteSelection},
      {"Ctrl+V", &MainWindow::PasteCells}, {"Escape", &MainWindow::Escape}};
  connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
          [this] { OpenNeighbourLevel(-1); });
  connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
          [this] { OpenNeighbourLevel(1); });
  for (const auto& [keys, command] : shortcuts) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, command);
  }
  const std::pair<const char*, std::vector<CellPos> (SelectionTool::*)()> blockKeys[] = {
      {"X", &SelectionTool::MirrorLeftRight}, {"Y", &SelectionTool::MirrorTopBottom}, {"Z", &SelectionTool::Turn}};
  // The three block commands share one signature and return the cells they could not fill, so one
  // lambda can run any of them and report the result.
  for (const auto& [keys, command] : blockKeys) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, [this, command] {
      ShowRefused((selection_.*command)());
    });
  }
  connect(new QShortcut(QKeySequence("Ctrl+A"), this), &QShortcut::activated, this, [this] {
    selection_.SelectAll();
    ShowSelection();
  });
  // Ctrl+= zooms in as well, because on many keyboards the plus sign shares that key and would
  // need Shift.
  const std::pair<const char*, void (BoardScroller::*)()> zoomKeys[] = {
      {"Ctrl+0", &BoardScroller::ZoomToFit}, {"Ctrl++", &BoardScroller::ZoomIn},
      {"Ctrl+=", &BoardScroller::ZoomIn}, {"Ctrl+-", &BoardScroller::ZoomOut}};
  for (const auto& [keys, command] : zoomKeys) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, scroller_, command);
  }

  drawTimer_.setTimerType(Qt::PreciseTimer);
  drawTimer_.setInterval(kTickMilliseconds);
  connect(&drawTimer_, &QTimer::timeout, view_, &BoardView::Tick);
  // Switching to another program or back changes the application state, and UpdateTimer then stops
  // or restarts the drawing.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::UpdateTimer);
  commands_.showDocument = [this] { ShowDocument(); };
  commands_.showStatus = [this](const std::string& text) { ShowStatus(QString::fromStdString(text)); };
  // Recorded steps, undo and redo all arrive here, so they need no refresh of their own. The fault
  // text goes because it described the board as saved. The last pointer position is replayed
  // because the cell under a resting mouse may now hold something else.
  connect(&history_, &QUndoStack::indexChanged, this, [this] {
    faultsLabel_->clear();
    ShowDocument();
    ShowSelection();
    OnPointerMoved(pointerAt_);
    view_->ShowChanges();
  });
  ShowDocument();
  RestorePlace();
}

void MainWindow::RestorePlace() {
  const QSettings settings(QString::fromStdString(places_.SettingsFile(kSettingsFile).string()),
                           QSettings::IniFormat);
  // A first run has no stored geometry, so restoreGeometry gets an empty array and returns false;
  // the same path serves a value it cannot read.
  if (restoreGeometry(settings.value(kGeometryKey).toByteArray())) return;
  const QRect room = screen()->availableGeometry();
  // Cut to the screen first, then raised to the minimum, so the minimum wins. On a free area of
  // 1024 x 600 the window opens at 1024 x 600; on one 640 wide it is still 700 wide.
  resize(kFirstSize.boundedTo(room.size()).expandedTo(minimumSize()));
  move(room.center() - rect().center());
}

QStringList MainWindow::RecentFiles() const {
  const QSettings settings(QString::fromStdString(places_.SettingsFile(kSettingsFile).string()),
                           QSettings::IniFormat);
  return settings.value(kRecentKey).toStringList();
}

// Puts the current file at the head of the stored list. Removing it first keeps it from appearing
// twice, and the cut to kRecentCount drops the oldest entry when an eleventh arrives. The list is
// read from the settings again for each change, so there is no copy in memory to keep in step.
void MainWindow::RememberFile() {
  if (document_.currentFile.empty()) return;
  const QString file = QString::fromStdString(document_.currentFile.string());
  QStringList files = RecentFiles();
  files.removeAll(file);
  files.prepend(file);
  QSettings settings(QString::fromStdString(places_.SettingsFile(kSettingsFile).string()),
                     QSettings::IniFormat);
  settings.setValue(kRecentKey, files.mid(0, kRecentCount));
}

// Runs each time the menu is about to open, so the entries follow the stored list. The entry shows
// just the file name; the full path is captured by value, since the action outlives the loop.
void MainWindow::FillRecentMenu() {
  recentMenu_->clear();
  for (const QString& file : RecentFiles()) {
    QAction* action = recentMenu_->addAction(QString::fromStdString(std::filesystem::path(file.toStdString()).filename().string()));
    action->setToolTip(file);
    connect(action, &QAction::triggered, this, [this, file] { OpenListedLevel(file.toStdString()); });
  }
  if (recentMenu_->isEmpty()) recentMenu_->addAction("(none yet)")->setEnabled(false);
}

// The way to open a level while another is being edited: if SettleChanges returns false, the
// current level stays open. OpenLevelFile itself does not call SettleChanges.
void MainWindow::OpenListedLevel(const std::filesystem::path& file) {
  if (commands_.SettleChanges()) OpenLevelFile(file);
}

// A step of 1 goes to the next level and -1 to the previous one. The neighbour is looked up before
// unsaved changes are settled, so at either end of the folder the author is not asked about them
// for nothing.
void MainWindow::OpenNeighbourLevel(int step) {
  if (document_.currentFile.empty()) {
    ShowStatus("An untitled level has no folder to step through");
    return;
  }
  const std::optional<std::filesystem::path> next = NeighbourLevel(document_.currentFile, step);
  if (!next) {
    ShowStatus(step > 0 ? "No next level in this folder" : "No previous level in this folder");
    return;
  }
  OpenListedLevel(*next);
}

void MainWindow::SavePlace() {
  QSettings settings(QString::fromStdString(places_.SettingsFile(kSettingsFile).string()),
                     QSettings::IniFormat);
  settings.setValue(kGeometryKey, saveGeometry());
}

void MainWindow::BuildCommandColumn(QWidget* column) {
  const struct {
    const char* name;
    const char* text;
    int top;
    void (MainWindow::*command)();
    const char* keys;
  } buttons[] = {
      {"NewLevelButton", "NewLevel", 6, &MainWindow::NewLevel, "Ctrl+N"},
      {"SaveLevelButton", "SaveLevel", 36, &MainWindow::SaveLevel, "Ctrl+S"},
      {"SaveAsButton", "Save As...", 66, &MainWindow::SaveLevelAs, "Ctrl+Shift+S"},
      {"OpenLevelButton", "OpenLevel", 96, &MainWindow::OpenLevel, "Ctrl+O"},
      {"GridSizeButton", "GridSize", 165, &MainWindow::GridSize, nullptr},
      {"UndoButton", "Undo", 210, &MainWindow::Undo, "Ctrl+Z"},
      {"RedoButton", "Redo", 240, &MainWindow::Redo, "Ctrl+Y"},
      {"CheckButton", "Check", 285, &MainWindow::CheckLevel, "Ctrl+T"},
      {"PlayButton", "Play", 315, &MainWindow::PlayLevel, "F5"},
      {"AboutButton", "About", 414, &MainWindow::About, nullptr},
      {"CloseButton", "Close", 444, nullptr, nullptr},
  };
  // A row without a command is the Close button and is connected to the window's close(). Undo and
  // Redo start disabled because the history is still empty; from then on the stack's own signals
  // switch them.
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(column, b.name, b.text, {15, b.top, 75, 25});
    if (b.keys) button->setToolTip(QString("%1 (%2)").arg(b.text, b.keys));
    if (b.command == &MainWindow::Undo) {
      button->setEnabled(false);
      connect(&history_, &QUndoStack::canUndoChanged, button, &QPushButton::setEnabled);
    } else if (b.command == &MainWindow::Redo) {
      button->setEnabled(false);
      connect(&history_, &QUndoStack::canRedoChanged, button, &QPushButton::setEnabled);
    }
    if (b.command) {
      connect(button, &QPushButton::clicked, this, b.command);
    } else {
      connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
  }
  // Two narrow buttons share the row under OpenLevel.
  const struct {
    const char* name;
    const char* text;
    int left;
    void (MainWindow::*command)();
    const char* tip;
  } narrow[] = {
      {"ResizeButton", "Resize", 15, &MainWindow::Resize, "Resize keeping the content (Ctrl+R)"},
      {"PackButton", "Pack", 53, &MainWindow::ShowPack, "Pack view: every level of a folder graded (Ctrl+L)"},
  };
  // Each is 37 pixels wide: 15 to 52 and 53 to 90, which together fill the width of the 75-pixel
  // buttons with one pixel between them.
  for (const auto& b : narrow) {
    QPushButton* button = MakeButton(column, b.name, b.text, {b.left, 123, 37, 22});
    button->setToolTip(b.tip);
    connect(button, &QPushButton::clicked, this, b.command);
  }
  QPushButton* recent = MakeButton(column, "RecentButton", "Recent", {15, 191, 75, 17});
  recent->setToolTip("The last ten levels; Page Up / Page Down: the previous / next level of the folder");
  recentMenu_ = new QMenu(recent);
  recentMenu_->setObjectName("RecentMenu");
  recent->setMenu(recentMenu_);
  connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
  sizeLabel_ = new QLabel(column);
  sizeLabel_->setObjectName("SizeLabel");
  sizeLabel_->move(33, 147);
  BuildToolButtons(column);
}

void MainWindow::BuildToolButtons(QWidget* column) {
  const struct {
    const char* name;
    const char* text;
    Tool tool;
    const char* key;
    const char* more;
    int left;
    int top;
  } tools[] = {
      {"PaintButton", "Paint", Tool::Paint, "B", "the right button clears", 15, 343},
      {"FillButton", "Fill", Tool::Fill, "F", "or Shift+click", 53, 343},
      {"PickButton", "Pick", Tool::Pick, "I", "or a middle click, or Alt+click", 15, 366},
      {"SelectButton", "Select", Tool::Select, "S", "or Ctrl+drag with any tool; Ctrl+A selects the whole board",
       53, 366},
  };
  for (const auto& t : tools) {
    QPushButton* button = MakeButton(column, t.name, t.text, {t.left, t.top, 37, 22});
    button->setCheckable(true);
    button->setToolTip(QString("%1 (%2), %3").arg(t.text, t.key, t.more));
    // The tool's number serves as the button's id, which is how ChooseTool finds the button to
    // check when the tool was chosen by key.
    toolButtons_.addButton(button, static_cast<int>(t.tool));
    const auto choose = [this, tool = t.tool] { ChooseTool(tool); };
    connect(button, &QPushButton::clicked, this, choose);
    connect(new QShortcut(QKeySequence(t.key), this), &QShortcut::activated, this, choose);
  }
  // Has to come after the loop, since ChooseTool looks its button up in the group.
  ChooseTool(Tool::Paint);
}

// Sets the tool and its button together; going through here keeps the checked button and the tool
// in use the same.
void MainWindow::ChooseTool(Tool tool) {
  pointer_.SetTool(tool);
  toolButtons_.button(static_cast<int>(tool))->setChecked(true);
}

void MainWindow::BuildStatusBar() {
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar");
  statusBar_->setSizeGripEnabled(false);
  QPalette colours = statusBar_->palette();
  colours.setColor(QPalette::Window, kPanelColour);
  colours.setColor(QPalette::WindowText, Qt::white);
  statusBar_->setPalette(colours);
  statusBar_->setAutoFillBackground(true);
  const auto label = [this](const char* name, int minimumWidth) {
    auto* made = new QLabel(statusBar_);
    made->setObjectName(name);
    made->setMinimumWidth(minimumWidth);
    statusBar_->addPermanentWidget(made);
    return made;
  };
  faultsLabel_ = label("FaultsLabel", 0);
  faultsLabel_->setMaximumWidth(480);  // the whole list is its tooltip
  cellLabel_ = label("CellLabel", 230);
  zoomLabel_ = label("ZoomLabel", 80);
  // The scroller reports later changes of zoom through this callback. It is called once by hand
  // below so that the label has a text from the start; a zoom of 1.5 reads "Zoom 150 %".
  scroller_->onZoomChanged = [this](double zoom) {
    zoomLabel_->setText(QString("Zoom %1 %").arg(qRound(zoom * 100)));
  };
  scroller_->onZoomChanged(view_->Zoom());
}

void MainWindow::ShowStatus(const QString& text) { statusBar_->showMessage(text, kStatusMilliseconds); }

// No point means that nothing is pointed at: the outline and the cell text are cleared. The point
// is kept in pointerAt_ for the refresh after an undo and for the place of a paste.
void MainWindow::OnPointerMoved(std::optional<QPoint> point) {
  pointerAt_ = point;
  const std::optional<CellPos> cell = point ? document_.TargetAt(point->x(), point->y()) : std::nullopt;
  // A floating block moves only when the pointer enters another cell, so the preview board is not
  // rebuilt for each pixel of movement.
  if (cell && selection_.Pasting() && (selection_.Floating()->row != cell->row || selection_.Floating()->col != cell->col)) {
    selection_.Hover(*cell);
    ShowSelection();
  }
  view_->SetOutlined(cell);
  cellLabel_->setText(cell ? QString::fromStdString(DescribeCell(document_.board, *cell)) : QString());
}

void MainWindow::BuildKindButtons(QWidget* panel) {
  // Keys 1 to 5 choose the kinds in the order of the buttons.
  const struct {
    const char* name;
    const char* text;
    QRect geometry;
    Page page;
    const char* key;
  } buttons[] = {
      {"LandButton", "Land", {3, 3, 40, 25}, Page::Land, "1"},
      {"BallButton", "Ball", {45, 3, 40, 25}, Page::Ball, "2"},
      {"SurfaceButton", "Surface", {86, 3, 43, 25}, Page::Surface, "3"},
      {"ObjectBallButton", "Object Ball", {3, 30, 82, 25}, Page::ObjectBall, "4"},
      {"OtherButton", "Other", {86, 30, 43, 25}, Page::Other, "5"},
  };
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(panel, b.name, b.text, b.geometry);
    button->setCheckable(true);
    button->setToolTip(QString("%1 (%2)").arg(b.text, b.key));
    const auto show = [this, page = b.page] { ShowPage(page); };
    connect(button, &QPushButton::clicked, this, show);
    connect(new QShortcut(QKeySequence(b.key), this), &QShortcut::activated, this, show);
    // Stored by page, not by position in this table: Surface is the third button and has key 3,
    // but its page index is 4. ShowDocument relies on this when it checks the button of the active
    // page.
    kindButtons_[static_cast<std::size_t>(PageIndex(b.page))] = button;
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the window again, for instance after hiding it, sends this event again. The flag keeps
  // the pictures from loading twice and Resume from being counted a second time, which would upset
  // the balance with Pause.
  if (shown_) return;
  shown_ = true;
  LoadPictures();
  Resume();  // the view is ready: start drawing
}

// Fills the palettes and hands the pictures to the view. If a file cannot be read, the pages
// before it still get their buttons, but the view receives no lists and document_.pictures is not
// set, so points find cells by their diamonds alone.
void MainWindow::LoadPictures() {
  document_.SelectPage(Page::Land);  // selectedItem is still "0" from ClearBoard
  document_.animation.animPattern = 0;
  document_.animation.animLimit = 11;
  EditorLists read = ReadEditorLists(places_.data);
  for (int page = 0; page < read.loaded; ++page) {
    pages_[static_cast<std::size_t>(page)]->Fill(
        read.lists[static_cast<std::size_t>(page)],
        [this](const QString& caption) { document_.selectedItem = caption.toStdString(); });
  }
  if (!read.Complete()) {
    dialogs_.ShowMessage(MessageKind::Error, read.error);
    return;
  }
  view_->SetLists(std::move(read.lists));
  // Taken from the view after the move, not from the local result, which is gone when this method
  // returns.
  document_.pictures = &view_->Lists();
  document_.ShowUntitled();
  ShowDocument();
}

void MainWindow::ShowPage(Page page) {
  document_.SelectPage(page);
  ShowDocument();
}

// Decides who gets a press. Each of the first three cases returns, so a click that closes the
// check, lands a paste or starts a selection does not also place or clear a piece.
void MainWindow::OnViewPressed(MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
  if (checkPanel_) {  // the view shows the check's board: a click goes back to editing
    if (button != MouseButton::Middle) CloseCheck();
    return;
  }
  const std::optional<CellPos> cell = document_.CellAt(x, y);
  if (selection_.Pasting()) {
    // A left click on a cell lands the block there; another button, or a click outside all
    // diamonds, gives the paste up. Hover comes first so that the block lands on the clicked cell
    // even if no pointer movement was reported before.
    if (button == MouseButton::Left && cell) {
      selection_.Hover(*cell);
      ShowRefused(selection_.Land());
    } else {
      selection_.DropPaste();
    }
    ShowSelection();
    return;
  }
  if (button == MouseButton::Left &&
      (modifiers.testFlag(Qt::ControlModifier) || pointer_.CurrentTool() == Tool::Select)) {
    if (cell) selection_.Press(*cell);
    ShowSelection();
    return;
  }
  const bool picked = pointer_.Press(button, x, y, modifiers.testFlag(Qt::ShiftModifier),
                                     modifiers.testFlag(Qt::AltModifier));
  // A pick changes what the palette must show, so the widgets are refreshed at once; after other
  // presses the refresh waits for the release.
  if (picked) ShowDocument();
  view_->ShowChanges();
}

// Warnings are collected during the stroke and shown when it ends, so that no message box opens
// while the button is held. A stroke with three warnings due shows three boxes.
void MainWindow::OnViewReleased() {
  const int warnings = pointer_.Release();
  for (int i = 0; i < warnings; ++i) dialogs_.ShowMessage(MessageKind::Warning, kNoBallWarning);
  ShowDocument();
}

// The stroke is released before the stack moves, so no step is undone in the middle of a drag. The
// check is closed as well, because the view would otherwise go on showing its preview in place of
// the changed board.
void MainWindow::Undo() {
  pointer_.Release();
  CloseCheck();
  history_.undo();
}

void MainWindow::Redo() {
  pointer_.Release();
  CloseCheck();
  history_.redo();
}

// Opens the check panel on the board as it is now. An earlier panel is closed first, so there is
// one at most. A floating paste is dropped because it and the check both draw through the view's
// single preview, and ShowSelection must clear that before the panel uses it.
void MainWindow::CheckLevel() {
  pointer_.Release();
  CloseCheck();
  selection_.DropPaste();
  ShowSelection();
  checkPanel_ = new CheckPanel(
      document_.board,
      [this](const Board* board, std::optional<ShotArrow> arrow) { ShowCheckStep(board, arrow); }, this);
  checkPanel_->onClosed = [this] { CloseCheck(); };
  LayOut();
  checkPanel_->show();
}

// Shows one step of the check and scrolls so that both ends of its arrow are visible. A null board
// takes the preview away, and without an arrow there is nothing to scroll to.
void MainWindow::ShowCheckStep(const Board* board, std::optional<ShotArrow> arrow) {
  view_->ShowPreview(board, arrow);
  if (!board || !arrow) return;
  QRect area;
  for (const CellPos cell : {arrow->from, arrow->to}) {
    const tcellshape& shape = board->Shape(cell.row, cell.col);
    // Shape corners are in board coordinates; subtracting the scroll offset gives view pixels. A
    // left corner at x 300 with scrollX 40 lies at 260. The union of both cells' rectangles is the
    // area to show.
    area |= QRect(QPoint(shape.left.x - board->scrollX, shape.top.y - board->scrollY),
                  QPoint(shape.right.x - board->scrollX, shape.bottom.y - board->scrollY));
  }
  scroller_->ScrollToShow(area);
}

// Does nothing without an open panel, so callers need not ask first. The pointer is cleared before
// LayOut, which reads it to decide whether the view gets the panel's width back.
void MainWindow::CloseCheck() {
  if (!checkPanel_) return;
  view_->ShowPreview(nullptr);
  checkPanel_->hide();
  checkPanel_->deleteLater();  // perhaps from inside its own button's signal
  checkPanel_ = nullptr;
  LayOut();
}

void MainWindow::PlayLevel() {
  pointer_.Release();
  const std::string name = document_.currentFile.empty() ? std::string("Untitled.lvz")
                                                         : document_.currentFile.filename().string();
  const std::string failure = trials_.Start(document_.board, name);
  if (!failure.empty()) {
    dialogs_.ShowMessage(MessageKind::Error, "The game cannot play this level:\n" + failure);
  }
}

void MainWindow::NewLevel() {
  if (!commands_.SettleChanges()) return;
  document_.NewLevel();
  // The recorded steps describe changes to the old board and cannot be applied to the new one.
  history_.clear();
  ShowNewBoard();
}

// The fault check and the recent list follow only a save that succeeded. The history is kept, so
// steps from before the save can still be undone; the title then shows unsaved changes again.
void MainWindow::SaveLevel() {
  if (commands_.SaveLevel()) {
    RememberFile();
    ShowFaults();
  }
  ShowDocument();
}

void MainWindow::SaveLevelAs() {
  if (commands_.SaveLevelAs()) {
    RememberFile();
    ShowFaults();
  }
  ShowDocument();
}

void MainWindow::ShowFaults() {
  QStringList lines;
  for (const std::string& fault : LevelFaults(document_.board)) lines << QString::fromStdString(fault);
  // The label joins the faults into one line and the tooltip gives each its own line. With no
  // faults both become empty, which also removes the text of an earlier save.
  faultsLabel_->setText(lines.isEmpty() ? QString() : "Can never be won: " + lines.join(" "));
  faultsLabel_->setToolTip(lines.join("\n"));
}

void MainWindow::OpenLevel() {
  if (commands_.OpenLevel()) {
    history_.clear();
    RememberFile();
    ShowNewBoard();
  } else {
    ShowDocument();
  }
}

// Replaces the board without calling SettleChanges itself, so callers that may hold unsaved
// changes do that first, as OpenListedLevel and the pack view do. On failure the history and the
// recent list stay as they are.
void MainWindow::OpenLevelFile(const std::filesystem::path& file) {
  if (commands_.OpenLevelFile(file)) {
    history_.clear();
    RememberFile();
    ShowNewBoard();
  } else {
    ShowDocument();
  }
}

void MainWindow::GridSize() {
  // A copy of the whole document, taken before the dialog can change it; Record compares the two.
  // Unlike a new level, a grid size becomes a step in the history and can be undone.
  const Document before = document_;
  Pause();
  int result = QDialog::Rejected;
  {
    GridSizeDialog dialog(document_, [this] { return commands_.SettleChanges(); }, this);
    result = dialog.exec();
  }
  Resume();
  if (result == QDialog::Accepted) {
    history_.Record(before, "Grid size");
    ShowNewBoard();
  } else {
    ShowDocument();
  }
}

void MainWindow::Resize() {
  pointer_.Release();
  // Copied after the release, so that a stroke still under way counts as part of the earlier state
  // and not of the resize.
  const Document before = document_;
  Pause();
  int result = QDialog::Rejected;
  {
    ResizeDialog dialog(document_, dialogs_, this);
    result = dialog.exec();
  }
  Resume();
  if (result == QDialog::Accepted) history_.Record(before, "Resize");
  ShowDocument();
  view_->update();
}

// The pack window is made once and then reused. Later calls load a folder only when it differs
// from the one shown, so coming back to the same folder keeps the view as it was.
void MainWindow::ShowPack() {
  const std::filesystem::path folder =
      document_.currentFile.empty() ? places_.PlayerLevels() : document_.currentFile.parent_path();
  if (!pack_) {
    pack_ = new PackView(folder, [this](const std::filesystem::path& file) {
      if (commands_.SettleChanges()) OpenLevelFile(file);
    }, this);
    pack_->onSuggest = [this] { SuggestLevel(); };
  } else if (folder != pack_->Folder()) {
    pack_->ShowFolder(folder);
  }
  pack_->show();
  pack_->raise();
  pack_->activateWindow();
}

void MainWindow::SuggestLevel() {
  pointer_.Release();
  // Filled while the dialog still exists, because its result is needed after the dialog is
  // destroyed. It stays empty when the dialog is cancelled, and then the document is not touched.
  std::optional<Board> taken;
  Pause();
  {
    SuggestDialog dialog([this] { return commands_.SettleChanges(); }, std::random_device{}(), this);
    if (dialog.exec() == QDialog::Accepted) taken = dialog.Found();
  }
  Resume();
  if (!taken) {
    ShowDocument();
    return;
  }
  // The level comes in with unsaved changes, so a later command that settles changes will not drop
  // it silently.
  document_.TakeLevel(*taken);
  history_.clear();
  ShowNewBoard();
}

// landing_ owns the board that the view previews during a paste, so it must live as long as the
// preview does.
void MainWindow::ShowSelection() {
  if (selection_.Pasting()) {
    landing_ = selection_.Landing();
    view_->ShowPreview(&*landing_);
  } else if (landing_) {
    landing_.reset();
    view_->ShowPreview(nullptr);
  }
  view_->ShowSelection(selection_.Selection(), selection_.Floating());
}

// Redraws the selection and, if cells were refused, names them in the status bar, for example "row
// 3, column 4; row 5, column 1". An empty list leaves the status text alone.
void MainWindow::ShowRefused(const std::vector<CellPos>& refused) {
  ShowSelection();
  if (refused.empty()) return;
  std::string cells;
  for (const CellPos& at : refused) {
    cells += (cells.empty() ? "" : "; ") + std::string("row ") + std::to_string(at.row) + ", column " + std::to_string(at.col);
  }
  ShowStatus(QString::fromStdString("Targets without a ball of their colour were not placed: " + cells));
}

void MainWindow::CopySelection() {
  if (!selection_.Selection()) return;
  const QByteArray text = QByteArray::fromStdString(BlockText(selection_.Copy()));
  auto* mime = new QMimeData;
  // The same text is stored twice: under the editor's own type, which PasteCells prefers, and as
  // plain text, so that it can pass through a text editor and be pasted back. The clipboard takes
  // ownership of the object.
  mime->setData(kCellsMime, text);
  mime->setText(QString::fromUtf8(text));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void MainWindow::CutSelection() {
  if (!selection_.Selection()) return;
  // Copied first, while the cells still hold their contents.
  CopySelection();
  selection_.Cut();
  ShowSelection();
}

void MainWindow::DeleteSelection() {
  selection_.Delete();
  ShowSelection();
}

void MainWindow::PasteCells() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime) return;
  const QByteArray text = mime->hasFormat(kCellsMime) ? mime->data(kCellsMime) : mime->text().toUtf8();
  std::optional<CellBlock> block = ParseBlockText(text.toStdString());
  // Checked before anything else changes, so text that is not a block leaves an open check and the
  // selection as they are.
  if (!block) {
    ShowStatus("The clipboard holds no cells");
    return;
  }
  const std::optional<CellPos> cell =
      pointerAt_ ? document_.TargetAt(pointerAt_->x(), pointerAt_->y()) : std::nullopt;
  CloseCheck();
  selection_.StartPaste(std::move(*block));
  // The block starts at the cell under the pointer, or at row 0, column 0 when the pointer is over
  // none, and floats until a click lands it.
  selection_.Hover(cell.value_or(CellPos{0, 0}));
  ShowSelection();
}

void MainWindow::Escape() {
  // The first press during a paste gives up only the paste; the selection is forgotten by a press
  // without one.
  if (selection_.Pasting()) {
    selection_.DropPaste();
  } else {
    selection_.Forget();
  }
  ShowSelection();
}

void MainWindow::About() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the changes were not settled. The geometry is
  // stored only when the window really closes.
  if (commands_.SettleChanges()) {
    SavePlace();
    event->accept();
  } else {
    event->ignore();
  }
}

// Counts instead of setting a flag, so that pauses can nest: two calls need two calls of Resume
// before drawing can go on. Each Pause must therefore be paired with one Resume.
void MainWindow::Pause() {
  ++pauses_;
  UpdateTimer();
}

void MainWindow::Resume() {
  --pauses_;
  UpdateTimer();
}

void MainWindow::UpdateTimer() {
  const bool run = DrawingEnabled() && QGuiApplication::applicationState() == Qt::ApplicationActive;
  // Starting a QTimer that already runs would begin its interval again, so it is started only when
  // idle.
  if (run && !drawTimer_.isActive()) drawTimer_.start();
  if (!run) drawTimer_.stop();
}

// Brings the window to a board that replaced the old one. The check, the selection and the
// outlined cell refer to cells of the old board, which the new one may not have, so all three are
// dropped.
void MainWindow::ShowNewBoard() {
  CloseCheck();
  selection_.Forget();
  ShowSelection();
  faultsLabel_->clear();
  ShowDocument();
  view_->FitToBoard();
  scroller_->ShowNewBoard();
  OnPointerMoved(std::nullopt);
}

void MainWindow::ShowDocument() {
  // Qt replaces "[*]" with its mark for unsaved changes, or with nothing, according to
  // setWindowModified.
  setWindowTitle(QString::fromStdString(document_.caption) + "[*]");
  setWindowModified(document_.HasChanges());
  sizeLabel_->setText(QString::fromStdString(document_.sizeLabel));
  sizeLabel_->adjustSize();
  // Refitted only when the size no longer matches the board and zoom, so an ordinary refresh
  // leaves the view alone.
  if (view_->size() != view_->ZoomedSize()) view_->FitToBoard();
  for (int page = 0; page < kListCount; ++page) {
    const bool active = page == PageIndex(document_.activePage);
    if (active) pageStack_->setCurrentIndex(page);
    kindButtons_[static_cast<std::size_t>(page)]->setChecked(active);
    // Sent to the hidden pages too, as all pages share the one selected index.
    pages_[static_cast<std::size_t>(page)]->ShowPressed(document_.SelectedIndex());
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Shares the window out: the side columns, strips and status bar keep their sizes and the view
// takes the rest. At 1200 x 760 the middle is 760 - 10 - 8 - 22 = 720 high and the view 1200 - 106
// - 130 = 964 wide, less the check panel's width while one is open.
void MainWindow::LayOut() {
  const int w = width();
  const int h = height();
  const int middle = h - kTopStrip - kBottomStrip - kStatusHeight;
  const auto place = [this](const char* name, QRect geometry) {
    if (auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) widget->setGeometry(geometry);
  };
  place("TopStrip", {0, 0, w, kTopStrip});
  place("BottomStrip", {0, kTopStrip + middle, w, kBottomStrip});
  statusBar_->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
  place("CommandColumn", {0, kTopStrip, kLeftColumn, middle});
  place("PaletteColumn", {w - kRightColumn, kTopStrip, kRightColumn, middle});
  const int checkWidth = checkPanel_ ? CheckPanel::kWidth : 0;
  const int viewWidth = w - kLeftColumn - kRightColumn - checkWidth;
  scroller_->setGeometry(kLeftColumn, kTopStrip, viewWidth, middle);
  if (checkPanel_) checkPanel_->setGeometry(kLeftColumn + viewWidth, kTopStrip, checkWidth, middle);
  pageStack_->setGeometry(0, kKindPanelHeight, kRightColumn, middle - kKindPanelHeight);
  // At the minimum height the middle is 475, which puts the buttons at 414 and 444, the positions
  // they were built with.
  for (const auto& [name, fromBottom] : {std::pair{"AboutButton", kAboutFromBottom}, std::pair{"CloseButton", kCloseFromBottom}}) {
    if (auto* button = findChild<QPushButton*>(name)) button->move(button->x(), middle - fromBottom);
  }
}

}  // namespace orb::editor
