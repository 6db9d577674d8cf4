/*
 * Decides on reloads from a queue of recent ends, oldest first; giving up holds until try_again.
 */
#include "framework/page_restarts.hpp"

namespace quillo::fw {

bool PageRestarts::ended(Clock::time_point at) {
  if (given_up_) return false;
  while (!ends_.empty() && at - ends_.front() >= kSpan) ends_.pop_front();
  // After ends at 0 s and 20 s, one at 50 s gives up; one at 60 s finds the first expired and
  // reloads.
  if (ends_.size() >= kEndsAllowed) {
    given_up_ = true;
    return false;
  }
  ends_.push_back(at);
  return true;
}

void PageRestarts::try_again() {
  ends_.clear();
  given_up_ = false;
}

}  // namespace quillo::fw
