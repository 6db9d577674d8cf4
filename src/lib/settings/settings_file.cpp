#include "settings/settings_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace quillo {
namespace {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes `text` to a fresh temporary file next to `file` and renames it over `file`.
void replace_file(const std::filesystem::path& file, std::string_view text) {
  std::string temp = (file.parent_path() / (settings_temp_prefix(file) + "XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return;
  const bool written = write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
  }
}

}  // namespace

std::optional<std::filesystem::path> settings_file_in(const std::optional<std::filesystem::path>& app_settings_folder) {
  if (!app_settings_folder) return std::nullopt;
  return *app_settings_folder / kSettingsFileName;
}

void write_setting_to_file(const std::filesystem::path& file, std::string_view key, nlohmann::json value) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  SettingsMap settings = read_settings_file(file);
  settings.insert_or_assign(std::string(key), std::move(value));
  replace_file(file, serialize_settings(settings));
}

std::string capture_shortcut_from(const SettingsMap& settings) {
  const auto it = settings.find(std::string(kCaptureShortcutKey));
  if (it != settings.end() && it->second.is_string()) return it->second.get<std::string>();
  return std::string(kDefaultCaptureShortcutText);
}

}  // namespace quillo
