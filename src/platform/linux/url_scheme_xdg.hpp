// URL schemes on Linux desktops: a desktop entry that declares the program as the
// handler of x-scheme-handler/<scheme>, and the user's default for it in
// mimeapps.list, so opening "quillo://..." starts the program with the URL.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

class XdgUrlSchemeRegistrar final : public fw::UrlSchemeRegistrar {
 public:
  // `applications_dir` is normally $XDG_DATA_HOME/applications and `mimeapps_file`
  // $XDG_CONFIG_HOME/mimeapps.list. Without them registration answers an error. A program
  // path that launchers cannot take as written is entered as `launcher_link`, which every
  // registration renews (see launcher_link.hpp).
  XdgUrlSchemeRegistrar(std::optional<std::filesystem::path> applications_dir,
                        std::optional<std::filesystem::path> mimeapps_file, std::string product_name,
                        std::optional<std::filesystem::path> launcher_link = std::nullopt);

  // The current user's folders.
  static XdgUrlSchemeRegistrar for_current_user(std::string product_name);

  // Rewrites the handler entry and the defaults; other lines of mimeapps.list stay.
  fw::Status register_schemes(const std::vector<std::string>& schemes,
                              std::string_view app_identifier,
                              std::string_view program_path) override;

  // The handler entry's file name: the application identifier + ".desktop".
  static std::string desktop_file_name(std::string_view app_identifier);

 private:
  std::optional<std::filesystem::path> applications_dir_;
  std::optional<std::filesystem::path> mimeapps_file_;
  std::string product_name_;
  std::optional<std::filesystem::path> launcher_link_;
};

}  // namespace quillo::linux_platform
