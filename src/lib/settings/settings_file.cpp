#include "settings/settings_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <utility>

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

// The file a save replaces: `file`, or the end of its chain of symbolic links, so that a
// linked settings file (dotfile managers keep them so) stays linked. Nothing for a loop.
std::optional<std::filesystem::path> link_target(std::filesystem::path file) {
  constexpr int kMaxLinks = 40;  // the system's own limit when it follows links
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return file;
    std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) return std::nullopt;
    file = next.is_absolute() ? std::move(next) : file.parent_path() / next;
  }
  return std::nullopt;
}

// Writes `text` to a fresh temporary file next to the file that `path` names (through its
// links) and renames it over that file.
void replace_file(const std::filesystem::path& path, std::string_view text) {
  const std::optional<std::filesystem::path> target = link_target(path);
  if (!target) return;
  const std::filesystem::path& file = *target;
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
