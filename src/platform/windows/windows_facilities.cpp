/*
 * Adapts the registry functions and the settings folder lookup to the framework's interfaces. Each
 * method passes its stored registry or identifier to the matching function and translates the
 * outcome into the framework's status or result type. The two registry classes hold only a
 * reference to the registry, so it must outlive them.
 */
#include "windows_facilities.hpp"

#include "registry_url_scheme.hpp"
#include "utf16.hpp"
#include "windows_paths.hpp"

namespace quillo::windows {
namespace {

// Only the message crosses over; the numeric code survives just as part of that text.
fw::Status to_status(const Win32Result<void>& result) {
  if (!result) {
    return fw::fail(result.error().message);
  }
  return {};
}

}  // namespace

RegistryAutostart::RegistryAutostart(Registry& registry, StartupEntry entry)
    : registry_(registry), entry_(std::move(entry)) {}

fw::Status RegistryAutostart::enable() { return to_status(enable_startup_entry(registry_, entry_)); }

fw::Status RegistryAutostart::disable() {
  return to_status(disable_startup_entry(registry_, entry_.name));
}

fw::Result<bool> RegistryAutostart::is_enabled() {
  auto enabled = is_startup_entry_enabled(registry_, entry_.name);
  // A failed query stays an error and is not reported as "off".
  if (!enabled) {
    return fw::fail(enabled.error().message);
  }
  return enabled.value();
}

RegistryUrlSchemeRegistrar::RegistryUrlSchemeRegistrar(Registry& registry) : registry_(registry) {}

fw::Status RegistryUrlSchemeRegistrar::register_schemes(const std::vector<std::string>& schemes,
                                                        std::string_view app_identifier,
                                                        std::string_view program_path) {
  // Schemes are registered in list order, and an empty list succeeds without touching the
  // registry.
  for (const auto& scheme : schemes) {
    if (auto done = to_status(register_url_scheme(registry_, scheme, app_identifier, program_path));
        !done) {
      return done;
    }
  }
  return {};
}

#ifdef _WIN32
WindowsPaths::WindowsPaths(std::string app_identifier) : app_identifier_(std::move(app_identifier)) {}

fw::Result<std::filesystem::path> WindowsPaths::app_config_dir() const {
  auto folder = app_settings_folder(app_identifier_);
  if (!folder) {
    return fw::fail(folder.error().message);
  }
  // std::filesystem on Windows takes UTF-16; handing it UTF-8 bytes would mangle
  // folder names outside the ANSI code page.
  const std::u16string wide = utf8_to_utf16(folder.value());
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}
#endif

}  // namespace quillo::windows
