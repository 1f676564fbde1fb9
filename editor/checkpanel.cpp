/*
 * Checks a level in a panel beside the board, with progress, answer, difficulty measures and a
 * replay of the win. Poll reports the state count until the check has finished; Finish then fills
 * the labels and records a board for each stage of the win, from which ShowStep picks. Closing is
 * left to the owner through onClosed, and so is returning the view to the document, which the
 * panel does not ask for itself.
 */
#include "editor/checkpanel.h"

#include "editor/style.h"
#include "rules/rules.h"

namespace orb::editor {
namespace {

constexpr int kPollMilliseconds = 100;

struct Direction {
  rules::Mark mark;
  int rowStep;
  int colStep;
  const char* name;
};

// The steps count in board rows and columns, not screen directions: up-right keeps the row and
// lowers the column, so a shot from row 2, column 5 points at row 2, column 4.
constexpr Direction kDirections[] = {
    {rules::Mark::UpRight, 0, -1, "up-right"},
    {rules::Mark::DownLeft, 0, 1, "down-left"},
    {rules::Mark::DownRight, 1, 0, "down-right"},
    {rules::Mark::UpLeft, -1, 0, "up-left"},
};

const Direction& DirectionOf(int code) {
  for (const Direction& direction : kDirections) {
    if (rules::Code(direction.mark) == code) return direction;
  }
  return kDirections[0];
}

QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  // The labels have a fixed width and height, so longer text wraps and starts at the top.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

CheckPanel::CheckPanel(const Board& board, ShowOnBoard showOnBoard, QWidget* parent,
                       std::size_t maxStates)
    : QFrame(parent), showOnBoard_(std::move(showOnBoard)), check_(board, maxStates) {
  setObjectName("CheckPanel");
  setFont(EditorFont());
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kPanelColour);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  // A child widget does not paint its background by default, so the Window colour set above needs
  // this to show.
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* heading = MakeLabel(this, "Heading", {10, 8, kWidth - 20, 16});
  heading->setText("<b>Check level</b>");
  answer_ = MakeLabel(this, "Answer", {10, 30, kWidth - 20, 32});
  shot_ = MakeLabel(this, "Shot", {10, 66, kWidth - 20, 48});
  previous_ = MakeButton(this, "PreviousButton", "Previous", {10, 120, 75, 25});
  next_ = MakeButton(this, "NextButton", "Next", {91, 120, 75, 25});
  cancel_ = MakeButton(this, "CancelButton", "Cancel", {10, 155, 75, 25});
  measures_ = MakeLabel(this, "Measures", {10, 192, kWidth - 20, 112});
  previous_->setEnabled(false);
  next_->setEnabled(false);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowStep(step_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowStep(step_ + 1); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (check_.Finished()) {
      // This runs inside the button's own clicked signal, so the owner should let the panel go
      // with deleteLater() and not delete it on the spot.
      if (onClosed) onClosed();
    } else {
      check_.Cancel();
    }
  });
  answer_->setText("Checking...");
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &CheckPanel::Poll);
  poll_.start();
}

std::optional<solve::Solution> CheckPanel::Outcome() const {
  if (!check_.Finished()) return std::nullopt;
  return check_.Result();
}

void CheckPanel::Poll() {
  if (check_.Finished()) {
    Finish();
    return;
  }
  answer_->setText(QString("Checking... %1 states").arg(check_.States()));
}

void CheckPanel::Finish() {
  poll_.stop();
  const solve::Solution& solution = check_.Result();
  const QString verdict = QString::fromStdString(Verdict(solution));
  answer_->setText(verdict);
  // Set before the early return below, so the measures appear whatever the answer was.
  measures_->setText(QString::fromStdString(MeasuresText(check_.Difficulty())));
  cancel_->setText("Close");
  if (solution.status != solve::Status::Solved) return;
  rules::PlayState scratch;
  // scratch plays on a copy, which keeps boards_[0] as the starting position. ShotCount() relies
  // on that extra entry when it takes one off the size.
  scratch.board = boards_.emplace_back(check_.Checked());
  rules::ForgetShot(scratch);
  for (const solve::Shot& shot : solution.shots) {
    rules::PlayShot(scratch, shot.row, shot.col, static_cast<rules::Mark>(shot.direction));
    boards_.push_back(scratch.board);
  }
  ShowStep(0);
}

void CheckPanel::ShowStep(int step) {
  const auto& shots = check_.Result().shots;
  // A step out of range is ignored and the current one kept. A win of no shots has a single board,
  // so step 0 shows it with both buttons disabled.
  if (boards_.empty() || step < 0 || step > static_cast<int>(shots.size())) return;
  step_ = step;
  previous_->setEnabled(step > 0);
  next_->setEnabled(step < static_cast<int>(shots.size()));
  std::optional<ShotArrow> arrow;
  if (step < static_cast<int>(shots.size())) {
    const solve::Shot& shot = shots[static_cast<std::size_t>(step)];
    const Direction& direction = DirectionOf(shot.direction);
    arrow = ShotArrow{{shot.row, shot.col},
                      {shot.row + direction.rowStep, shot.col + direction.colStep}};
    shot_->setText(QString("Shot %1 of %2: row %3, column %4, %5")
                       .arg(step + 1)
                       .arg(shots.size())
                       .arg(shot.row)
                       .arg(shot.col)
                       .arg(direction.name));
  } else {
    shot_->setText("After the last shot: every ball is in its target");
  }
  if (showOnBoard_) showOnBoard_(&boards_[static_cast<std::size_t>(step)], arrow);
}

}  // namespace orb::editor
