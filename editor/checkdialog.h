// The check of a level (object name "CheckDialog"): runs the solver on the board on a worker
// thread, shows the states it reached and then its answer (also in its title); the Cancel button
// stops it. A level that can be won can be stepped through shot by shot: the board view shows
// the board before each shot with the shot marked.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/boardview.h"
#include "editor/solvecheck.h"

namespace orb::editor {

class CheckDialog : public QDialog {
 public:
  // `showOnBoard` shows a board in the view with a shot marked; nullptr: the document again.
  using ShowOnBoard = std::function<void(const Board*, std::optional<ShotArrow>)>;

  CheckDialog(const Board& board, ShowOnBoard showOnBoard, QWidget* parent,
              std::size_t maxStates = kCheckStateLimit);
  ~CheckDialog() override;

  QString Answer() const { return answer_->text(); }
  QString ShotText() const { return shot_->text(); }
  // The check's outcome once it has finished.
  std::optional<solve::Solution> Outcome() const;

  // Shows the board before shot `step` (0 for the first) with that shot marked; `step` equal
  // to the number of shots shows the won board.
  void ShowStep(int step);

 private:
  void Poll();
  void Finish();

  ShowOnBoard showOnBoard_;
  SolveCheck check_;
  QTimer poll_;
  QLabel* answer_;
  QLabel* shot_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* cancel_;
  std::vector<Board> boards_;  // boards_[k]: the board before shot k, and after the last
  int step_ = 0;
};

}  // namespace orb::editor
