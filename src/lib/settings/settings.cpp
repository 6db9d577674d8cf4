/*
 * Ties the settings file functions to the application handle. Each call works out the path and
 * goes to the file again, since no settings are kept in memory here. With no known config folder,
 * loading gives an empty map and saving or cleaning up does nothing.
 */
#include "settings/settings.hpp"

namespace quillo {

std::optional<std::filesystem::path> settings_path(const fw::AppHandle& app) {
  auto folder = app.paths().app_config_dir();
  return settings_file_in(folder ? std::optional(folder.value()) : std::nullopt);
}

SettingsMap load_settings(const fw::AppHandle& app) {
  const auto path = settings_path(app);
  return path ? read_settings_file(*path) : SettingsMap{};
}

void save_setting(const fw::AppHandle& app, std::string_view key, nlohmann::json value) {
  if (const auto path = settings_path(app)) write_setting_to_file(*path, key, std::move(value));
}

void remove_stale_settings_files(const fw::AppHandle& app) {
  if (const auto path = settings_path(app)) remove_stale_settings_temp_files(*path);
}

std::string stored_capture_shortcut(const fw::AppHandle& app) { return capture_shortcut_from(load_settings(app)); }

}  // namespace quillo
