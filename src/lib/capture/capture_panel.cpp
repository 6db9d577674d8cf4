/*
 * Keeps one reusable window for captures and hands each capture to its page by two routes: the
 * PendingCapture record, which can be taken once, and an event sent to the window. Showing a
 * capture stores it first, then makes sure the window exists, places it, shows it under the
 * capture's serial and emits the event. The page's painted report carries a serial back to the
 * window.
 */
#include "capture/capture_panel.hpp"

#include <thread>
#include <utility>

#include "capture/capture_text_limit.hpp"
#include "capture/panel_geometry.hpp"

namespace quillo {
namespace {

// The monitor under the pointer, else the one holding the window, else none.
std::optional<fw::Monitor> monitor_for_panel(const fw::AppHandle& app, const fw::Window& window) {
  if (auto pointer = app.cursor_position()) {
    if (auto at_pointer = app.monitor_from_point(pointer.value().x, pointer.value().y);
        at_pointer && at_pointer.value()) {
      return at_pointer.value();
    }
  }
  if (auto current = window.current_monitor()) return current.value();
  return std::nullopt;
}

}  // namespace

fw::WindowConfig capture_window_config() {
  fw::WindowConfig config;
  config.label = kCaptureWindowLabel;
  config.url = "index.html";
  config.title = "Quillo";
  config.inner_size = {kCapturePanelWidth, 420};
  config.resizable = false;
  // Starts hidden because the window may be created long before a capture needs it;
  // show_capture_panel makes it visible.
  config.visible = false;
  config.decorations = false;
  config.shadow = false;
  config.transparent = true;
  config.webview_transparent = true;
  config.always_on_top = true;
  config.always_on_bottom = false;
  config.focused = false;
  config.visible_on_all_workspaces = true;
  config.center = true;
  config.skip_taskbar = false;
  config.guard_silent_page = true;
  return config;
}

void ensure_capture_panel(const fw::AppHandle& app) {
  if (app.get_window(kCaptureWindowLabel)) return;
  // A failure leaves no window; the next capture tries again.
  (void)app.create_window(capture_window_config());
}

void show_capture_panel(const fw::AppHandle& app, CapturePayload payload) {
  if (payload.text.empty() && !payload.unreadable) return;
  // Cutting comes before storing, so the record and the event carry the same text. The mark is
  // only ever set here: a payload that arrives already shortened keeps it.
  if (LimitedText limited = limit_capture_text(payload.text); limited.shortened) {
    payload.text = std::move(limited.text);
    payload.shortened = true;
  }
  // Stored before the window is created, so a page still loading, which could miss the event,
  // finds the capture in the record. A newer capture replaces one not yet taken.
  app.state<PendingCapture>().with([&payload](PendingCapture& pending) {
    payload.serial = ++pending.last_serial;
    pending.capture = payload;
  });
  ensure_capture_panel(app);
  const fw::WindowPtr window = app.get_window(kCaptureWindowLabel);
  if (!window) return;

  if (auto monitor = monitor_for_panel(app, *window)) {
    // Without a monitor or a size the window stays where it is, and the capture is still shown.
    if (auto outer = window->outer_size()) {
      (void)window->set_position(capture_panel_position(*monitor, outer.value()));
    }
  }
  (void)window->show_for_frame(payload.serial);
  (void)window->set_focus();
  (void)app.emit_to(kCaptureWindowLabel, kClipboardCaptureEvent, capture_payload_json(payload));
}

void prewarm_capture_panel(const fw::AppHandle& app, std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  (void)app.run_on_main_thread([app] { ensure_capture_panel(app); });
}

std::optional<CapturePayload> take_pending_capture(fw::Locked<PendingCapture>& pending) {
  // The exchange empties the record under its lock, so a second take gets nothing; last_serial
  // stays, and numbering goes on.
  return pending.with([](PendingCapture& record) { return std::exchange(record.capture, std::nullopt); });
}

bool hide_capture_panel(const fw::AppHandle& app) {
  const fw::WindowPtr window = app.get_window(kCaptureWindowLabel);
  if (!window) return false;
  const auto visible = window->is_visible();
  // A visibility that cannot be read counts as hidden, so true means that a visible panel was
  // hidden.
  if (!visible || !visible.value()) return false;
  return window->hide().ok();
}

void capture_panel_painted(const fw::AppHandle& app, std::uint64_t serial) {
  if (const fw::WindowPtr window = app.get_window(kCaptureWindowLabel)) (void)window->frame_painted(serial);
}

void resize_capture_panel(const fw::AppHandle& app, double height) {
  const fw::WindowPtr window = app.get_window(kCaptureWindowLabel);
  if (!window) return;
  std::optional<fw::Monitor> monitor;
  if (auto current = window->current_monitor()) monitor = current.value();
  (void)window->set_inner_size({kCapturePanelWidth, clamp_capture_panel_height(height, monitor)});
}

void set_panel_vibrancy(const fw::AppHandle& app, bool /*enabled*/, bool /*dark*/) {
  // This platform has no vibrancy material: the panel keeps its transparent look.
  (void)app;
}

}  // namespace quillo
