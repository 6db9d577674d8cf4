#include "clipboard/clipboard_capture.hpp"

#include <thread>
#include <utility>

#include "capture/capture_panel.hpp"
#include "clipboard/clipboard_history.hpp"
#include "menu/tray_menu.hpp"
#include "text/white_space.hpp"

namespace quillo {

namespace {

std::string trimmed(const fw::Result<std::string>& text) {
  if (!text) return {};
  return std::string(trim_white_space(text.value()));
}

void capture_text(const fw::AppHandle& app, std::string text) {
  if (text.empty()) return;
  if (remember_clipboard_text(app, text)) (void)rebuild_tray_menu(app);
  show_capture_panel(app, CapturePayload{std::move(text), std::nullopt});
}

}  // namespace

void capture_from_clipboard(const fw::AppHandle& app) {
  const bool already_reading =
      app.state<CaptureRead>().with([](CaptureRead& read) { return std::exchange(read.pending, true); });
  if (already_reading) return;
  app.clipboard().request_text([app](const fw::Result<std::string>& text) {
    app.state<CaptureRead>().set(CaptureRead{});
    capture_text(app, trimmed(text));
  });
}

void on_capture_shortcut(const fw::AppHandle& app, const fw::Shortcut& /*shortcut*/, fw::ShortcutState state) {
  if (state == fw::ShortcutState::Pressed) capture_from_clipboard(app);
}

void check_clipboard_once(const fw::AppHandle& app) {
  const std::string text = trimmed(app.clipboard().read_text());
  if (text.empty()) return;
  if (remember_clipboard_text(app, text)) {
    (void)app.run_on_main_thread([app] { (void)rebuild_tray_menu(app); });
  }
}

void watch_clipboard(const fw::AppHandle& app, std::chrono::milliseconds interval) {
  while (true) {
    std::this_thread::sleep_for(interval);
    check_clipboard_once(app);
  }
}

}  // namespace quillo
