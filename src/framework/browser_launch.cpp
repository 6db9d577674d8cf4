/*
 * Keeps an index into the launcher names and turns each reported event into the caller's next
 * step; it starts no process itself. begin() has to come first, since events before it get an
 * empty step. A failure moves the index on by one, while a success, the page's return or the last
 * failure settles the sequence, after which events change nothing.
 */
#include "framework/browser_launch.hpp"

#include <utility>

namespace quillo::fw {

namespace {

constexpr std::string_view kPrefix = "web browser: ";

}  // namespace

BrowserLaunchSequence::BrowserLaunchSequence(std::vector<std::string> launchers) : launchers_(std::move(launchers)) {}

LaunchStep BrowserLaunchSequence::begin() {
  started_ = true;
  if (launchers_.empty()) {
    settled_ = true;
    return {LaunchStep::Action::no_browser, 0, std::string(kPrefix) + "nothing to open it with"};
  }
  current_ = 0;
  return {LaunchStep::Action::start, 0, {}};
}

LaunchStep BrowserLaunchSequence::next_after_failure(const std::string& what) {
  failures_ += (failures_.empty() ? "" : "; ") + what;
  std::string log = std::string(kPrefix) + what;
  // With two launchers, a failure at index 0 finds 1 < 2 and starts index 1; a failure there finds
  // 2 < 2 false and settles.
  if (current_ + 1 < launchers_.size()) {
    ++current_;
    return {LaunchStep::Action::start, current_, log + "; trying " + launchers_[current_]};
  }
  settled_ = true;
  return {LaunchStep::Action::no_browser, current_, log + "; no web browser could be opened"};
}

LaunchStep BrowserLaunchSequence::could_not_start(std::size_t launcher, std::string_view reason) {
  // A late report about launcher 0 while launcher 1 is tried leaves failures_ alone. The check
  // also keeps the index below in range.
  if (!is_current(launcher)) return {};
  return next_after_failure(launchers_[launcher] + " could not be started (" + std::string(reason) + ")");
}

LaunchStep BrowserLaunchSequence::ended(std::size_t launcher, bool success, std::string_view how) {
  if (!is_current(launcher)) return {};
  if (!success) return next_after_failure(launchers_[launcher] + " ended with " + std::string(how));
  settled_ = true;
  return {LaunchStep::Action::opened, launcher,
          std::string(kPrefix) + launchers_[launcher] + " took the address (" + std::string(how) + ")"};
}

LaunchStep BrowserLaunchSequence::page_returned() {
  if (!pending()) return {};
  settled_ = true;
  return {LaunchStep::Action::opened, current_,
          std::string(kPrefix) + "the page came back while " + launchers_[current_] + " was still running"};
}

}  // namespace quillo::fw
