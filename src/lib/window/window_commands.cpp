#include "window/window_commands.hpp"

namespace quillo {

void focus_main_window(const fw::AppHandle& app) {
  const fw::WindowPtr window = app.get_window(kMainWindowLabel);
  if (!window) return;
  // Each failure is dropped; the next request still goes out.
  (void)window->unminimize();
  (void)window->show();
  (void)window->set_focus();
}

}  // namespace quillo
