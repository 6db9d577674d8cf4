#include "lib/setup/setup_app.hpp"

#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "lib/app/fatal_exit.hpp"
#include "lib/autostart/autostart_commands.hpp"
#include "lib/capture/capture_panel.hpp"
#include "lib/clipboard/clipboard_capture.hpp"
#include "lib/menu/menu_events.hpp"
#include "lib/menu/tray_menu.hpp"
#include "lib/settings/settings.hpp"
#include "lib/shortcut/capture_shortcut.hpp"
#include "lib/state/app_state.hpp"

namespace quillo {
namespace {

fw::Status start_detached_thread(std::function<void()> body) {
  try {
    std::thread(std::move(body)).detach();
  } catch (const std::system_error& error) {
    return fw::fail(std::string("failed to spawn thread: ") + error.what());
  }
  return {};
}

void register_url_scheme(const fw::AppHandle& app) {
  if (const fw::Status registered = app.deep_link().register_all(); !registered) {
    std::fprintf(stderr, "could not register the quillo:// scheme handler: %s\n", registered.error().c_str());
  }
}

fw::Status create_tray_icon(const fw::AppHandle& app, const fw::IconImage& icon) {
  fw::TrayIconSpec spec;
  spec.id = std::string(kTrayIconId);
  spec.icon = icon;
  spec.menu_handler = handle_tray_menu_event;
  auto created = app.tray().create_icon(std::move(spec));
  if (!created) return fw::fail(created.error());
  return {};
}

// The stored shortcut when it registers, else the default, which becomes current
// even when it cannot be registered either. The settings file is left as it is.
void register_effective_capture_shortcut(const fw::AppHandle& app) {
  std::string effective = stored_capture_shortcut(app);
  if (!register_capture_shortcut(app, effective)) {
    effective = kDefaultCaptureShortcutText;
    (void)register_capture_shortcut(app, effective);
  }
  app.state<CaptureShortcut>().set(CaptureShortcut{std::move(effective)});
}

}  // namespace

fw::Status setup_app(const fw::AppHandle& app) {
  return setup_app_with(app, start_detached_thread, [](const std::string& text) { exit_fatally(text); });
}

fw::Status setup_app_with(const fw::AppHandle& app, const ThreadStarter& start_thread, const FatalEnd& end) {
  remove_stale_settings_files(app);
  // Failures that end the process at once, with their own text (end() does not return in
  // the program; the error answered after it is for tests).
  auto fatal = [&end](const std::string& text) {
    end(text);
    return fw::Status(fw::fail(text));
  };
  register_url_scheme(app);
  const auto& icon = app.info().default_window_icon;
  if (!icon) return fatal("bundle ships an icon");
  if (fw::Status created = create_tray_icon(app, *icon); !created) return created;
  register_effective_capture_shortcut(app);
  if (fw::Status menu = rebuild_tray_menu(app); !menu) return menu;
  configure_autostart_once(app);
  // Last, so the first tray menu is always built from an empty history.
  if (fw::Status prewarm = start_thread([app] { prewarm_capture_panel(app); }); !prewarm) {
    return fatal(prewarm.error());
  }
  if (fw::Status watcher = start_thread([app] { watch_clipboard(app); }); !watcher) return fatal(watcher.error());
  return {};
}

}  // namespace quillo
