// Which launcher opened the web browser, from how each one ended.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/browser_launch.hpp"

namespace quillo::fw {

// Lets GoogleTest print an action by name when a comparison fails. It has to stay outside the
// unnamed namespace below, because GoogleTest finds it through the namespace of its argument's
// type, and that lookup does not enter unnamed namespaces.
void PrintTo(LaunchStep::Action action, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must follow the order of the enum, and a new
  // action needs a name here or the index runs past the end.
  constexpr const char* kNames[] = {"none", "start", "opened", "no_browser"};
  *out << kNames[static_cast<int>(action)];
}

namespace {

using Action = LaunchStep::Action;

// One thing that happens while the sequence waits.
enum class Event { not_started, ended_ok, ended_failing, page_returned };

// One row of the table: the events to play and the state expected after the last of them. With no
// events the row describes the state right after begin().
struct Case {
  const char* name;
  std::vector<Event> events;  // launchers' events go to the one the sequence last asked to start
  Action outcome;             // of the last event; `start` while the last launcher started still runs
  bool pending;
  std::vector<std::size_t> started;  // the launchers started, in order
};

// Plays each row against a fresh sequence. A launcher that ends well settles it as opened; one
// that fails or cannot be started hands over to the next, and running out of launchers gives
// no_browser. In "every launcher fails", 0 ends failing, 1 cannot be started and 2 ends failing,
// so `started` is 0, 1, 2.
TEST(BrowserLaunch, EachLauncherIsWatchedToItsEnd) {
  const std::vector<std::string> launchers = {"the default browser", "xdg-open", "firefox"};
  // `pending` is true in just the two rows that leave a launcher running without a returned page.
  const std::vector<Case> cases = {
      {"the default hands the address to a running browser and exits 0", {Event::ended_ok}, Action::opened, false, {0}},
      {"the default keeps running: maybe opening, not opened", {}, Action::start, true, {0}},
      {"the default fails (at once or late, through a busy dispatcher): xdg-open is tried and keeps running",
       {Event::ended_failing},
       Action::start,
       true,
       {0, 1}},
      {"the default fails, xdg-open exits 0", {Event::ended_failing, Event::ended_ok}, Action::opened, false, {0, 1}},
      {"the default cannot be started (its program is missing), xdg-open exits 0",
       {Event::not_started, Event::ended_ok},
       Action::opened,
       false,
       {0, 1}},
      {"every launcher fails",
       {Event::ended_failing, Event::not_started, Event::ended_failing},
       Action::no_browser,
       false,
       {0, 1, 2}},
      {"the page comes back while the default still runs", {Event::page_returned}, Action::opened, false, {0}},
      {"the page comes back while the last one still runs",
       {Event::ended_failing, Event::ended_failing, Event::page_returned},
       Action::opened,
       false,
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    BrowserLaunchSequence sequence(launchers);
    LaunchStep step = sequence.begin();
    // begin() already asks for the first launcher, so its index is noted before any event is
    // played.
    std::vector<std::size_t> started{step.launcher};
    for (const Event event : c.events) {
      // An event can only befall a running launcher; a row that has events left after the sequence
      // settled stops here under its own name.
      ASSERT_EQ(step.action, Action::start) << c.name;
      const std::size_t running = step.launcher;
      switch (event) {
        case Event::not_started:
          step = sequence.could_not_start(running, "No such file or directory");
          break;
        case Event::ended_ok:
          step = sequence.ended(running, true, "exit status 0");
          break;
        case Event::ended_failing:
          step = sequence.ended(running, false, "exit status 1");
          break;
        case Event::page_returned:
          step = sequence.page_returned();
          break;
      }
      // Only a `start` step brings a new launcher; after any other action the index is not looked
      // at.
      if (step.action == Action::start) started.push_back(step.launcher);
    }
    EXPECT_EQ(step.action, c.outcome) << c.name;
    EXPECT_EQ(sequence.pending(), c.pending) << c.name;
    EXPECT_EQ(started, c.started) << c.name;
  }
}

// An empty list is settled by begin() itself, so nothing stays pending.
TEST(BrowserLaunch, WithNothingToTryNoBrowserOpens) {
  BrowserLaunchSequence sequence({});
  EXPECT_EQ(sequence.begin().action, Action::no_browser);
  EXPECT_FALSE(sequence.pending());
}

// Plays one sequence beyond its end. Before begin() a returned page has no effect and does not
// settle anything, as the begin() after it still leads to a normal run.
TEST(BrowserLaunch, OnceSettledNothingChangesTheOutcome) {
  BrowserLaunchSequence sequence({"the default browser", "xdg-open"});
  EXPECT_FALSE(sequence.pending());
  EXPECT_EQ(sequence.page_returned().action, Action::none);
  sequence.begin();
  EXPECT_EQ(sequence.ended(0, false, "exit status 1").action, Action::start);
  // The launcher passed over is no longer the one being tried.
  EXPECT_EQ(sequence.ended(0, true, "exit status 0").action, Action::none);
  // Launcher 1 has not ended at this point, so it is the returned page that settles the sequence.
  EXPECT_EQ(sequence.page_returned().action, Action::opened);
  // The launcher that still ran when the page came back ends later: nothing is started or told.
  EXPECT_EQ(sequence.ended(1, false, "signal 15").action, Action::none);
  EXPECT_EQ(sequence.could_not_start(1, "gone").action, Action::none);
  EXPECT_EQ(sequence.page_returned().action, Action::none);
}

// `log` tells of one step and what follows from it, such as the next launcher tried. failures()
// joins the endings of the launchers in the order they were tried, without the "web browser: "
// prefix and without what came next.
TEST(BrowserLaunch, TheLogAndTheAnswerSayWhatEachLauncherDid) {
  BrowserLaunchSequence sequence({"the default browser Chromium (chromium.desktop)", "xdg-open"});
  sequence.begin();
  EXPECT_EQ(sequence.ended(0, false, "exit status 1").log,
            "web browser: the default browser Chromium (chromium.desktop) ended with exit status 1; trying xdg-open");
  const LaunchStep last = sequence.could_not_start(1, "No such file or directory");
  EXPECT_EQ(last.action, Action::no_browser);
  EXPECT_EQ(last.log,
            "web browser: xdg-open could not be started (No such file or directory); no web browser could be opened");
  EXPECT_EQ(sequence.failures(),
            "the default browser Chromium (chromium.desktop) ended with exit status 1; xdg-open could not be started "
            "(No such file or directory)");

  // No exit status exists when the page settles the sequence, so the log names the launcher that
  // was still running.
  BrowserLaunchSequence returned({"xdg-open"});
  returned.begin();
  EXPECT_EQ(returned.page_returned().log, "web browser: the page came back while xdg-open was still running");
}

}  // namespace
}  // namespace quillo::fw
