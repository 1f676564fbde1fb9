/*
 * Runs one level search at a time and offers its result. Suggest creates the Suggestion and starts
 * a timer; Poll, on the window's thread, shows the progress and, once the worker has finished,
 * copies the level into found_ and drops the search. search_ being set means a search is running,
 * and ShowSearching matches the buttons to that state. Take closes the dialog with found_ in place
 * for the caller to read.
 */
#include "editor/suggestdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "editor/style.h"

namespace orb::editor {
namespace {

constexpr int kPollMilliseconds = 50;

}  // namespace

SuggestDialog::SuggestDialog(std::function<bool()> settle, unsigned seed, QWidget* parent)
    : QDialog(parent), settle_(std::move(settle)), seed_(seed) {
  setObjectName("SuggestDialog");
  setWindowTitle("Suggest a level");
  setFont(EditorFont());
  size_ = MakeSpinBox("SizeBox", 5, 15, 9);
  balls_ = MakeSpinBox("BallsBox", 1, 6, 2);
  colours_ = MakeSpinBox("ColoursBox", 1, 2, 2);
  grade_ = MakeSpinBox("GradeBox", 1, 10, 5);
  progress_ = new QProgressBar;
  progress_->setObjectName("Progress");
  progress_->setRange(0, kSuggestTries);
  progress_->setValue(0);
  outcome_ = new QLabel("Choose a size, the balls and their colours, and a grade from 1 (easy) to 10.");
  outcome_->setObjectName("Outcome");
  outcome_->setWordWrap(true);
  outcome_->setMinimumWidth(300);
  // The layout below decides the position; only the 75 x 25 size counts, and it is fixed so that
  // the layout cannot stretch the buttons.
  suggest_ = MakeButton(this, "SuggestButton", "Suggest", {0, 0, 75, 25});
  take_ = MakeButton(this, "TakeButton", "Take", {0, 0, 75, 25});
  cancel_ = MakeButton(this, "CancelButton", "Close", {0, 0, 75, 25});
  for (QPushButton* button : {suggest_, take_, cancel_}) button->setFixedSize(75, 25);
  take_->setEnabled(false);
  suggest_->setDefault(true);

  auto* layout = new QGridLayout(this);
  const std::pair<const char*, QSpinBox*> rows[] = {
      {"Size (rows and columns)", size_}, {"Balls", balls_}, {"Colours", colours_}, {"Wanted grade (1-10)", grade_}};
  int row = 0;
  for (const auto& [text, box] : rows) {
    layout->addWidget(new QLabel(text), row, 0);
    layout->addWidget(box, row++, 1);
  }
  layout->addWidget(progress_, row++, 0, 1, 2);
  layout->addWidget(outcome_, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(suggest_);
  buttons->addWidget(take_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons, row, 0, 1, 2);

  // A ball of each colour at least: no more colours than balls.
  connect(balls_, &QSpinBox::valueChanged, colours_, &QSpinBox::setMaximum);
  // The signal comes only when the value changes, so the starting limit is set by hand. From then
  // on the balls decide it: 4 balls allow 4 colours, and going down to 1 ball pulls the colours
  // down to 1.
  colours_->setMaximum(balls_->value());
  // Changed settings ask for a new suggestion: Return suggests again.
  for (QSpinBox* box : {size_, balls_, colours_, grade_}) {
    connect(box, &QSpinBox::valueChanged, this, [this] { suggest_->setDefault(true); });
  }
  connect(suggest_, &QPushButton::clicked, this, &SuggestDialog::Suggest);
  connect(take_, &QPushButton::clicked, this, &SuggestDialog::Take);
  connect(cancel_, &QPushButton::clicked, this, &SuggestDialog::CancelOrClose);
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &SuggestDialog::Poll);
  grade_->setFocus();
}

void SuggestDialog::Suggest() {
  // The button is disabled during a search, but Suggest is public and can also be called directly.
  if (search_) return;
  // The earlier level goes at once, so a search that finds nothing leaves nothing to take.
  found_.reset();
  // The seed advances with each request, so asking again with the same settings starts from
  // another one: 7 first, then 8.
  search_ = std::make_unique<Suggestion>(
      SuggestRequest{size_->value(), balls_->value(), colours_->value(), grade_->value(), seed_++});
  progress_->setValue(0);
  outcome_->setText("Looking for a level...");
  ShowSearching(true);
  poll_.start();
}

void SuggestDialog::Poll() {
  progress_->setValue(search_->Tried());
  if (!search_->Finished()) return;
  poll_.stop();
  // The worker has set its finished flag, so this join is brief. The result lives inside search_,
  // so its text and level are taken before search_ is reset.
  const levels::GradedLevel& result = search_->Wait();
  outcome_->setText(QString::fromStdString(SuggestionText(search_->Request(), result)));
  found_ = result.generated.level;
  // A search that succeeds ends with a full bar, however many candidates it tried.
  if (found_) progress_->setValue(progress_->maximum());
  search_.reset();
  ShowSearching(false);
}

void SuggestDialog::CancelOrClose() {
  if (search_) {
    search_->Cancel();
    search_->Wait();  // the worker stops within moments
    // Called directly rather than left to the next timer tick: the search has finished by now, so
    // Poll stops the timer, shows the outcome and releases the search.
    Poll();
  } else {
    reject();
  }
}

void SuggestDialog::Take() {
  if (!found_ || search_) return;
  // If the changes are not settled the dialog stays open and found_ is kept, so Take can be tried
  // again.
  if (settle_()) accept();
}

void SuggestDialog::ShowSearching(bool searching) {
  for (QWidget* widget : std::initializer_list<QWidget*>{size_, balls_, colours_, grade_, suggest_}) {
    widget->setEnabled(!searching);
  }
  take_->setEnabled(!searching && found_.has_value());
  cancel_->setText(searching ? "Cancel" : "Close");
  // With a level at hand Return takes it, until a changed setting makes Suggest the default button
  // again.
  if (!searching && found_) {
    take_->setDefault(true);
    take_->setFocus();
  } else {
    suggest_->setDefault(true);
  }
}

}  // namespace orb::editor
