// The framework's launch-at-login and URL-scheme facilities on Windows, over the
// registry interface.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"
#include "registry.hpp"
#include "registry_autostart.hpp"

namespace quillo::windows {

class RegistryAutostart final : public fw::Autostart {
 public:
  RegistryAutostart(Registry& registry, StartupEntry entry);

  fw::Status enable() override;
  fw::Status disable() override;
  fw::Result<bool> is_enabled() override;

 private:
  Registry& registry_;
  StartupEntry entry_;
};

class RegistryUrlSchemeRegistrar final : public fw::UrlSchemeRegistrar {
 public:
  explicit RegistryUrlSchemeRegistrar(Registry& registry);

  // Stops at the first scheme that fails; what was written before stays.
  fw::Status register_schemes(const std::vector<std::string>& schemes,
                              std::string_view app_identifier,
                              std::string_view program_path) override;

 private:
  Registry& registry_;
};

#ifdef _WIN32
// The roaming application-data folder followed by the application identifier.
class WindowsPaths final : public fw::Paths {
 public:
  explicit WindowsPaths(std::string app_identifier);
  [[nodiscard]] fw::Result<std::filesystem::path> app_config_dir() const override;

 private:
  std::string app_identifier_;
};
#endif

}  // namespace quillo::windows
