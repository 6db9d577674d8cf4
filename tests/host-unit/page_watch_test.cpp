#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/page_cover.hpp"
#include "framework/page_restarts.hpp"
#include "framework/page_return.hpp"
#include "framework/page_silence.hpp"

namespace quillo::fw {
namespace {

TEST(PageSilence, OnePingIsOutAtATimeAndOnlyItsOwnLimitSilencesThePages) {
  PageSilence silence;
  const auto first = silence.ask();
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(silence.ask().has_value()) << "a second ping while one is out";
  EXPECT_FALSE(silence.answered(*first));
  const auto second = silence.ask();
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*first, *second);
  // The first ping's timer may still fire after its answer: it says nothing about the second.
  EXPECT_FALSE(silence.limit_passed(*first));
  EXPECT_FALSE(silence.silent());
  EXPECT_TRUE(silence.limit_passed(*second));
  EXPECT_TRUE(silence.silent());
  EXPECT_FALSE(silence.limit_passed(*second)) << "told twice";
}

TEST(PageSilence, ThePingThatOutlivedItsLimitStaysOutAndItsLateAnswerEndsTheSilence) {
  PageSilence silence;
  const auto ping = silence.ask();
  ASSERT_TRUE(silence.limit_passed(*ping));
  // A stopped process answers nothing: asking again would only pile pings up behind the first.
  EXPECT_FALSE(silence.ask().has_value());
  EXPECT_TRUE(silence.answered(*ping));
  EXPECT_FALSE(silence.silent());
  EXPECT_TRUE(silence.ask().has_value());
}

TEST(PageSilence, TheWebViewsOwnWatchAndAnEndedProcessChangeTheSilence) {
  PageSilence silence;
  EXPECT_FALSE(silence.responsive(true));
  EXPECT_TRUE(silence.responsive(false));
  EXPECT_TRUE(silence.silent());
  EXPECT_FALSE(silence.responsive(false));
  EXPECT_TRUE(silence.responsive(true));
  EXPECT_FALSE(silence.silent());

  // Killed while stopped: the ping that was out will never be answered by that process.
  const auto ping = silence.ask();
  ASSERT_TRUE(silence.limit_passed(*ping));
  EXPECT_TRUE(silence.process_ended());
  EXPECT_FALSE(silence.silent());
  EXPECT_TRUE(silence.ask().has_value()) << "the new process is asked anew";
  EXPECT_FALSE(silence.process_ended());
}

TEST(PageSilence, WaitingForSilentPagesGivesThemAnotherLimitAndTheirAnswerStillEndsTheSilence) {
  PageSilence silence;
  EXPECT_FALSE(silence.wait()) << "nothing to wait for";
  const auto first = silence.ask();
  ASSERT_TRUE(silence.limit_passed(*first));
  EXPECT_EQ(silence.state(), PagesState::Silent);
  EXPECT_TRUE(silence.wait());
  EXPECT_FALSE(silence.wait()) << "waited twice";
  EXPECT_EQ(silence.state(), PagesState::Awaited);
  EXPECT_TRUE(silence.silent()) << "input still goes nowhere";
  // The first ping is no longer timed; the next one is, and its limit brings the notice back.
  EXPECT_FALSE(silence.limit_passed(*first));
  const auto second = silence.ask();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(silence.limit_passed(*second));
  EXPECT_EQ(silence.state(), PagesState::Silent);
  EXPECT_FALSE(silence.limit_passed(*second));

  // Waiting again, the late answer to the very first ping ends it all.
  EXPECT_TRUE(silence.wait());
  EXPECT_TRUE(silence.answered(*first));
  EXPECT_EQ(silence.state(), PagesState::Answering);
  EXPECT_FALSE(silence.wait()) << "nothing to wait for once they answer";
}

TEST(PageRestarts, TheThirdEndWithinAMinuteStopsTheReloadsUntilTheLearnerTriesAgain) {
  using namespace std::chrono_literals;
  PageRestarts restarts;
  const PageRestarts::Clock::time_point start{};
  struct Step {
    std::chrono::seconds at;
    bool reloaded;
  };
  // Ends spread out over more than a minute are each reloaded.
  for (const Step& step : std::vector<Step>{{0s, true}, {40s, true}, {61s, true}, {102s, true}}) {
    EXPECT_EQ(restarts.ended(start + step.at), step.reloaded) << step.at.count();
  }
  EXPECT_FALSE(restarts.ended(start + 110s)) << "three ends within a minute";
  EXPECT_TRUE(restarts.given_up());
  EXPECT_FALSE(restarts.ended(start + 500s)) << "given up until asked";

  restarts.try_again();
  EXPECT_FALSE(restarts.given_up());
  EXPECT_TRUE(restarts.ended(start + 501s));
  EXPECT_TRUE(restarts.ended(start + 502s));
  EXPECT_FALSE(restarts.ended(start + 503s));
}

TEST(PageCover, AWindowShownAnewWaitsForItsFrameAndOnlyThatFrameOrALaterOneLiftsTheCover) {
  struct Step {
    const char* what;
    std::uint64_t frame;
    PageCoverKind after;
  };
  PageCover cover;
  EXPECT_EQ(cover.kind(PagesState::Answering), PageCoverKind::None);
  const auto act = [&cover](const std::string& what, std::uint64_t frame) {
    if (what == "shown anew") cover.shown_for(frame, true);
    if (what == "shown again") cover.shown_for(frame, false);
    if (what == "painted") cover.painted(frame);
    if (what == "hidden") cover.hidden();
  };
  const std::vector<Step> steps = {
      {"shown anew", 4, PageCoverKind::Waiting},
      {"painted", 3, PageCoverKind::Waiting},      // the report of an earlier capture
      {"shown again", 5, PageCoverKind::Waiting},  // a newer capture while still waiting
      {"painted", 4, PageCoverKind::Waiting},
      {"painted", 5, PageCoverKind::None},
      // Already showing the page: its last frame stays until the new one replaces it.
      {"shown again", 6, PageCoverKind::None},
      {"painted", 6, PageCoverKind::None},
      {"hidden", 0, PageCoverKind::None},
      {"shown anew", 7, PageCoverKind::Waiting},
      {"hidden", 0, PageCoverKind::None},
      // The report of a frame whose window was hidden meanwhile lifts nothing later.
      {"painted", 7, PageCoverKind::None},
      {"shown anew", 8, PageCoverKind::Waiting},
      {"painted", 9, PageCoverKind::None},
  };
  for (const Step& step : steps) {
    act(step.what, step.frame);
    EXPECT_EQ(cover.kind(PagesState::Answering), step.after) << step.what << " " << step.frame;
  }
}

TEST(PageCover, SilentPagesGetTheNoticeWhateverTheWindowWaitsFor) {
  PageCover cover;
  EXPECT_EQ(cover.kind(PagesState::Silent), PageCoverKind::NotResponding);
  cover.shown_for(1, true);
  EXPECT_EQ(cover.kind(PagesState::Silent), PageCoverKind::NotResponding);
  EXPECT_EQ(cover.kind(PagesState::Awaited), PageCoverKind::Awaited);
  EXPECT_EQ(cover.kind(PagesState::Ended), PageCoverKind::Ended);
  // Answering again, the page has still not drawn the frame.
  EXPECT_EQ(cover.kind(PagesState::Answering), PageCoverKind::Waiting);
}

TEST(PageReturn, KeepsTheLastAddressOnTheAppsOriginAndNothingElse) {
  PageReturn back("quillo-app://localhost", "quillo-app://localhost/index.html");
  EXPECT_EQ(back.address(), "quillo-app://localhost/index.html");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"quillo-app://localhost/statistics", "quillo-app://localhost/statistics"},
      {"quillo-app://localhost/profile?sheet=theme#top", "quillo-app://localhost/profile?sheet=theme#top"},
      {"about:blank", "quillo-app://localhost/profile?sheet=theme#top"},
      {"http://127.0.0.1:8787/login", "quillo-app://localhost/profile?sheet=theme#top"},
      {"quillo-app://localhost.example/", "quillo-app://localhost/profile?sheet=theme#top"},
      {"quillo-app://localhostx", "quillo-app://localhost/profile?sheet=theme#top"},
      {"quillo-app://localhost", "quillo-app://localhost"},
      {"quillo-app://localhost/capture?capture=3", "quillo-app://localhost/capture?capture=3"},
  };
  for (const auto& [shown, kept] : cases) {
    back.showed(shown);
    EXPECT_EQ(back.address(), kept) << "after " << shown;
  }
}

}  // namespace
}  // namespace quillo::fw
