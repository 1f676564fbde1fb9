/*
 * Lays out a small frameless dialog at fixed pixel positions and turns its text into a new grid
 * size. The two edits feed each other, so both hold the same number, and OK runs TakeSize, which
 * checks the texts, settles unsaved changes, applies the size and only then closes the dialog.
 */
#include "editor/sizedialog.h"

#include <QLabel>

#include "editor/style.h"

namespace orb::editor {
namespace {

QLineEdit* MakeSizeEdit(QWidget* parent, const QString& name, const QString& text, QPoint at) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(at.x(), at.y(), 47, 22);
  // Two characters at most, so no typed number exceeds 99.
  edit->setMaxLength(2);
  // Grey above and to the left with sky blue below and to the right makes the edit look sunken,
  // the reverse of the raised edge MakeButton draws.
  edit->setStyleSheet(QString("QLineEdit { background-color: %1; color: white; border: 1px solid;"
                              " border-top-color: %2; border-left-color: %2;"
                              " border-bottom-color: %3; border-right-color: %3; }")
                          .arg(kPanelColour.name(), QColor(Qt::gray).name(), kSkyBlue.name()));
  return edit;
}

void MakeLabel(QWidget* parent, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->move(at);
  // No layout manages the label, so it has to take the size of its text itself.
  label->adjustSize();
}

}  // namespace

GridSizeDialog::GridSizeDialog(Document& document, std::function<bool()> settleChanges,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      document_(document),
      settleChanges_(std::move(settleChanges)) {
  setObjectName("GridSizeDialog");
  setFixedSize(242, 96);
  // Set before the labels are made: they inherit this font, and MakeLabel measures their text with
  // it.
  setFont(EditorFont());
  auto* panel = MakePanel(this, "SizePanel", kPanelColour, rect());
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  MakeLabel(panel, "Width", {21, 24});
  MakeLabel(panel, "Height", {132, 24});
  // The board's width fills both edits, which are to hold equal texts from the start.
  const QString size = QString::number(document_.board.boardWidth);
  widthEdit_ = MakeSizeEdit(panel, "WidthEdit", size, {59, 19});
  heightEdit_ = MakeSizeEdit(panel, "HeightEdit", size, {170, 19});
  // Each edit copies its text into the other; setting an equal text changes nothing, so the
  // copying stops there.
  connect(widthEdit_, &QLineEdit::textChanged, heightEdit_, [this](const QString& text) {
    if (heightEdit_->text() != text) heightEdit_->setText(text);
  });
  connect(heightEdit_, &QLineEdit::textChanged, widthEdit_, [this](const QString& text) {
    if (widthEdit_->text() != text) widthEdit_->setText(text);
  });
  // OK goes to TakeSize rather than straight to accept, so a refused size can keep the dialog
  // open.
  connect(MakeButton(panel, "OkButton", "OK", {42, 62, 75, 25}), &QPushButton::clicked, this,
          &GridSizeDialog::TakeSize);
  connect(MakeButton(panel, "CancelButton", "Cancel", {129, 62, 75, 25}), &QPushButton::clicked, this,
          &QDialog::reject);
  // Centres the dialog on its parent: half of 242 x 96 is (120, 47) here, so a parent centred at
  // (640, 400) puts the corner at (520, 353).
  if (parent) move(parent->geometry().center() - rect().center());
}

void GridSizeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing replaces the size at once, as in a spin box.
  widthEdit_->setFocus(Qt::TabFocusReason);
  widthEdit_->selectAll();
}

void GridSizeDialog::TakeSize() {
  const std::string width = widthEdit_->text().toStdString();
  const std::string height = heightEdit_->text().toStdString();
  // The order matters: both texts must parse before settleChanges_ is called, so the user is not
  // asked about unsaved changes for a size that would be refused anyway.
  if (!ParseBoardSize(width) || !ParseBoardSize(height) || !settleChanges_()) return;
  document_.ApplyGridSize(width, height);
  accept();
}

}  // namespace orb::editor
