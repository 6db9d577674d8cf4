// Whether a window's page is loaded again after its web process ended.
#pragma once

#include <chrono>
#include <deque>

namespace quillo::fw {

// A page whose web process ended is loaded again where it was, in a new process; one that keeps
// ending (three times within a minute) would only be reloaded into its next end, over and over,
// so the host stops there and tells the learner, who may ask to try again.
class PageRestarts {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kEndsAllowed = 2;  // within kSpan; the next one stops the reloads
  static constexpr Clock::duration kSpan = std::chrono::minutes(1);

  // The page's web process ended at `at` (not at the learner's asking). Answers whether the page
  // is loaded again.
  bool ended(Clock::time_point at);
  // The learner asks to load the page again: the ends so far are forgotten.
  void try_again();

  [[nodiscard]] bool given_up() const { return given_up_; }

 private:
  std::deque<Clock::time_point> ends_;
  bool given_up_ = false;
};

}  // namespace quillo::fw
