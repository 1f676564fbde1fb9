// The check of a level (object name "CheckPanel"), a panel beside the board view: runs the solver
// and the difficulty grade on the board on a worker thread, shows the states it reached and then
// its answer and the difficulty measures; the Cancel button stops it and then closes the panel.
// A level that can be won can be stepped through shot by shot: the board view shows the board
// before each shot with the shot marked, and the board stays free to scroll and zoom.
#pragma once

#include <QFrame>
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

class CheckPanel : public QFrame {
 public:
  // `showOnBoard` shows a board in the view with a shot marked; nullptr: the document again.
  using ShowOnBoard = std::function<void(const Board*, std::optional<ShotArrow>)>;

  CheckPanel(const Board& board, ShowOnBoard showOnBoard, QWidget* parent,
             std::size_t maxStates = kCheckStateLimit);

  static constexpr int kWidth = 190;

  // The Close button was pressed: the owner lets the panel go.
  std::function<void()> onClosed;

  QString Answer() const { return answer_->text(); }
  QString ShotText() const { return shot_->text(); }
  // The number of shots of the win found; 0 until then.
  int ShotCount() const { return static_cast<int>(boards_.empty() ? 0 : boards_.size() - 1); }
  QString Measures() const { return measures_->text(); }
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
  QLabel* measures_;
  QLabel* shot_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* cancel_;
  std::vector<Board> boards_;  // boards_[k]: the board before shot k, and after the last
  int step_ = 0;
};

}  // namespace orb::editor
