/*
 * Drives clipboard text into the history, the tray menu and the capture panel of an app on an
 * in-memory runtime. capture_from_clipboard, called directly or through the shortcut handler,
 * updates the history and shows the panel, while check_clipboard_once, run on its own thread where
 * a test plays the watcher, updates the history and leaves the panel alone. Both share the
 * history, so a text already at its front causes no second menu rebuild. Rebuilds caused on the
 * watcher thread wait in the main queue until a test drains it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "capture/capture_text_limit.hpp"
#include "clipboard/clipboard_capture.hpp"
#include "clipboard/clipboard_history.hpp"
#include "host_app_fixture.hpp"
#include "menu/tray_menu.hpp"

namespace quillo {
namespace {

using Strings = std::vector<std::string>;

// The result tells whether the list changed: a text already at the front gives false, and one
// found further back moves forward and gives true. On the full list, adding "10" pushes out "0",
// while repeating "0" only moves it, so nothing is lost.
TEST(RememberText, MovesToTheFrontWithoutDuplicatesKeepingTen) {
  struct Case {
    Strings before;
    std::string text;
    bool changed;
    Strings after;
  };
  const Strings ten{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
  const Case cases[] = {
      {{}, "A", true, {"A"}},
      {{"A"}, "A", false, {"A"}},
      {{"B", "A"}, "A", true, {"A", "B"}},
      {{"A", "B"}, "B", true, {"B", "A"}},
      {{"hello"}, "Hello", true, {"Hello", "hello"}},    // case-sensitive
      {{"hello"}, "hello ", true, {"hello ", "hello"}},  // exact bytes
      {ten, "10", true, {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
      {ten, "0", true, {"0", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
      {ten, "9", false, ten},
  };
  for (const auto& c : cases) {
    Strings entries = c.before;
    EXPECT_EQ(remember_text(entries, c.text), c.changed) << c.text;
    EXPECT_EQ(entries, c.after) << c.text;
  }
}

class ClipboardCaptureTest : public testing_support::HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    // The icon must exist before a test body runs, since menu_builds() dereferences it to count
    // its menus.
    ASSERT_TRUE(app_.tray().create_icon(fw::TrayIconSpec{std::string(kTrayIconId), {}, {}, {}}).ok());
  }
  Strings history() const { return app_.state<ClipboardHistory>().get().entries; }
  std::size_t menu_builds() const { return runtime_->memory_tray().icon(kTrayIconId)->menus.size(); }
  std::vector<std::string> sent_texts() const {
    std::vector<std::string> texts;
    for (const auto& event : runtime_->emitted()) texts.push_back(event.payload.at("text").get<std::string>());
    return texts;
  }
  void copy(std::string text) { runtime_->memory_clipboard().set(std::move(text)); }
};

TEST_F(ClipboardCaptureTest, CapturesTheTrimmedTextIntoHistoryMenuAndPanel) {
  copy("  hello\n");
  capture_from_clipboard(app_);
  EXPECT_EQ(history(), (Strings{"hello"}));
  EXPECT_EQ(menu_builds(), 1U);
  EXPECT_EQ(sent_texts(), (Strings{"hello"}));
  EXPECT_EQ(runtime_->emitted()[0].payload.dump(), R"({"text":"hello","sourceUrl":null,"serial":1})");
  EXPECT_TRUE(runtime_->window("capture")->visible);
}

TEST_F(ClipboardCaptureTest, NothingHappensForABlankText) {
  // The last two entries are made of Unicode spaces (no-break, ideographic and em space), so
  // trimming must know more than ASCII white space.
  for (const char* blank : {"", " \n\t", "\u00A0", "\u3000 \u2003"}) {
    copy(blank);
    capture_from_clipboard(app_);
  }
  EXPECT_TRUE(history().empty());
  EXPECT_EQ(menu_builds(), 0U);
  EXPECT_EQ(runtime_->window("capture"), nullptr);
  EXPECT_TRUE(runtime_->emitted().empty());
}

TEST_F(ClipboardCaptureTest, AClipboardWithoutTextShowsThePanelSayingSo) {
  // Both reasons give the same payload, so the panel does not tell a clipboard without text from
  // one that failed to answer. The serial still rises from 1 to 2, which keeps two otherwise equal
  // captures apart.
  for (const char* why : {fw::kClipboardHoldsNoText, "the clipboard did not answer in time"}) {
    runtime_->memory_clipboard().set(fw::fail(why));
    capture_from_clipboard(app_);
  }
  EXPECT_TRUE(history().empty());
  EXPECT_EQ(menu_builds(), 0U);
  EXPECT_TRUE(runtime_->window("capture")->visible);
  ASSERT_EQ(runtime_->emitted().size(), 2U);
  EXPECT_EQ(runtime_->emitted()[0].payload.dump(), R"({"text":"","sourceUrl":null,"unreadable":true,"serial":1})");
  EXPECT_EQ(runtime_->emitted()[1].payload.dump(), R"({"text":"","sourceUrl":null,"unreadable":true,"serial":2})");
  EXPECT_EQ(capture_payload_json_text(*app_.state<PendingCapture>().get().capture),
            R"({"text":"","sourceUrl":null,"unreadable":true,"serial":2})");
}

TEST_F(ClipboardCaptureTest, AHugeTextReachesThePanelShortenedButTheHistoryWhole) {
  std::string huge;
  // One five-byte word per allowed character makes the text five times the limit, yet still within
  // what a read keeps, so the shortening comes from the panel's limit alone.
  for (std::size_t i = 0; i < kCaptureTextLimit; ++i) huge += "word ";
  copy(huge);
  capture_from_clipboard(app_);
  const std::string whole = huge.substr(0, huge.size() - 1);
  EXPECT_EQ(history(), (Strings{whole}));
  const std::string shown = limit_capture_text(whole).text;
  EXPECT_LE(shown.size(), kCaptureTextLimit);
  EXPECT_EQ(sent_texts(), (Strings{shown}));
  EXPECT_EQ(runtime_->emitted()[0].payload.dump(),
            R"({"text":")" + shown + R"(","sourceUrl":null,"shortened":true,"serial":1})");
  EXPECT_TRUE(app_.state<PendingCapture>().get().capture->shortened);
}

TEST_F(ClipboardCaptureTest, AClipboardPastTheReadLimitIsReadOnlyThatFarAndShownShortened) {
  // Its first words are followed by more blank space than a read keeps, then by more text:
  // what was read is short, but the clipboard held more.
  copy("first words" + std::string(kClipboardReadLimit, ' ') + "never read");
  capture_from_clipboard(app_);
  // Trimming leaves 11 characters, so shortened has to come from the cut read and not from the
  // length of the text.
  EXPECT_EQ(history(), (Strings{"first words"}));
  EXPECT_EQ(runtime_->emitted()[0].payload.dump(),
            R"({"text":"first words","sourceUrl":null,"shortened":true,"serial":1})");

  std::string huge;
  while (huge.size() <= kClipboardReadLimit) huge += "\u00e9t\u00e9 ";
  copy(huge);
  (void)check_clipboard_once(app_, fw::ClipboardReuse::Never);
  ASSERT_EQ(history().size(), 2U);
  EXPECT_LE(history()[0].size(), kClipboardReadLimit);
  EXPECT_TRUE(huge.starts_with(history()[0]));
}

TEST_F(ClipboardCaptureTest, ZeroWidthSpaceIsText) {
  copy("\u200B");
  capture_from_clipboard(app_);
  EXPECT_EQ(history(), (Strings{"\u200B"}));
  EXPECT_EQ(sent_texts(), (Strings{"\u200B"}));
}

TEST_F(ClipboardCaptureTest, SameTextAgainShowsThePanelAgainWithoutTouchingHistoryOrMenu) {
  copy("word");
  capture_from_clipboard(app_);
  // Trimmed, this equals the front entry: the history reports no change and the menu stays, but a
  // second panel event still goes out.
  copy(" word ");
  capture_from_clipboard(app_);
  EXPECT_EQ(history(), (Strings{"word"}));
  EXPECT_EQ(menu_builds(), 1U);
  EXPECT_EQ(sent_texts(), (Strings{"word", "word"}));
}

TEST_F(ClipboardCaptureTest, ShortcutCapturesOnPressOnly) {
  copy("pressed");
  on_capture_shortcut(app_, fw::Shortcut{}, fw::ShortcutState::Released);
  EXPECT_TRUE(history().empty());
  on_capture_shortcut(app_, fw::Shortcut{}, fw::ShortcutState::Pressed);
  EXPECT_EQ(history(), (Strings{"pressed"}));
}

// While one read is held, further triggers start no read of their own but leave one follow-up
// owed. Three triggers therefore cost two reads, and the answer to the first is dropped in favour
// of the second, so the panel gets a single event.
TEST_F(ClipboardCaptureTest, PressesWhileTheReadWaitsAreAnsweredByOneReadAfterIt) {
  auto& clipboard = runtime_->memory_clipboard();
  clipboard.hold_answers(true);
  copy("slow");
  on_capture_shortcut(app_, fw::Shortcut{}, fw::ShortcutState::Pressed);
  on_capture_shortcut(app_, fw::Shortcut{}, fw::ShortcutState::Pressed);
  capture_from_clipboard(app_);  // the tray's "capture" item
  EXPECT_EQ(clipboard.reads(), 1);
  EXPECT_TRUE(runtime_->emitted().empty());  // nothing is shown before the owner answers

  // Returns the number of held reads answered; the follow-up begins during this call but stays
  // held, so the result is 1, not 2.
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(clipboard.reads(), 2);  // the later triggers read once more, together
  EXPECT_TRUE(runtime_->emitted().empty());
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(sent_texts(), (Strings{"slow"}));
  EXPECT_EQ(history(), (Strings{"slow"}));

  capture_from_clipboard(app_);
  EXPECT_EQ(clipboard.reads(), 3);
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(sent_texts(), (Strings{"slow", "slow"}));
}

TEST_F(ClipboardCaptureTest, APressAfterANewCopyShowsTheNewTextThoughAnEarlierReadStillWaited) {
  auto& clipboard = runtime_->memory_clipboard();
  clipboard.hold_answers(true);
  copy("before");
  capture_from_clipboard(app_);
  copy("after");
  capture_from_clipboard(app_);

  // The in-memory clipboard hands out what it holds when the answer is released, so the old text
  // is put back to play the first owner. That answer is superseded and must reach neither the
  // panel nor the history.
  clipboard.set(std::string("before"));  // the earlier read answers what its owner held then
  EXPECT_EQ(clipboard.answer_held(), 1);
  clipboard.set(std::string("after"));
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(sent_texts(), (Strings{"after"}));
  EXPECT_EQ(history(), (Strings{"after"}));
}

// A failure must clear the waiting state too; otherwise the later capture would be taken for a
// follow-up to a read that never ends and would show nothing.
TEST_F(ClipboardCaptureTest, AReadThatGaveUpEndsItsCapture) {
  auto& clipboard = runtime_->memory_clipboard();
  clipboard.hold_answers(true);
  clipboard.set(fw::fail("the clipboard did not answer in time"));
  capture_from_clipboard(app_);
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(sent_texts(), (Strings{""}));  // the panel says the clipboard could not be read

  copy("later");
  capture_from_clipboard(app_);
  EXPECT_EQ(clipboard.answer_held(), 1);
  EXPECT_EQ(sent_texts(), (Strings{"", "later"}));
}

TEST_F(ClipboardCaptureTest, WatcherRecordsChangesAndPostsTheMenuRebuildToTheMainThread) {
  // Joining before draining fixes the order: the check has finished and posted its work by the
  // time the queue runs, so the returned task count is 0 or 1 for that check alone.
  auto cycle = [this](std::string text) {
    copy(std::move(text));
    std::thread watcher([app = app_] { check_clipboard_once(app, fw::ClipboardReuse::Never); });
    watcher.join();
    return runtime_->drain_main_queue();
  };
  EXPECT_EQ(cycle("A"), 1);
  EXPECT_EQ(cycle("B"), 1);
  EXPECT_EQ(cycle("B"), 0);  // unchanged: no rebuild
  EXPECT_EQ(cycle("  \n"), 0);
  EXPECT_EQ(cycle("A"), 1);
  EXPECT_EQ(history(), (Strings{"A", "B"}));
  EXPECT_EQ(menu_builds(), 3U);
  EXPECT_EQ(runtime_->window("capture"), nullptr);  // the watcher never shows the panel
  EXPECT_TRUE(runtime_->emitted().empty());

  // Eleven new texts overfill the ten places: "text 0" falls out along with "A" and "B".
  for (int i = 0; i < 11; ++i) cycle("text " + std::to_string(i));
  EXPECT_EQ(history().size(), 10U);
  EXPECT_EQ(history().front(), "text 10");
  EXPECT_EQ(history().back(), "text 1");
}

TEST_F(ClipboardCaptureTest, WatcherCheckAnswersWhetherTheClipboardAnsweredAndWithHowMuch) {
  auto check = [this] {
    ClipboardCheck found = ClipboardCheck::Unanswered;
    std::thread watcher([app = app_, &found] { found = check_clipboard_once(app, fw::ClipboardReuse::Never); });
    watcher.join();
    // The tray's rebuild was posted to the main thread: run it, or the task keeps the app alive.
    runtime_->drain_main_queue();
    return found;
  };
  copy("");
  EXPECT_EQ(check(), ClipboardCheck::Answered);  // an empty clipboard answered
  runtime_->memory_clipboard().set(fw::fail(fw::kClipboardHoldsNoText));
  EXPECT_EQ(check(), ClipboardCheck::Answered);  // so did one holding only an image
  runtime_->memory_clipboard().set(fw::fail("the clipboard did not answer in time"));
  EXPECT_EQ(check(), ClipboardCheck::Unanswered);
  EXPECT_TRUE(history().empty());
  // A text of exactly the limit is whole; one byte more turns the answer into AnsweredCut.
  copy(std::string(kClipboardReadLimit, 'a'));
  EXPECT_EQ(check(), ClipboardCheck::Answered);
  copy(std::string(kClipboardReadLimit + 1, 'a'));
  EXPECT_EQ(check(), ClipboardCheck::AnsweredCut);
}

// Without change notices the wait is the same short one whatever the last read brought. With
// notices it is a long fallback, longest after a cut read, but an unanswered read goes back to the
// short wait, since the text already there may bring no further notice.
TEST(ClipboardWatchWait, NoticesLetTheWatcherRestUntilAChangeUnlessTheLastReadGotNoAnswer) {
  using std::chrono::milliseconds;
  struct Case {
    bool notices;
    ClipboardCheck last_read;
    milliseconds wait;
  };
  const Case cases[] = {
      {false, ClipboardCheck::Answered, kClipboardWatchInterval},
      {false, ClipboardCheck::AnsweredCut, kClipboardWatchInterval},
      {false, ClipboardCheck::Unanswered, kClipboardWatchInterval},
      {true, ClipboardCheck::Answered, kClipboardFallbackInterval},
      {true, ClipboardCheck::AnsweredCut, kLargeClipboardFallbackInterval},
      {true, ClipboardCheck::Unanswered, kClipboardWatchInterval},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipboard_watch_wait(c.notices, c.last_read), c.wait)
        << c.notices << " " << static_cast<int>(c.last_read);
  }
  EXPECT_GT(kClipboardFallbackInterval, kClipboardWatchInterval);
  EXPECT_GT(kLargeClipboardFallbackInterval, kClipboardFallbackInterval);
}

// The watcher's rebuild is still queued when the capture runs, so the capture must go by the
// history and not by the menu's state to avoid a second build.
TEST_F(ClipboardCaptureTest, WatcherAndCaptureSeeingTheSameTextRebuildOnce) {
  copy("shared");
  std::thread watcher([app = app_] { check_clipboard_once(app, fw::ClipboardReuse::Never); });
  watcher.join();
  capture_from_clipboard(app_);  // finds it at the front already
  runtime_->drain_main_queue();
  EXPECT_EQ(menu_builds(), 1U);
  EXPECT_EQ(sent_texts(), (Strings{"shared"}));
}

}  // namespace
}  // namespace quillo
