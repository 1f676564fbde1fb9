/*
 * Checks a level in a small fixed-size dialog and replays the win it finds. A timer polls the
 * check; once that has finished, the answer is shown and the shots of a solved level are played
 * one by one into boards_. The Previous and Next buttons then go through ShowStep, which hands the
 * view a pointer into boards_ and the arrow of the coming shot.
 */
#include "editor/checkdialog.h"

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

// The steps lead to the neighbouring cell a shot points at: from row 4, column 2, up-left is row
// 3, column 2.
constexpr Direction kDirections[] = {
    {rules::Mark::UpRight, 0, -1, "up-right"},
    {rules::Mark::DownLeft, 0, 1, "down-left"},
    {rules::Mark::DownRight, 1, 0, "down-right"},
    {rules::Mark::UpLeft, -1, 0, "up-left"},
};

// A shot stores its direction as a plain number, matched here against the code of each mark. A
// number that matches none gets the first entry, up-right.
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
  return label;
}

}  // namespace

CheckDialog::CheckDialog(const Board& board, ShowOnBoard showOnBoard, QWidget* parent,
                         std::size_t maxStates)
    : QDialog(parent), showOnBoard_(std::move(showOnBoard)), check_(board, maxStates) {
  setObjectName("CheckDialog");
  setWindowTitle("Check level");
  setFixedSize(330, 112);
  setFont(EditorFont());
  QFrame* panel = MakePanel(this, "Panel1", kPanelColour, rect());
  answer_ = MakeLabel(panel, "Answer", {12, 12, 306, 20});
  shot_ = MakeLabel(panel, "Shot", {12, 40, 306, 20});
  previous_ = MakeButton(panel, "PreviousButton", "Previous", {12, 76, 75, 25});
  next_ = MakeButton(panel, "NextButton", "Next", {93, 76, 75, 25});
  cancel_ = MakeButton(panel, "CancelButton", "Cancel", {243, 76, 75, 25});
  previous_->setEnabled(false);
  next_->setEnabled(false);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowStep(step_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowStep(step_ + 1); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // One button stops a running check and closes a finished one. Cancel() leaves the dialog open,
    // and the next poll that finds the check finished shows its answer.
    if (check_.Finished()) {
      accept();
    } else {
      check_.Cancel();
    }
  });
  answer_->setText("Checking...");
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &CheckDialog::Poll);
  poll_.start();
}

CheckDialog::~CheckDialog() {
  // The view may still hold a pointer into boards_, which dies with this dialog, so it is sent
  // back to the document first.
  if (showOnBoard_) showOnBoard_(nullptr, std::nullopt);
}

std::optional<solve::Solution> CheckDialog::Outcome() const {
  if (!check_.Finished()) return std::nullopt;
  return check_.Result();
}

void CheckDialog::Poll() {
  if (check_.Finished()) {
    Finish();
    return;
  }
  answer_->setText(QString("Checking... %1 states").arg(check_.States()));
}

void CheckDialog::Finish() {
  poll_.stop();
  const solve::Solution& solution = check_.Result();
  const QString verdict = QString::fromStdString(Verdict(solution));
  answer_->setText(verdict);
  setWindowTitle("Check level: " + verdict);
  cancel_->setText("Close");
  if (solution.status != solve::Status::Solved) return;
  rules::PlayState scratch;
  // The first entry is the board the check ran on and each shot adds one, so three shots give four
  // boards. All are in place before ShowStep hands out a pointer, since a growing vector would
  // move them.
  scratch.board = boards_.emplace_back(check_.Checked());
  rules::ForgetShot(scratch);
  for (const solve::Shot& shot : solution.shots) {
    rules::PlayShot(scratch, shot.row, shot.col, static_cast<rules::Mark>(shot.direction));
    boards_.push_back(scratch.board);
  }
  ShowStep(0);
}

void CheckDialog::ShowStep(int step) {
  const auto& shots = check_.Result().shots;
  // A step equal to the shot count is allowed: with three shots, step 3 is the won board, without
  // an arrow and with Next disabled.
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
