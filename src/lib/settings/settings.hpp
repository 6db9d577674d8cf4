#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "settings/settings_file.hpp"

namespace quillo {

// "desktop-settings.json" in the application's settings folder, or nothing when the
// folder is unknown. Does not touch the disk.
std::optional<std::filesystem::path> settings_path(const fw::AppHandle& app);

// The settings file's members, or an empty map. Never fails.
SettingsMap load_settings(const fw::AppHandle& app);

// Sets one member and rewrites the file. Failures are silent.
void save_setting(const fw::AppHandle& app, std::string_view key, nlohmann::json value);

// Removes what interrupted writes of the settings file left behind. Called once at start.
void remove_stale_settings_files(const fw::AppHandle& app);

// The stored capture shortcut exactly as stored, or "CmdOrCtrl+Shift+V".
std::string stored_capture_shortcut(const fw::AppHandle& app);

}  // namespace quillo
