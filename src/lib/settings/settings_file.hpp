#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_format.hpp"
#include "state/app_state.hpp"

namespace quillo {

inline constexpr std::string_view kSettingsFileName = "desktop-settings.json";
inline constexpr std::string_view kCaptureShortcutKey = "captureShortcut";
inline constexpr std::string_view kAutostartConfiguredKey = "autostartConfigured";
// The file holds a handful of members; anything near this size is not ours.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20U;

// The settings file inside the application's own settings folder, or nothing when
// that folder is unknown.
std::optional<std::filesystem::path> settings_file_in(const std::optional<std::filesystem::path>& app_settings_folder);

// The file's members, or an empty map when it is missing or unreadable. Only a regular
// file (or a link to one) of at most kMaxSettingsFileBytes is read; a file that is
// refused or does not hold a settings object is reported once on standard error.
SettingsMap read_settings_file(const std::filesystem::path& file);

// Sets one member and rewrites the whole file. The new text goes to a temporary file
// in the same folder that then replaces the old one, so a failed or interrupted write
// never leaves a truncated settings file behind. Failures are silent.
void write_setting_to_file(const std::filesystem::path& file, std::string_view key, nlohmann::json value);

// Writes go through a temporary file in the same folder: the file's name with this prefix and
// six random characters after it.
std::string settings_temp_prefix(const std::filesystem::path& file);

// Removes the temporary files that writes cut short (a crash, a kill) left next to `file` and,
// when it is a link, next to the file it leads to. Only regular files of this process's user
// that match the temporary name are touched.
void remove_stale_settings_temp_files(const std::filesystem::path& file);

// The stored "captureShortcut" exactly as stored, or the default when it is missing
// or not a JSON string.
std::string capture_shortcut_from(const SettingsMap& settings);

}  // namespace quillo
