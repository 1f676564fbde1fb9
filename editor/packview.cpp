/*
 * Shows a folder's levels in a sortable table above a bar chart of their grades, filled in while a
 * PackGrader works in the background. ShowFolder puts up a blank row per file and starts the
 * grader and the poll timer; Poll then takes the finished indices and ShowEntry fills in their
 * rows and bars. The workers touch no widget, since the timer fetches their results on the
 * window's thread. Sorting moves rows, so a level is known by its entry index, which its level
 * cell keeps and which also picks its bar.
 */
#include "editor/packview.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "board/levellist.h"
#include "editor/solvecheck.h"
#include "editor/style.h"

namespace orb::editor {
namespace {

constexpr int kPollMilliseconds = 100;
constexpr int kMaxGrade = 10;

// A cell shown as its text and sorted by its value: numbers as numbers.
class SortedItem : public QTableWidgetItem {
 public:
  SortedItem(const QString& text, const QVariant& value) : QTableWidgetItem(text) {
    setData(Qt::UserRole, value);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    // Compared as text, "10" would come before "9"; the stored ints put 9 first.
    return QVariant::compare(data(Qt::UserRole), other.data(Qt::UserRole)) == QPartialOrdering::Less;
  }
};

QTableWidgetItem* Item(const QString& text, const QVariant& value) { return new SortedItem(text, value); }

}  // namespace

GradeChart::GradeChart(QWidget* parent) : QWidget(parent) {
  setObjectName("GradeChart");
  setMinimumHeight(140);
}

void GradeChart::SetGrades(std::vector<int> grades) {
  grades_ = std::move(grades);
  update();
}

void GradeChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kPanelColour);
  const QRect plot = rect().adjusted(28, 8, -8, -18);
  painter.setPen(Qt::white);
  for (int grade = 0; grade <= kMaxGrade; grade += 5) {
    // Heights scale to the plot: in one 200 pixels high, grade 5 lies 100 pixels above the bottom.
    const int y = plot.bottom() - plot.height() * grade / kMaxGrade;
    painter.drawText(QRect(0, y - 6, 24, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(grade));
    painter.setPen(QColor(255, 255, 255, 60));
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.setPen(Qt::white);
  }
  // With no levels the scale stays but there are no bars, and the step below would divide by zero.
  if (grades_.empty()) return;
  const double step = double(plot.width()) / double(grades_.size());
  for (std::size_t k = 0; k < grades_.size(); ++k) {
    const int left = plot.left() + int(step * double(k));
    // The width is the distance between two rounded edges, less a one-pixel gap, so rounding
    // errors do not add up along the chart. With a step of 2.5 the bars start at 0, 2 and 5 and
    // are 1, 2 and 1 wide; the minimum of 1 keeps bars visible in a crowded folder.
    const int width = std::max(1, int(step * double(k + 1)) - int(step * double(k)) - 1);
    const int grade = grades_[k];
    // A negative grade marks a level without a solution to grade, as a red tick below the base
    // line. Zero is a level still waiting for its result and draws nothing.
    if (grade < 0) {
      painter.fillRect(left, plot.bottom() + 3, width, 5, QColor(230, 60, 60));
    } else if (grade > 0) {
      const int height = plot.height() * grade / kMaxGrade;
      painter.fillRect(left, plot.bottom() - height, width, height, kSkyBlue);
    }
  }
  painter.drawText(QRect(plot.left(), plot.bottom() + 4, plot.width(), 14), Qt::AlignCenter,
                   QString("grade by level, 1 to %1").arg(grades_.size()));
}

PackView::PackView(std::filesystem::path folder, Open open, QWidget* parent)
    : QWidget(parent, Qt::Window), open_(std::move(open)) {
  setObjectName("PackView");
  setFont(EditorFont());
  resize(640, 620);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("PackStatus");
  top->addWidget(status_, 1);
  QPushButton* choose = MakeButton(this, "FolderButton", "Folder...", {0, 0, 75, 25});
  choose->setFixedSize(75, 25);
  top->addWidget(choose);
  QPushButton* suggest = MakeButton(this, "SuggestButton", "Suggest...", {0, 0, 75, 25});
  suggest->setFixedSize(75, 25);
  suggest->setToolTip("Suggest a generated level of a wanted grade (Ctrl+G)");
  top->addWidget(suggest);
  layout->addLayout(top);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName("PackTable");
  table_->setHorizontalHeaderLabels({"Level", "Size", "Balls", "Fewest shots", "Grade", "Can be won"});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSortIndicator(kLevel, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(table_, 1);
  chart_ = new GradeChart(this);
  layout->addWidget(chart_);

  connect(choose, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, "Pack folder", QString::fromStdString(folder_.string()));
    if (!chosen.isEmpty()) ShowFolder(chosen.toStdString());
  });
  connect(suggest, &QPushButton::clicked, this, [this] {
    if (onSuggest) onSuggest();
  });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    const QTableWidgetItem* level = table_->item(row, kLevel);
    if (!level || !grader_) return;
    open_(grader_->Entry(level->data(Qt::UserRole + 1).toULongLong()).file);
  });
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &PackView::Poll);
  // Must come last: it fills the table, chart and status label built above and starts the timer.
  ShowFolder(folder);
}

