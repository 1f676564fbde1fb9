#include "editor/mainwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "editor/aboutbox.h"
#include "editor/checkdialog.h"
#include "editor/sizedialog.h"
#include "editor/style.h"
#include "platform/files/files.h"

namespace orb::editor {
namespace {

constexpr int kClientWidth = 700;
constexpr int kClientHeight = 493;
constexpr int kTickMilliseconds = 16;  // about 60 ticks a second
constexpr int kTopStrip = 10;
constexpr int kBottomStrip = 8;
constexpr int kLeftColumn = 106;
constexpr int kRightColumn = 130;
constexpr int kKindPanelHeight = 58;
// "About" and "Close" keep their distance to the bottom of the command column.
constexpr int kAboutFromBottom = 61;
constexpr int kCloseFromBottom = 31;
constexpr double kZoomSteps[] = {0.25, 0.5, 0.75, 1, 1.5, 2, 3};

}  // namespace

MainWindow::MainWindow(files::Places places, EditorDialogs& dialogs, std::filesystem::path gameProgram)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      places_(std::move(places)),
      dialogs_(dialogs),
      commands_(document_, dialogs_, *this, places_.PlayerLevels()),
      history_(document_),
      pointer_(document_, history_),
      trials_(std::move(gameProgram)) {
  setObjectName("Form1");
  setWindowTitle(kProgramTitle);
  setMinimumSize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight);
  move(255, 148);
  setFont(EditorFont());

  MakePanel(this, "Panel1", kPanelColour, {0, 0, kClientWidth, 10});
  MakePanel(this, "Panel4", kPanelColour, {0, kClientHeight - 8, kClientWidth, 8});
  const int middleHeight = kClientHeight - 18;
  BuildCommandColumn(MakePanel(this, "Panel3", kPanelColour, {0, 10, 106, middleHeight}));

  viewScroller_ = new QScrollArea(this);
  viewScroller_->setObjectName("ScrollBox110");
  viewScroller_->setGeometry(106, 10, kClientWidth - 106 - 130, middleHeight);
  viewScroller_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  QPalette black = viewScroller_->palette();
  black.setColor(QPalette::Window, Qt::black);
  viewScroller_->setPalette(black);
  viewScroller_->setBackgroundRole(QPalette::Window);
  view_ = new BoardView(document_, nullptr);
  viewScroller_->setWidget(view_);
  view_->onPressed = [this](MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    OnViewPressed(button, x, y, modifiers);
  };
  view_->onDragged = [this](int x, int y) {
    pointer_.Drag(x, y);
    view_->update();
  };
  view_->onReleased = [this] { OnViewReleased(); };
  viewScroller_->viewport()->installEventFilter(this);

  QFrame* panel2 = MakePanel(this, "Panel2", kPanelColour, {kClientWidth - 130, 10, 130, middleHeight});
  BuildKindButtons(MakePanel(panel2, "Panel6", kPanelColour, {0, 0, 130, 58}));
  pageStack_ = new QStackedWidget(panel2);
  pageStack_->setObjectName("Notebook1");
  pageStack_->setGeometry(0, 58, 130, middleHeight - 58);
  for (int page = 0; page < kListCount; ++page) {
    pages_[static_cast<std::size_t>(page)] =
        new PalettePage(QString("ScrollBox%1").arg(page + 1), page == kSurfaceList, pageStack_);
    pageStack_->addWidget(pages_[static_cast<std::size_t>(page)]);
  }

  const std::pair<const char*, void (MainWindow::*)()> shortcuts[] = {
      {"Ctrl+N", &MainWindow::NewLevel}, {"Ctrl+S", &MainWindow::SaveLevel},
      {"Ctrl+Shift+S", &MainWindow::SaveLevelAs}, {"Ctrl+O", &MainWindow::OpenLevel},
      {"Ctrl+Z", &MainWindow::Undo}, {"Ctrl+Shift+Z", &MainWindow::Redo}, {"Ctrl+Y", &MainWindow::Redo},
      {"Ctrl+T", &MainWindow::CheckLevel}, {"F5", &MainWindow::PlayLevel}};
  for (const auto& [keys, command] : shortcuts) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, command);
  }

  drawTimer_.setTimerType(Qt::PreciseTimer);
  drawTimer_.setInterval(kTickMilliseconds);
  connect(&drawTimer_, &QTimer::timeout, view_, &BoardView::Tick);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::UpdateTimer);
  commands_.showDocument = [this] { ShowDocument(); };
  connect(&history_, &QUndoStack::indexChanged, this, [this] {
    ShowDocument();
    view_->update();
  });
  ShowDocument();
}

