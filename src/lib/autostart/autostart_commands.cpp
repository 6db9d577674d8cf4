/*
 * Passes the running application's autostart facility and settings path to the launch-at-login
 * rules; it keeps no state itself.
 */
#include "autostart/autostart_commands.hpp"

#include "autostart/launch_at_login.hpp"
#include "settings/settings.hpp"

namespace quillo {

bool is_autostart_enabled(const fw::AppHandle& app) { return launch_at_login_on(app.autostart()); }

fw::Result<nlohmann::json> set_autostart_enabled(const fw::AppHandle& app, bool enabled) {
  const fw::Status changed = set_launch_at_login(app.autostart(), settings_path(app), enabled);
  if (!changed) {
    return fw::fail(changed.error());
  }
  // Success carries no value of its own, so the command answers JSON null.
  return nlohmann::json(nullptr);
}

void configure_autostart_once(const fw::AppHandle& app) {
  configure_launch_at_login_once(app.autostart(), settings_path(app));
}

}  // namespace quillo
