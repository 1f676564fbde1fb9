/*
 * Lets the user pick a new size and a position for the old board, and replaces the document's
 * board on OK. The size box, two offset boxes and nine anchor buttons are kept in step by signals:
 * an anchor or a new size writes the offsets, and a changed offset decides whether the anchor
 * still shows as pressed. Until Take runs, the document is only read.
 */
#include "editor/resizedialog.h"

#include <QGridLayout>
#include <QLabel>

#include "editor/style.h"

namespace orb::editor {
namespace {

constexpr Edge kEdges[] = {Edge::Start, Edge::Middle, Edge::End};

// Needs the Edge values to stay 0, 1, 2: middle rows with end columns give 1 * 3 + 2 = 5,
// "Anchor5".
int AnchorIndex(Anchor anchor) { return int(anchor.rows) * 3 + int(anchor.cols); }

}  // namespace

ResizeDialog::ResizeDialog(Document& document, EditorDialogs& dialogs, QWidget* parent)
    : QDialog(parent), document_(document), dialogs_(dialogs) {
  setObjectName("ResizeDialog");
  setWindowTitle("Resize");
  setFont(EditorFont());
  const Board& board = document_.board;
  // The new board is square, so the longer side is proposed: a 20 x 30 board starts at 30, which
  // loses nothing.
  size_ = MakeSpinBox("SizeBox", 1, kMaxBoardSize, std::clamp(std::max(board.boardWidth, board.boardHeight), 1, kMaxBoardSize));
  rowOffset_ = MakeSpinBox("RowOffsetBox", -kMaxBoardSize, kMaxBoardSize, 0);
  colOffset_ = MakeSpinBox("ColumnOffsetBox", -kMaxBoardSize, kMaxBoardSize, 0);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("New size (rows and columns)"), 0, 0);
  layout->addWidget(size_, 0, 1);
  layout->addWidget(new QLabel("Where the old board goes\n(rows down, columns across)"), 1, 0);
  auto* anchorGrid = new QGridLayout;
  for (const Edge rows : kEdges) {
    for (const Edge cols : kEdges) {
      const Anchor anchor{rows, cols};
      const int index = AnchorIndex(anchor);
      QPushButton* button = MakeButton(this, QString("Anchor%1").arg(index), "", {0, 0, 24, 24});
      button->setFixedSize(24, 24);
      button->setCheckable(true);
      // The anchor is captured by value, since the loop variable is gone by the time of the click.
      connect(button, &QPushButton::clicked, this, [this, anchor] { ApplyAnchor(anchor); });
      anchors_[std::size_t(index)] = button;
      anchorGrid->addWidget(button, int(rows), int(cols));
    }
  }
  layout->addLayout(anchorGrid, 1, 1);
  layout->addWidget(new QLabel("Row offset of the old cell [0][0]"), 2, 0);
  layout->addWidget(rowOffset_, 2, 1);
  layout->addWidget(new QLabel("Column offset"), 3, 0);
  layout->addWidget(colOffset_, 3, 1);
  QPushButton* ok = MakeButton(this, "OkButton", "OK", {0, 0, 75, 25});
  QPushButton* cancel = MakeButton(this, "CancelButton", "Cancel", {0, 0, 75, 25});
  ok->setFixedSize(75, 25);
  cancel->setFixedSize(75, 25);
  layout->addWidget(ok, 4, 0, Qt::AlignRight);
  layout->addWidget(cancel, 4, 1);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ResizeDialog::Take);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // A new size keeps the chosen anchor, or a typed offset that matches no anchor.
  connect(size_, &QSpinBox::valueChanged, this, [this] {
    // The button's pressed state serves as the flag for "offsets follow the anchor"; once it is
    // released, typed offsets stay as they are.
    if (AnchorButton(anchor_)->isChecked()) ApplyAnchor(anchor_);
  });
  for (QSpinBox* offset : {rowOffset_, colOffset_}) {
    connect(offset, &QSpinBox::valueChanged, this, [this] {
      const Board& b = document_.board;
      const Offset anchored = AnchorOffset(b.boardWidth, b.boardHeight, size_->value(), anchor_);
      // Compares with the last chosen anchor only. For a 10 x 10 board at size 14, the middle
      // gives 2, 2: typing row 3 releases the button and typing 2 again presses it.
      AnchorButton(anchor_)->setChecked(anchored == Offset{rowOffset_->value(), colOffset_->value()});
    });
  }
  // Comes after the widgets and connections exist, because the offset handlers use the size box
  // and the anchor buttons.
  ApplyAnchor(anchor_);
  // Typing a size replaces the one shown.
  size_->setFocus();
  size_->selectAll();
}

QPushButton* ResizeDialog::AnchorButton(Anchor anchor) const { return anchors_[std::size_t(AnchorIndex(anchor))]; }

void ResizeDialog::ApplyAnchor(Anchor anchor) {
  // Set before the offsets, as their handlers compare against anchor_.
  anchor_ = anchor;
  const Board& board = document_.board;
  const Offset offset = AnchorOffset(board.boardWidth, board.boardHeight, size_->value(), anchor);
  rowOffset_->setValue(offset.rows);
  colOffset_->setValue(offset.cols);
  // Has to come last. Setting the row offset alone can release the button while the column is
  // still old, and a click on a pressed button toggles it off; this loop puts both right.
  for (std::size_t i = 0; i < anchors_.size(); ++i) anchors_[i]->setChecked(int(i) == AnchorIndex(anchor));
}

void ResizeDialog::Take() {
  const int size = size_->value();
  const Offset offset{rowOffset_->value(), colOffset_->value()};
  const std::string question = DropQuestion(DroppedBy(document_.board, size, offset), size);
  // A No leaves the dialog open and the document untouched, so another size or offset can be
  // tried.
  if (!question.empty() && !dialogs_.Confirm("Resize", question)) return;
  // The new board is built in full from the old one before it takes its place.
  document_.board = ResizedBoard(document_.board, size, offset);
  // The label follows the board's size, as in "13X13".
  document_.sizeLabel = std::to_string(size) + "X" + std::to_string(size);
  accept();
}

}  // namespace orb::editor
