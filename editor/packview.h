// The pack view (object name "PackView"): every level of a folder with its size, balls, fewest
// shots, grade and whether it can be won, in a table sortable by any column ("PackTable"),
// filled in the background, over a chart of grade against level number ("GradeChart"). A
// double click on a row opens that level through `open`; "Suggest..." ("SuggestButton") calls
// `onSuggest`.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "editor/packgrader.h"

namespace orb::editor {

// Bars of each level's grade by its place in the folder; a level that cannot be won is a red
// mark under the axis, one not yet graded an empty slot.
class GradeChart : public QWidget {
 public:
  explicit GradeChart(QWidget* parent);
  // grades[k]: the grade of level k + 1; 0 not graded yet, -1 cannot be won or not a level.
  void SetGrades(std::vector<int> grades);
  const std::vector<int>& Grades() const { return grades_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> grades_;
};

class PackView : public QWidget {
 public:
  using Open = std::function<void(const std::filesystem::path&)>;
  PackView(std::filesystem::path folder, Open open, QWidget* parent);

  // Lists and grades the levels of another folder.
  void ShowFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  QTableWidget* Table() const { return table_; }
  GradeChart* Chart() const { return chart_; }
  // Suggests a generated level for the pack.
  std::function<void()> onSuggest;
  // Every level of the folder graded.
  bool Filled() const { return grader_ && grader_->Done() && pending_ == 0; }

 private:
  enum Column { kLevel, kSize, kBalls, kFewest, kGrade, kWon, kColumns };
  void Poll();
  void ShowEntry(std::size_t index);

  Open open_;
  std::filesystem::path folder_;
  std::unique_ptr<PackGrader> grader_;
  std::size_t pending_ = 0;
  QLabel* status_;
  QTableWidget* table_;
  GradeChart* chart_;
  QTimer poll_;
};

}  // namespace orb::editor