void MainWindow::BuildCommandColumn(QWidget* column) {
  const struct {
    const char* name;
    const char* text;
    int top;
    void (MainWindow::*command)();
  } buttons[] = {
      {"oxButton1", "NewLevel", 6, &MainWindow::NewLevel},
      {"oxButton2", "SaveLevel", 36, &MainWindow::SaveLevel},
      {"oxButton8", "Save As...", 66, &MainWindow::SaveLevelAs},
      {"oxButton6", "OpenLevel", 96, &MainWindow::OpenLevel},
      {"oxButton7", "GridSize", 165, &MainWindow::GridSize},
      {"UndoButton", "Undo", 210, &MainWindow::Undo},
      {"RedoButton", "Redo", 240, &MainWindow::Redo},
      {"CheckButton", "Check", 285, &MainWindow::CheckLevel},
      {"PlayButton", "Play", 315, &MainWindow::PlayLevel},
      {"oxButton11", "About", 414, &MainWindow::About},
      {"oxButton9", "Close", 444, nullptr},
  };
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(column, b.name, b.text, {15, b.top, 75, 25});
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
  sizeLabel_ = new QLabel(column);
  sizeLabel_->setObjectName("Label1");
  sizeLabel_->move(33, 147);
}

void MainWindow::BuildKindButtons(QWidget* panel) {
  const struct {
    const char* name;
    const char* text;
    QRect geometry;
    int page;
  } buttons[] = {
      {"oxButton3", "Land", {3, 3, 40, 25}, kLandList},
      {"oxButton4", "Ball", {45, 3, 40, 25}, kBallList},
      {"oxButton12", "Surface", {86, 3, 43, 25}, kSurfaceList},
      {"oxButton10", "Object Ball", {3, 30, 82, 25}, kObjectBallList},
      {"oxButton5", "Other", {86, 30, 43, 25}, kAnimList},
  };
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(panel, b.name, b.text, b.geometry);
    button->setCheckable(true);
    connect(button, &QPushButton::clicked, this, [this, page = b.page] { ShowPage(page); });
    kindButtons_[static_cast<std::size_t>(b.page)] = button;
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  LoadPictures();
  Resume();  // the view is ready: start drawing
}

void MainWindow::LoadPictures() {
  document_.SelectPage(kPageNames[kLandList]);  // selectedItem is still "0" from ClearBoard
  document_.animation.animPattern = 0;
  document_.animation.animLimit = 11;
  const EditorLists read = ReadEditorLists(places_.data);
  for (int page = 0; page < read.loaded; ++page) {
    pages_[static_cast<std::size_t>(page)]->Fill(
        read.lists[static_cast<std::size_t>(page)],
        [this](const QString& caption) { document_.selectedItem = caption.toStdString(); });
  }
  if (!read.Complete()) {
    dialogs_.ShowMessage(MessageKind::Error, read.error);
    return;
  }
  view_->SetLists(read.lists);
  document_.ShowUntitled();
  ShowDocument();
}

void MainWindow::ShowPage(int page) {
  document_.SelectPage(kPageNames[page]);
  ShowDocument();
}

void MainWindow::OnViewPressed(MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
  const bool picked = pointer_.Press(button, x, y, modifiers.testFlag(Qt::ShiftModifier),
                                     modifiers.testFlag(Qt::AltModifier));
  if (picked) ShowDocument();
  view_->update();
}

void MainWindow::OnViewReleased() {
  const int warnings = pointer_.Release();
  for (int i = 0; i < warnings; ++i) dialogs_.ShowMessage(MessageKind::Warning, kNoBallWarning);
  ShowDocument();
}

void MainWindow::Undo() {
  pointer_.Release();
  history_.undo();
}

void MainWindow::Redo() {
  pointer_.Release();
  history_.redo();
}

