// Launch at login on Linux desktops: an XDG autostart entry named after the product
// in the user's autostart folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

class XdgAutostart final : public fw::Autostart {
 public:
  // `autostart_dir` is normally $XDG_CONFIG_HOME/autostart. Without a folder or a
  // program path every operation answers an error. A program path that launchers cannot take
  // as written is entered as `launcher_link` (see launcher_link.hpp).
  XdgAutostart(std::optional<std::filesystem::path> autostart_dir, std::string product_name,
               std::string program_path, std::optional<std::filesystem::path> launcher_link = std::nullopt);

  // The current user's autostart folder and the running program.
  static XdgAutostart for_current_user(std::string product_name);

  // Writes the entry, replacing one that is there (also one the desktop hid).
  fw::Status enable() override;
  // Removes the entry; a missing entry is a not-found error.
  fw::Status disable() override;
  // On when the entry exists and is marked neither Hidden=true nor
  // X-GNOME-Autostart-enabled=false.
  fw::Result<bool> is_enabled() override;

  [[nodiscard]] const std::optional<std::filesystem::path>& entry_file() const { return entry_file_; }

 private:
  std::optional<std::filesystem::path> entry_file_;
  std::string product_name_;
  std::string program_path_;
  std::optional<std::filesystem::path> launcher_link_;
};

}  // namespace quillo::linux_platform
