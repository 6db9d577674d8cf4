#include "autostart/launch_at_login.hpp"

#include "settings/settings_file.hpp"

namespace quillo {
namespace {

void mark_configured(const std::optional<std::filesystem::path>& settings_file) {
  if (settings_file) {
    write_setting_to_file(*settings_file, kAutostartConfiguredKey, true);
  }
}

bool already_configured(const std::optional<std::filesystem::path>& settings_file) {
  if (!settings_file) {
    return false;
  }
  const SettingsMap settings = read_settings_file(*settings_file);
  const auto mark = settings.find(std::string(kAutostartConfiguredKey));
  // Only the JSON value true counts: false, "true" or 1 mean not set up yet.
  return mark != settings.end() && mark->second.is_boolean() && mark->second.get<bool>();
}

}  // namespace

bool launch_at_login_on(fw::Autostart& autostart) { return autostart.is_enabled().value_or(false); }

fw::Status set_launch_at_login(fw::Autostart& autostart,
                               const std::optional<std::filesystem::path>& settings_file,
                               bool enabled) {
  fw::Status changed = enabled ? autostart.enable() : autostart.disable();
  if (changed) {
    mark_configured(settings_file);
  }
  return changed;
}

void configure_launch_at_login_once(fw::Autostart& autostart,
                                    const std::optional<std::filesystem::path>& settings_file) {
  if (already_configured(settings_file)) {
    return;
  }
  // The outcome is not reported: a first start goes on whether or not this worked.
  static_cast<void>(autostart.enable());
  mark_configured(settings_file);
}

}  // namespace quillo
