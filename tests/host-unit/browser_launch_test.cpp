// Which launcher opened the web browser, from what each did within its window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/browser_launch.hpp"

namespace quillo::fw {

void PrintTo(LaunchStep::Action action, std::ostream* out) {
  constexpr const char* kNames[] = {"none", "start", "opened", "no_browser"};
  *out << kNames[static_cast<int>(action)];
}

namespace {

using Action = LaunchStep::Action;

// One thing that happens to the launcher being tried.
struct Event {
  enum Kind { not_started, ended_ok, ended_failing, window } kind;
};

struct Case {
  const char* name;
  std::vector<Event::Kind> events;  // each to the launcher the sequence last asked to start
  Action outcome;
  std::vector<std::size_t> started;  // the launchers started, in order
};

TEST(BrowserLaunch, EachLauncherIsJudgedByItsFirstSeconds) {
  const std::vector<std::string> launchers = {"the default browser", "xdg-open", "firefox"};
  const std::vector<Case> cases = {
      {"the default exits with an error at once: xdg-open is tried and stays",
       {Event::ended_failing, Event::window},
       Action::opened,
       {0, 1}},
      {"the default hands the address to a running browser and exits 0", {Event::ended_ok}, Action::opened, {0}},
      {"the default is still running when its window passes", {Event::window}, Action::opened, {0}},
      {"the default cannot be started (its program is missing), xdg-open exits 0",
       {Event::not_started, Event::ended_ok},
       Action::opened,
       {0, 1}},
      {"every launcher fails",
       {Event::ended_failing, Event::not_started, Event::ended_failing},
       Action::no_browser,
       {0, 1, 2}},
      {"the last one stays", {Event::ended_failing, Event::ended_failing, Event::window}, Action::opened, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    BrowserLaunchSequence sequence(launchers);
    LaunchStep step = sequence.begin();
    std::vector<std::size_t> started;
    for (const Event::Kind kind : c.events) {
      ASSERT_EQ(step.action, Action::start) << c.name;
      started.push_back(step.launcher);
      const std::size_t running = step.launcher;
      switch (kind) {
        case Event::not_started:
          step = sequence.could_not_start(running, "No such file or directory");
          break;
        case Event::ended_ok:
          step = sequence.ended(running, true, "exit status 0");
          break;
        case Event::ended_failing:
          step = sequence.ended(running, false, "exit status 1");
          break;
        case Event::window:
          step = sequence.window_passed(running);
          break;
      }
    }
    EXPECT_EQ(step.action, c.outcome) << c.name;
    EXPECT_EQ(started, c.started) << c.name;
  }
}

TEST(BrowserLaunch, WithNothingToTryNoBrowserOpens) {
  BrowserLaunchSequence sequence({});
  EXPECT_EQ(sequence.begin().action, Action::no_browser);
}

TEST(BrowserLaunch, LateEventsOfALauncherDecideNothingButAnEndAfterItWasTakenAsOpenedIsLogged) {
  BrowserLaunchSequence sequence({"the default browser", "xdg-open"});
  sequence.begin();
  EXPECT_EQ(sequence.ended(0, false, "exit status 1").action, Action::start);
  // The failed launcher's window passes afterwards: xdg-open is still the one being tried.
  EXPECT_EQ(sequence.window_passed(0).action, Action::none);
  EXPECT_EQ(sequence.window_passed(1).action, Action::opened);
  // Once opened, nothing changes the outcome; the opener's later end is still told.
  const LaunchStep late = sequence.ended(1, false, "exit status 4");
  EXPECT_EQ(late.action, Action::none);
  EXPECT_EQ(late.log, "web browser: xdg-open ended later, with exit status 4");
  EXPECT_EQ(sequence.ended(0, true, "exit status 0").action, Action::none);
  EXPECT_EQ(sequence.could_not_start(1, "gone").action, Action::none);
}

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
}

}  // namespace
}  // namespace quillo::fw
