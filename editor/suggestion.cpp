/*
 * Runs the level generator on a worker thread with fixed bounds and describes what came out. The
 * worker builds its options from the request, reports the candidates tried through an atomic and
 * sets finished_ after storing the result. Readers wait for that flag or call Wait before touching
 * result_.
 */
#include "editor/suggestion.h"

#include <utility>

namespace orb::editor {

// Cancel and progress are not set here; the worker adds them, as they point into a particular
// Suggestion.
levels::GenerateOptions SuggestOptions(const SuggestRequest& request) {
  levels::GenerateOptions options;
  options.seed = request.seed;
  options.size = request.size;
  options.balls = request.balls;
  options.colours = request.colours;
  options.tries = kSuggestTries;
  // A hundredth of kCheckStateLimit, because this bound is spent on each of up to kSuggestTries
  // candidates.
  options.maxStates = 50'000;
  options.openFront = false;  // the designer gets the size asked for
  return options;
}

solve::GradeOptions SuggestGrading() {
  solve::GradeOptions grading;
  grading.maxStates = 50'000;
  grading.maxPositions = 100'000;
  grading.samples = 50;
  grading.sampleMaxStates = 5'000;
  grading.randomGames = 300;
  return grading;
}

Suggestion::Suggestion(const SuggestRequest& request) : request_(request) {
  worker_ = std::thread([this] {
    levels::GenerateOptions options = SuggestOptions(request_);
    options.cancel = &cancel_;
    options.progress = [this](int tried) { tried_ = tried; };
    solve::GradeOptions grading = SuggestGrading();
    // Generator and grading share one flag, so Cancel reaches whichever of them is running.
    grading.cancel = &cancel_;
    result_ = levels::GenerateForGrade(options, request_.grade, grading);
    // Set last, so that a reader who sees it true finds result_ complete.
    finished_ = true;
  });
}

Suggestion::~Suggestion() {
  // Without the cancel, closing the window in mid-search would wait for all the remaining
  // candidates.
  Cancel();
  if (worker_.joinable()) worker_.join();
}

const levels::GradedLevel& Suggestion::Wait() {
  if (worker_.joinable()) worker_.join();
  return result_;
}

std::string SuggestionText(const SuggestRequest& request, const levels::GradedLevel& found) {
  const levels::Generated& generated = found.generated;
  // Tested before the missing level, since a cancelled search has not tried every candidate and
  // the text below would be untrue.
  if (generated.cancelled) return "Cancelled.";
  if (!generated.level) {
    return "No level found: none of the " + std::to_string(kSuggestTries) +
           " levels tried could be won within the search's bounds. Try fewer balls or another size.";
  }
  // One number serves for both sides: a width of 9 reads "9 x 9".
  const std::string size = std::to_string(generated.level->boardWidth);
  return generated.name + ": " + size + " x " + size + ", grade " + std::to_string(found.difficulty.grade) + " (" +
         std::to_string(request.grade) + " wanted), won in " + std::to_string(generated.solution.shots.size()) +
         " shots";
}

}  // namespace orb::editor
