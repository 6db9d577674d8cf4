/*
 * Checks the capture panel from its plain geometry up to the window requests, events and stored
 * state that a capture leaves behind. The first tests feed tables of monitors and sizes to the
 * position and height functions and read the window's configuration. The fixture tests then call
 * the panel functions on an app over the in-memory runtime and read back the recorded requests,
 * the emitted events and the PendingCapture state. Monitors, cursor and failure switches must be
 * set before the call they are to affect. Requests build up on a window, so some tests clear them
 * between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "capture/capture_panel.hpp"
#include "capture/panel_geometry.hpp"
#include "host_app_fixture.hpp"

namespace quillo {
namespace {

using fw::Monitor;
using Strings = std::vector<std::string>;

// All monitors carry the same name, so the tests tell them apart by position and size alone. The
// scale matters to the height tests only; the position is worked out in physical pixels.
Monitor monitor(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, double scale = 1.0) {
  return Monitor{"m", {x, y}, {w, h}, scale};
}

// x is the monitor's x plus half the width left over, and y is its y plus 8 % of its height. For
// 1920 by 1080 that is (1920 - 680) / 2 = 620 and 86.4, cut to 86. The offset is cut before the
// monitor's position is added: on the monitor at y -200 this gives -200 + 86 = -114, where cutting
// the sum -113.6 would give -113.
TEST(CapturePanelPosition, CentresHorizontallyEightPercentBelowTheTop) {
  struct Case {
    Monitor monitor;
    std::uint32_t panel_width;
    std::int32_t x;
    std::int32_t y;
  };
  const Case cases[] = {
      {monitor(0, 0, 1920, 1080), 680, 620, 86},
      {monitor(1920, 0, 2560, 1440), 680, 2860, 115},
      {monitor(-1920, -200, 1920, 1080), 680, -1300, -114},
      {monitor(0, 0, 677, 100), 680, -1, 8},  // 3 px wider: half the excess, toward zero
      {monitor(0, 0, 678, 100), 680, -1, 8},
      {monitor(100, 0, 600, 999), 681, 60, 79},  // 79.92 truncated
      {monitor(0, 0, 681, 12), 680, 0, 0},
  };
  for (const auto& c : cases) {
    // The panel's height of 500 has no part in the expected values; y follows from the monitor
    // alone.
    const auto position = capture_panel_position(c.monitor, {c.panel_width, 500});
    EXPECT_EQ(position.x, c.x) << c.monitor.size.width << " wide at " << c.monitor.position.x;
    EXPECT_EQ(position.y, c.y) << c.monitor.size.height << " high at " << c.monitor.position.y;
  }
}

// The upper bound is 85 % of the monitor's logical height: 1080 at scale 1.5 is 720 logical
// pixels, which gives 612, and at scale 1.0 the bound is 918. Without a monitor the bound is 900.
TEST(ClampCapturePanelHeight, KeepsTheHeightBetween120AndTheMonitorBound) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double height;
    std::optional<Monitor> monitor;
    double expected;
  };
  // NaN gives the minimum, and an infinity gives the bound on its side. A 100 pixel monitor would
  // have the upper bound 85, below the minimum of 120. std::clamp is undefined for such a reversed
  // range, so that case has to be settled before any clamping, and the answer is 120.
  const Case cases[] = {
      {300, monitor(0, 0, 1920, 1080, 1.5), 300},
      {700, monitor(0, 0, 1920, 1080, 1.5), 612},
      {50, monitor(0, 0, 1920, 1080, 1.5), 120},
      {333.5, monitor(0, 0, 1920, 1080, 1.5), 333.5},
      {1000, monitor(0, 0, 1920, 1080, 1.0), 918},
      {1000, monitor(0, 0, 2560, 1440, 2.0), 612},
      {1000, std::nullopt, 900},
      {899.5, std::nullopt, 899.5},
      {0, std::nullopt, 120},
      {-5, std::nullopt, 120},
      {120, std::nullopt, 120},
      {nan, std::nullopt, 120},
      {inf, std::nullopt, 900},
      {-inf, std::nullopt, 120},
      {inf, monitor(0, 0, 1920, 1080, 1.5), 612},
      // No valid range: a monitor under ~141 logical pixels, or a scale of zero.
      {300, monitor(0, 0, 800, 100, 1.0), 120},
      {300, monitor(0, 0, 800, 1000, 0.0), 120},
      {nan, monitor(0, 0, 800, 100, 1.0), 120},
  };
  for (const auto& c : cases) {
    // The doubles are compared exactly, so a rearranged formula that differs in the last bit fails
    // here.
    EXPECT_EQ(clamp_capture_panel_height(c.height, c.monitor), c.expected)
        << c.height << (c.monitor ? " with monitor" : " without monitor");
  }
}

// Several of these settings work together. The window is created hidden, so it can be made ahead
// of time without being seen. It does not ask for focus on creation but stays focusable, since
// showing a capture sends set_focus later.
TEST(CaptureWindowConfig, IsAHiddenFramelessTransparentPanelOnTop) {
  const fw::WindowConfig config = capture_window_config();
  EXPECT_EQ(config.label, "capture");
  EXPECT_EQ(config.url, "index.html");
  EXPECT_EQ(config.title, "Quillo");
  // The same width that resize_capture_panel keeps; 420 is only the height before the first
  // resize.
  EXPECT_EQ(config.inner_size.width, 680);
  EXPECT_EQ(config.inner_size.height, 420);
  EXPECT_FALSE(config.resizable);
  EXPECT_FALSE(config.visible);
  EXPECT_FALSE(config.decorations);
  EXPECT_FALSE(config.shadow);
  EXPECT_TRUE(config.transparent);
  EXPECT_TRUE(config.webview_transparent);
  EXPECT_TRUE(config.always_on_top);
  EXPECT_FALSE(config.always_on_bottom);
  EXPECT_FALSE(config.focused);
  EXPECT_TRUE(config.focusable);
  EXPECT_TRUE(config.visible_on_all_workspaces);
  EXPECT_TRUE(config.center);
  EXPECT_FALSE(config.skip_taskbar);
  // Never an empty box: shown under the host's waiting panel until its page has painted the capture.
  EXPECT_TRUE(config.guard_silent_page);
  EXPECT_TRUE(config.minimizable && config.maximizable && config.closable);
  EXPECT_FALSE(config.icon.has_value());
}

// capture_requests() uses the window without checking for null, so it may be called only while a
// "capture" window exists; after remove_window the lookup gives null.
class CapturePanelTest : public testing_support::HostAppTest {
 protected:
  // The second monitor begins at x 1920, where the first one ends. A cursor at x 2500 is therefore
  // on the second, and one at -50 is on neither.
  void two_monitors() { runtime_->set_monitors({monitor(0, 0, 1920, 1080), monitor(1920, 0, 2560, 1440)}); }
  Strings capture_requests() const { return runtime_->window("capture")->requests; }
  std::vector<fw::memory::EmittedEvent> events() const { return runtime_->emitted(); }
};

// Follows one capture through the whole path. The cursor is on the second monitor, so the panel
// goes to 1920 + (2560 - 680) / 2 = 2860 and to 115, which is 8 % of 1440 cut to a whole pixel.
// The position is requested before the window is shown, so that it does not appear in one place
// and jump to another.
TEST_F(CapturePanelTest, FirstCaptureCreatesPlacesShowsFocusesAndSends) {
  two_monitors();
  runtime_->set_cursor(fw::PhysicalPoint{2500, 700});
  show_capture_panel(app_, {"abc", std::nullopt});

  ASSERT_EQ(runtime_->created_windows().size(), 1U);
  EXPECT_EQ(runtime_->created_windows()[0].label, "capture");
  // Shown for the capture's first frame: the page has not drawn it yet.
  EXPECT_EQ(capture_requests(), (Strings{"set_position 2860 115", "show_for_frame 1", "set_focus"}));
  ASSERT_EQ(events().size(), 1U);
  EXPECT_EQ(events()[0].target, "capture");
  EXPECT_EQ(events()[0].event, "clipboard-capture");
  // A missing source address is sent as null, while the two flags that are false in the stored
  // capture below are left out of the event.
  EXPECT_EQ(events()[0].payload.dump(), R"({"text":"abc","sourceUrl":null,"serial":1})");  // members in this order
  // A page that loads after the event still finds the capture.
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>()), (CapturePayload{"abc", std::nullopt, false, false, 1}));
  // Taking the capture empties the slot, so a second reader gets nothing.
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>()), std::nullopt);
}

// Steps down through the ways to find a monitor: the one under the cursor, then the window's own,
// then none. A failed cursor query and a cursor on no monitor lead to the same fallback. In all
// four calls the capture is still shown, focused and sent.
TEST_F(CapturePanelTest, PlacementFallsBackToTheWindowsMonitorThenToNoMove) {
  two_monitors();
  ensure_capture_panel(app_);
  auto window = runtime_->window("capture");
  window->monitor = std::optional<Monitor>(monitor(0, 0, 1920, 1080));

  runtime_->set_cursor(fw::fail("no pointer"));
  show_capture_panel(app_, {"a", std::nullopt});
  EXPECT_EQ(window->requests, (Strings{"set_position 620 86", "show_for_frame 1", "set_focus"}));

  window->requests.clear();
  runtime_->set_cursor(fw::PhysicalPoint{-50, -50});  // on no monitor
  show_capture_panel(app_, {"b", std::nullopt});
  EXPECT_EQ(window->requests, (Strings{"set_position 620 86", "show_for_frame 2", "set_focus"}));

  window->requests.clear();
  runtime_->set_cursor(fw::PhysicalPoint{100, 100});
  runtime_->set_monitor_lookup_fails(true);
  // An empty optional stands for a window that is on no monitor. With the lookup by cursor failing
  // as well, there is nothing to place the panel on, and the move is left out.
  window->monitor = std::optional<Monitor>{};
  show_capture_panel(app_, {"c", std::nullopt});
  EXPECT_EQ(window->requests, (Strings{"show_for_frame 3", "set_focus"}));

  window->requests.clear();
  runtime_->set_monitor_lookup_fails(false);
  // The cursor is on the first monitor and the lookup works again, but the panel cannot be centred
  // without its width.
  window->size = fw::fail("no size");
  show_capture_panel(app_, {"d", std::nullopt});
  EXPECT_EQ(window->requests, (Strings{"show_for_frame 4", "set_focus"}));
  EXPECT_EQ(events().size(), 4U);
}

// The expected -1 is (677 - 680) / 2 = -1.5 cut toward zero, and 48 is 8 % of 600. The size is set
// on the window itself, because placement uses the size the window reports.
TEST_F(CapturePanelTest, PanelWiderThanTheMonitorStartsLeftOfIt) {
  runtime_->set_monitors({monitor(0, 0, 677, 600)});
  runtime_->set_cursor(fw::PhysicalPoint{10, 10});
  ensure_capture_panel(app_);
  runtime_->window("capture")->size = fw::PhysicalSize{680, 420};
  show_capture_panel(app_, {"abc", std::nullopt});
  EXPECT_EQ(capture_requests().front(), "set_position -1 48");
}

TEST_F(CapturePanelTest, EmptyTextDoesNothingAndKeepsTheEarlierCapture) {
  show_capture_panel(app_, {"first", std::nullopt});
  const auto events_before = events().size();
  // With the window gone, an empty capture that did any work would show itself by creating a new
  // one.
  runtime_->remove_window("capture");
  show_capture_panel(app_, {"", std::nullopt});
  EXPECT_EQ(runtime_->window("capture"), nullptr);
  EXPECT_EQ(events().size(), events_before);
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>())->text, "first");
}

// There is one slot for the pending capture: the second replaces the first, which can then no
// longer be taken.
TEST_F(CapturePanelTest, OnlyTheLatestCaptureIsPending) {
  show_capture_panel(app_, {"first", std::nullopt});
  show_capture_panel(app_, {"second", std::nullopt});
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>())->text, "second");
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>()), std::nullopt);
}

TEST_F(CapturePanelTest, EveryCaptureShownGetsTheNextSerialAndItsPaintTellsTheWindow) {
  show_capture_panel(app_, {"first", std::nullopt});
  // Taking the capture leaves the count: a serial is never given twice, or an old capture's
  // report could lift the cover over a newer one.
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>())->serial, 1U);
  show_capture_panel(app_, {"first", std::nullopt});  // the same text again is a new capture
  show_capture_panel(app_, {"", std::nullopt});       // nothing shown: no serial used
  // Unlike the call above, this one sets the fourth member, and with it an empty text is shown as
  // a capture of its own and uses serial 3.
  show_capture_panel(app_, {"", std::nullopt, false, true});
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>())->serial, 3U);
  ASSERT_EQ(events().size(), 3U);
  EXPECT_EQ(events()[1].payload["serial"], 2);
  EXPECT_EQ(events()[2].payload["serial"], 3);

  // The serial is passed on to the window as it was given, and here it matches the frame the
  // window was last shown for.
  capture_panel_painted(app_, 3);
  EXPECT_EQ(capture_requests(), (Strings{"show_for_frame 1", "set_focus", "show_for_frame 2", "set_focus",
                                         "show_for_frame 3", "set_focus", "frame_painted 3"}));
  runtime_->remove_window("capture");
  capture_panel_painted(app_, 4);  // no panel: nothing to tell
}

// The failed attempt emits no event. created_windows() counts attempts, the failed one included,
// so it reaches 2 although a single window exists.
TEST_F(CapturePanelTest, FailedCreationKeepsTheCapturePendingAndRetriesNextTime) {
  runtime_->set_create_window_fails(true);
  show_capture_panel(app_, {"abc", std::nullopt});
  EXPECT_TRUE(events().empty());
  runtime_->set_create_window_fails(false);
  show_capture_panel(app_, {"def", std::nullopt});
  EXPECT_NE(runtime_->window("capture"), nullptr);
  EXPECT_EQ(runtime_->created_windows().size(), 2U);
  EXPECT_EQ(events().size(), 1U);
}

// One failing step does not stop the next: set_focus still follows the refused show, and the
// capture can still be taken after the emit has failed. The runtime records refused requests too,
// which is what makes this visible.
TEST_F(CapturePanelTest, FailingRequestsAndEmitAreDropped) {
  ensure_capture_panel(app_);
  runtime_->window("capture")->fail_requests = true;
  runtime_->set_emit_fails(true);
  show_capture_panel(app_, {"abc", std::nullopt});
  EXPECT_EQ(capture_requests(), (Strings{"show_for_frame 1", "set_focus"}));  // no monitor known: no move
  EXPECT_EQ(take_pending_capture(app_.state<PendingCapture>())->text, "abc");
}

// Both ensure calls and the first show share one window; another is created only once that one is
// gone.
TEST_F(CapturePanelTest, WindowIsCreatedOnceAndFoundAgainAfterItWasClosed) {
  ensure_capture_panel(app_);
  ensure_capture_panel(app_);
  show_capture_panel(app_, {"abc", std::nullopt});
  EXPECT_EQ(runtime_->created_windows().size(), 1U);
  runtime_->remove_window("capture");
  show_capture_panel(app_, {"abc", std::nullopt});
  EXPECT_EQ(runtime_->created_windows().size(), 2U);
}

// Prewarming runs on a thread of its own, while windows are created on the main thread. The worker
// only queues a task, and draining the queue here plays the part of the event loop. Each thread is
// joined before anything is checked, so the checks do not race with it.
TEST_F(CapturePanelTest, PrewarmPostsTheCreationToTheMainThread) {
  std::thread prewarm([app = app_] { prewarm_capture_panel(app, std::chrono::milliseconds(0)); });
  prewarm.join();
  EXPECT_EQ(runtime_->window("capture"), nullptr);  // nothing touched off the main thread
  EXPECT_EQ(runtime_->drain_main_queue(), 1);
  EXPECT_NE(runtime_->window("capture"), nullptr);

  // The second prewarm meets a window that already exists, so the count of created windows stays
  // at 1.
  std::thread again([app = app_] { prewarm_capture_panel(app, std::chrono::milliseconds(0)); });
  again.join();
  runtime_->drain_main_queue();
  EXPECT_EQ(runtime_->created_windows().size(), 1U);

  runtime_->end_event_loop();  // a hand-over after the loop ended is dropped quietly
  std::thread late([app = app_] { prewarm_capture_panel(app, std::chrono::milliseconds(0)); });
  late.join();
  EXPECT_EQ(runtime_->queued_main_tasks(), 0U);
}

// The answer is true only when a visible window accepted the request. No window, a hidden one, a
// refused hide and a failed visibility query all answer false.
TEST_F(CapturePanelTest, HideAnswersWhetherAVisiblePanelWasHidden) {
  EXPECT_FALSE(hide_capture_panel(app_));  // no window yet
  ensure_capture_panel(app_);
  auto window = runtime_->window("capture");
  EXPECT_FALSE(hide_capture_panel(app_));  // created hidden
  // A panel that is already hidden is not even sent a request.
  EXPECT_TRUE(window->requests.empty());
  window->visible = true;
  EXPECT_TRUE(hide_capture_panel(app_));
  EXPECT_EQ(window->requests, (Strings{"hide"}));
  // The accepted hide has made the window invisible, so `visible` has to be set again before the
  // next case.
  EXPECT_FALSE(hide_capture_panel(app_));
  window->visible = true;
  window->fail_requests = true;
  EXPECT_FALSE(hide_capture_panel(app_));
  window->fail_requests = false;
  window->fail_queries = true;
  EXPECT_FALSE(hide_capture_panel(app_));
}

// The width stays at 680, and no position request is sent, so a panel that changes height keeps
// its place. A height of 700 is cut to 612 on this monitor, while 333.5 is within the range and
// keeps its fraction.
TEST_F(CapturePanelTest, ResizeSetsWidth680AndTheClampedHeightOnly) {
  resize_capture_panel(app_, 300);  // no window: nothing to do
  ensure_capture_panel(app_);
  auto window = runtime_->window("capture");
  window->monitor = std::optional<Monitor>(monitor(0, 0, 1920, 1080, 1.5));
  resize_capture_panel(app_, 700);
  resize_capture_panel(app_, 333.5);
  window->fail_queries = true;  // monitor unknown: bound 900
  resize_capture_panel(app_, 1000);
  EXPECT_EQ(window->requests,
            (Strings{"set_inner_size 680 612", "set_inner_size 680 333.5", "set_inner_size 680 900"}));
}

// Called once before the window exists and once after, since neither call may send it a request.
TEST_F(CapturePanelTest, VibrancyChangesNothing) {
  set_panel_vibrancy(app_, true, true);
  ensure_capture_panel(app_);
  set_panel_vibrancy(app_, false, true);
  EXPECT_TRUE(runtime_->window("capture")->requests.empty());
}

}  // namespace
}  // namespace quillo