void PackView::ShowFolder(const std::filesystem::path& folder) {
  // The old grader goes first: its destructor cancels and joins the workers, so this can wait for
  // levels in hand, and no index of the old folder can reach the new table.
  grader_.reset();
  folder_ = folder;
  const std::vector<std::filesystem::path> files = ListLevelFiles(folder);
  setWindowTitle("Pack: " + QString::fromStdString(folder.string()));
  // With sorting on, setting a cell in the sorted column can move its row at once, and the next
  // setItem for row i would hit another level.
  table_->setSortingEnabled(false);
  table_->setRowCount(int(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    QTableWidgetItem* level = Item(QString::fromStdString(files[i].filename().string()),
                                   QString::fromStdString(files[i].filename().string()));
    // The sort value sits in UserRole, so the entry index takes the next role.
    level->setData(Qt::UserRole + 1, qulonglong(i));
    table_->setItem(int(i), kLevel, level);
    for (int column = kSize; column < kColumns; ++column) table_->setItem(int(i), column, Item("", QString()));
  }
  table_->setSortingEnabled(true);
  chart_->SetGrades(std::vector<int>(files.size(), 0));
  pending_ = files.size();
  // hardware_concurrency may return 0 when the count is unknown.
  grader_ = std::make_unique<PackGrader>(files, std::max(1u, std::thread::hardware_concurrency()));
  status_->setText(QString("Grading %1 levels...").arg(files.size()));
  poll_.start();
}

void PackView::Poll() {
  if (!grader_) return;
  const std::vector<std::size_t> finished = grader_->TakeFinished();
  if (!finished.empty()) {
    table_->setSortingEnabled(false);
    for (const std::size_t index : finished) ShowEntry(index);
    // Switching sorting back on sorts the table once for the whole batch.
    table_->setSortingEnabled(true);
    pending_ -= finished.size();
  }
  const std::size_t total = grader_->Count();
  status_->setText(pending_ ? QString("Grading... %1 of %2 levels done").arg(total - pending_).arg(total)
                            : QString("%1 levels in %2").arg(total).arg(QString::fromStdString(folder_.string())));
  // An empty folder has nothing pending, so its first poll sets the final text and stops the
  // timer.
  if (pending_ == 0) poll_.stop();
}

void PackView::ShowEntry(std::size_t index) {
  const PackEntry& entry = grader_->Entry(index);
  int row = 0;
  while (row < table_->rowCount() && table_->item(row, kLevel)->data(Qt::UserRole + 1).toULongLong() != index) ++row;
  const solve::Difficulty& d = entry.difficulty;
  const bool solved = entry.error.empty() && d.solution.status == solve::Status::Solved;
  const auto number = [this, row](int column, const QString& text, int value) {
    table_->setItem(row, column, Item(text, value));
  };
  if (entry.error.empty()) {
    // The sort key orders by the first number, then the second: 8 x 12 gives 812 and 10 x 9 gives
    // 1009. This holds while the second number stays below 100.
    number(kSize, QString("%1 x %2").arg(entry.rows).arg(entry.cols), entry.rows * 100 + entry.cols);
    number(kBalls, QString::number(entry.balls), entry.balls);
  }
  if (solved) {
    number(kFewest, QString::number(d.solution.shots.size()), int(d.solution.shots.size()));
    number(kGrade, QString::number(d.grade), d.grade);
  }
  QString won = "yes";
  if (!entry.error.empty()) {
    won = "not a level: " + QString::fromStdString(entry.error);
  } else if (!solved) {
    won = QString::fromStdString(Verdict(d.solution));
  }
  table_->setItem(row, kWon, Item(won, won));
  // The chart takes only a whole list, so one grade is changed in a copy and handed back. The list
  // keeps the file order, however the table is sorted.
  std::vector<int> grades = chart_->Grades();
  grades[index] = solved ? d.grade : -1;
  chart_->SetGrades(std::move(grades));
}

}  // namespace orb::editor
