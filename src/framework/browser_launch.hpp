// Which of the ways to open a web browser opened it, told from what each launcher does in its
// first seconds. Nothing tells for sure that a page showed: a launcher that hands the address
// to a browser already running ends at once with success; one that starts the browser itself
// often stays until the browser ends; one that cannot (no browser, or a browser that refuses
// to run, as Chromium does for root) ends with an error, usually at once. So a launcher that
// ends with success, or is still running when its window has passed, opened the page; one that
// could not be started, or ended with an error within its window, passes the address on to the
// next; after the last, no browser could be opened. A browser that dies after the window was
// taken as opened: the sign-in screen then waits for a return that does not come, and the
// learner can start the sign-in again. Events of a launcher that is no longer the
// one being tried (its window passing after it ended, its end after it was taken as opened)
// decide nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::fw {

// How long a launcher must keep running to count as showing the page.
inline constexpr std::chrono::milliseconds kLauncherWindow{5000};

struct LaunchStep {
  enum class Action {
    none,        // wait for the running launcher
    start,       // start launcher `launcher`
    opened,      // a browser took the address
    no_browser,  // every launcher failed
  };
  Action action = Action::none;
  std::size_t launcher = 0;
  std::string log;  // a line for the program's log; empty when there is nothing to tell
};

class BrowserLaunchSequence {
 public:
  // `launchers` name the ways to try, in order, as the log names them.
  explicit BrowserLaunchSequence(std::vector<std::string> launchers);

  LaunchStep begin();
  LaunchStep could_not_start(std::size_t launcher, std::string_view reason);
  // The launcher's process ended, or (`success`) it handed the address over without a process
  // to watch; `how` tells how ("exit status 1").
  LaunchStep ended(std::size_t launcher, bool success, std::string_view how);
  // The launcher had been running for kLauncherWindow.
  LaunchStep window_passed(std::size_t launcher);

  // What each launcher that failed said, in order: for the answer when none opened the page.
  [[nodiscard]] const std::string& failures() const { return failures_; }

 private:
  [[nodiscard]] bool is_current(std::size_t launcher) const { return !settled_ && launcher == current_; }
  LaunchStep next_after_failure(const std::string& what);

  std::vector<std::string> launchers_;
  std::size_t current_ = 0;
  bool settled_ = false;
  bool opened_by_window_ = false;  // the current launcher was still running when its window passed
  std::string failures_;
};

}  // namespace quillo::fw
