// Work on a thread of its own, one piece at a time, for answers a frame must not wait for:
// the frame loop starts the work and takes the answer once it is there.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace orb::shell {

template <typename Answer>
class BackgroundJob {
 public:
  // Gets a flag that reads true once the answer is no longer wanted.
  using Work = std::function<Answer(const std::atomic<bool>& cancel)>;

  // Starts the work; work under way is cancelled first and its answer never handed out. When
  // the system makes no thread (a memory limit), `unavailable` is the answer at once.
  void Start(Work work, Answer unavailable) {
    Cancel();
    running_ = std::make_unique<Running>();
    Running& running = *running_;
    try {
      running.thread = std::jthread([&running, work = std::move(work)] {
        Answer answer = work(running.cancel);
        const std::lock_guard lock(running.mutex);
        running.answer = std::move(answer);
      });
    } catch (const std::system_error&) {
      running.answer = std::move(unavailable);
    }
  }

  // The answer once the work is done, handed out once; empty while it runs and afterwards.
  std::optional<Answer> Take() {
    if (!running_) return std::nullopt;
    std::optional<Answer> answer;
    {
      const std::lock_guard lock(running_->mutex);
      answer.swap(running_->answer);
    }
    if (answer) running_.reset();
    return answer;
  }

  bool Busy() const { return running_ != nullptr; }

  // Cancels work under way and waits for its thread to end.
  void Cancel() {
    if (!running_) return;
    running_->cancel = true;
    running_.reset();
  }

  BackgroundJob() = default;
  BackgroundJob(BackgroundJob&&) noexcept = default;
  BackgroundJob& operator=(BackgroundJob&& other) noexcept {
    Cancel();
    running_ = std::move(other.running_);
    return *this;
  }
  ~BackgroundJob() { Cancel(); }

 private:
  struct Running {
    std::mutex mutex;
    std::optional<Answer> answer;
    std::atomic<bool> cancel{false};
    std::jthread thread;  // last: joined before the rest goes
  };
  std::unique_ptr<Running> running_;
};

}  // namespace orb::shell
