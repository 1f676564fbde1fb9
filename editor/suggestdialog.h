// The suggest dialog (object name "SuggestDialog"): a size, balls, colours and a wanted grade;
// Suggest runs the level generator on a worker thread (progress shown, Cancel stops it at once)
// and says what it found; Take asks to save unsaved changes and then closes with the level.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "board/board.h"
#include "editor/suggestion.h"

namespace orb::editor {

class SuggestDialog : public QDialog {
 public:
  // `settle` settles unsaved changes before a level is taken; false keeps the dialog open.
  // Each Suggest asks the generator with the next seed from `seed` on.
  SuggestDialog(std::function<bool()> settle, unsigned seed, QWidget* parent);

  QSpinBox* SizeBox() const { return size_; }
  QSpinBox* BallsBox() const { return balls_; }
  QSpinBox* ColoursBox() const { return colours_; }
  QSpinBox* GradeBox() const { return grade_; }
  QLabel* Outcome() const { return outcome_; }
  // Starts looking for a level (the "Suggest" button).
  void Suggest();
  // Cancels a search that runs, or else closes the dialog (the "Cancel" / "Close" button).
  void CancelOrClose();
  // Settles unsaved changes and closes the dialog with the level found (the "Take" button).
  void Take();
  bool Searching() const { return bool(search_); }
  // The level found by the last search, if any.
  const std::optional<Board>& Found() const { return found_; }

 private:
  void Poll();
  void ShowSearching(bool searching);

  std::function<bool()> settle_;
  unsigned seed_;
  QSpinBox* size_;
  QSpinBox* balls_;
  QSpinBox* colours_;
  QSpinBox* grade_;
  QProgressBar* progress_;
  QLabel* outcome_;
  QPushButton* suggest_;
  QPushButton* take_;
  QPushButton* cancel_;
  QTimer poll_;
  std::unique_ptr<Suggestion> search_;
  std::optional<Board> found_;
};

}  // namespace orb::editor
