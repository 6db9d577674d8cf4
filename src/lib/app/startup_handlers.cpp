#include <utility>

#include "lib/app/startup.hpp"
#include "lib/shortcut/capture_shortcut.hpp"

namespace quillo {
namespace {

// Unminimize, show, focus: each request goes through the main-thread path, failures dropped.
void bring_main_window_forward(const fw::AppHandle& app) {
  const fw::WindowPtr main = app.get_window("main");
  if (!main) return;
  (void)main->unminimize();
  (void)main->show();
  (void)main->set_focus();
}

}  // namespace

void on_second_instance(const fw::AppHandle& app, const std::vector<std::string>& args,
                        const std::string& /*working_dir*/) {
  app.deep_link().handle_args(args);
  bring_main_window_forward(app);
}

void handle_window_event(const fw::AppHandle& app, const fw::WindowPtr& window, const fw::WindowEvent& event) {
  if (!window) return;
  using Kind = fw::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::PageLoading:
    case Kind::Hidden:
    case Kind::Destroyed:
    case Kind::Unfocused:
      // The page that suspended the capture shortcut is gone, out of sight or no longer takes
      // the keys: the learner is elsewhere and expects the shortcut to work there.
      end_suspension_of(app, window->label());
      return;
    case Kind::CloseRequested:
      if (window->label() == "main") app.request_exit(0);
      return;
    case Kind::Focused:
    case Kind::Moved:
    case Kind::Resized:
      return;
  }
}

}  // namespace quillo
