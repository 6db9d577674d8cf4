#include "clipboard/clipboard_capture.hpp"

#include <thread>

#include "capture/capture_panel.hpp"
#include "clipboard/clipboard_history.hpp"
#include "menu/tray_menu.hpp"
#include "text/white_space.hpp"

namespace quillo {

std::string read_trimmed_clipboard(const fw::AppHandle& app) {
  const auto text = app.clipboard().read_text();
  if (!text) return {};
  return std::string(trim_white_space(text.value()));
}

void capture_from_clipboard(const fw::AppHandle& app) {
  std::string text = read_trimmed_clipboard(app);
  if (text.empty()) return;
  if (remember_clipboard_text(app, text)) (void)rebuild_tray_menu(app);
  show_capture_panel(app, CapturePayload{std::move(text), std::nullopt});
}

void on_capture_shortcut(const fw::AppHandle& app, const fw::Shortcut& /*shortcut*/, fw::ShortcutState state) {
  if (state == fw::ShortcutState::Pressed) capture_from_clipboard(app);
}

void check_clipboard_once(const fw::AppHandle& app) {
  const std::string text = read_trimmed_clipboard(app);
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
