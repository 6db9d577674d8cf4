// Which of the ways to open a web browser opened it, told from how each launcher ends. Nothing
// tells for sure that a page showed: a launcher that hands the address to a browser already
// running ends at once with success; one that starts the browser itself often stays until the
// browser ends; one that cannot (no browser, or a browser that refuses to run, as Chromium does
// for root) ends with an error, at once or, through a busy dispatcher, many seconds later. So
// each launcher is watched to its end: success opened the page; an error, or a launcher that
// could not be started, passes the address on to the next; after the last, no browser could be
// opened. A launcher still running is only "maybe opening": the answer waits for its end, or for
// the page's return to the application, which shows that a browser did open it. Events of a
// launcher that is no longer the one being tried decide nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::fw {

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
  // The page came back to the application (its sign-in returned): a browser showed it, whatever
  // the launcher still running does later.
  LaunchStep page_returned();

  // Whether a launcher is still being waited for.
  [[nodiscard]] bool pending() const { return started_ && !settled_; }
  [[nodiscard]] std::size_t current() const { return current_; }
  // What each launcher that failed said, in order: for the answer when none opened the page.
  [[nodiscard]] const std::string& failures() const { return failures_; }

 private:
  [[nodiscard]] bool is_current(std::size_t launcher) const { return pending() && launcher == current_; }
  LaunchStep next_after_failure(const std::string& what);

  std::vector<std::string> launchers_;
  std::size_t current_ = 0;
  bool started_ = false;
  bool settled_ = false;
  std::string failures_;
};

}  // namespace quillo::fw
