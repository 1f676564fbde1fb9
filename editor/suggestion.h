// Suggesting a level: the level generator on a worker thread, looking for a level of a wanted
// difficulty grade, so the window stays responsive and the search can be cancelled.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "levels/generator/generator.h"

namespace orb::editor {

struct SuggestRequest {
  int size = 9;
  int balls = 2;
  int colours = 2;
  int grade = 5;   // wanted, 1..10
  unsigned seed = 1;
};

// The candidates a suggestion tries and the bounds of each one's search and grade: enough for a
// good choice, small enough for a 9 x 9 board in a few seconds.
inline constexpr int kSuggestTries = 100;
levels::GenerateOptions SuggestOptions(const SuggestRequest& request);
solve::GradeOptions SuggestGrading();

class Suggestion {
 public:
  // Starts looking for a level on a worker thread.
  explicit Suggestion(const SuggestRequest& request);
  // Cancels a search still running and waits for its thread.
  ~Suggestion();
  Suggestion(const Suggestion&) = delete;
  Suggestion& operator=(const Suggestion&) = delete;

  // Asks the search to stop; it ends soon with nothing found.
  void Cancel() { cancel_ = true; }
  bool Finished() const { return finished_; }
  // Candidates tried so far, of kSuggestTries.
  int Tried() const { return tried_; }
  // Waits for the search to end and gives its outcome.
  const levels::GradedLevel& Wait();
  // The outcome; only once Finished().
  const levels::GradedLevel& Result() const { return result_; }
  const SuggestRequest& Request() const { return request_; }

 private:
  const SuggestRequest request_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> tried_{0};
  levels::GradedLevel result_;
  std::thread worker_;
};

// The outcome in words: "Amber Garden: 9 x 9, grade 6 (7 wanted), won in 8 shots", or why
// nothing was found.
std::string SuggestionText(const SuggestRequest& request, const levels::GradedLevel& found);

}  // namespace orb::editor