void MainWindow::CheckLevel() {
  pointer_.Release();
  CheckDialog dialog(document_.board,
                     [this](const Board* board, std::optional<ShotArrow> arrow) {
                       view_->ShowPreview(board, arrow);
                     },
                     this);
  dialog.exec();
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
  history_.clear();
  ShowNewBoard();
}

void MainWindow::SaveLevel() {
  commands_.SaveLevel();
  ShowDocument();
}

void MainWindow::SaveLevelAs() {
  commands_.SaveLevelAs();
  ShowDocument();
}

void MainWindow::OpenLevel() {
  if (commands_.OpenLevel()) {
    history_.clear();
    ShowNewBoard();
  } else {
    ShowDocument();
  }
}

void MainWindow::OpenLevelFile(const std::filesystem::path& file) {
  if (commands_.OpenLevelFile(file)) {
    ShowNewBoard();
  } else {
    ShowDocument();
  }
}

void MainWindow::GridSize() {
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

void MainWindow::About() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (commands_.SettleChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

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
  if (run && !drawTimer_.isActive()) drawTimer_.start();
  if (!run) drawTimer_.stop();
}

void MainWindow::ShowNewBoard() {
  ShowDocument();
  view_->FitToBoard();
  viewScroller_->horizontalScrollBar()->setValue(0);
  viewScroller_->verticalScrollBar()->setValue(0);
}

void MainWindow::ShowDocument() {
  setWindowTitle(QString::fromStdString(document_.caption) + "[*]");
  setWindowModified(document_.HasChanges());
  sizeLabel_->setText(QString::fromStdString(document_.sizeLabel));
  sizeLabel_->adjustSize();
  if (view_->size() != view_->ZoomedSize()) view_->FitToBoard();
  for (int page = 0; page < kListCount; ++page) {
    const bool active = kPageNames[page] == document_.activePage;
    if (active) pageStack_->setCurrentIndex(page);
    kindButtons_[static_cast<std::size_t>(page)]->setChecked(active);
    pages_[static_cast<std::size_t>(page)]->ShowPressed(document_.SelectedIndex());
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void MainWindow::LayOut() {
  const int w = width();
  const int h = height();
  const int middle = h - kTopStrip - kBottomStrip;
  const auto place = [this](const char* name, QRect geometry) {
    if (auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) widget->setGeometry(geometry);
  };
  place("Panel1", {0, 0, w, kTopStrip});
  place("Panel4", {0, h - kBottomStrip, w, kBottomStrip});
  place("Panel3", {0, kTopStrip, kLeftColumn, middle});
  place("Panel2", {w - kRightColumn, kTopStrip, kRightColumn, middle});
  viewScroller_->setGeometry(kLeftColumn, kTopStrip, w - kLeftColumn - kRightColumn, middle);
  pageStack_->setGeometry(0, kKindPanelHeight, kRightColumn, middle - kKindPanelHeight);
  for (const auto& [name, fromBottom] : {std::pair{"oxButton11", kAboutFromBottom}, std::pair{"oxButton9", kCloseFromBottom}}) {
    if (auto* button = findChild<QPushButton*>(name)) button->move(button->x(), middle - fromBottom);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
      if (wheel->angleDelta().y() != 0) ZoomView(wheel->angleDelta().y() > 0 ? 1 : -1, wheel->position().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::ZoomView(int steps, QPoint anchor) {
  const double* current = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), view_->Zoom());
  const auto index = std::clamp<std::ptrdiff_t>(current - std::begin(kZoomSteps) + steps, 0,
                                                std::ssize(kZoomSteps) - 1);
  const double zoom = kZoomSteps[index];
  if (zoom == view_->Zoom()) return;
  QScrollBar* horizontal = viewScroller_->horizontalScrollBar();
  QScrollBar* vertical = viewScroller_->verticalScrollBar();
  // The board point under the anchor, at 1:1.
  const QPointF point = QPointF(anchor + QPoint(horizontal->value(), vertical->value())) / view_->Zoom();
  view_->SetZoom(zoom);
  horizontal->setValue(static_cast<int>(point.x() * zoom) - anchor.x());
  vertical->setValue(static_cast<int>(point.y() * zoom) - anchor.y());
}

}  // namespace orb::editor
