/*
 * Registers a URL scheme by writing text values under three keys: the scheme's own, its
 * DefaultIcon and its shell\open\command. Each step creates its key and fills it, and the first
 * failure is returned with the earlier values left in place. The open command comes last, so a
 * failure in an earlier step leaves it untouched.
 */
#include "registry_url_scheme.hpp"

namespace quillo::windows {
namespace {

Win32Result<void> write_text_values(
    Registry& registry, const std::string& path,
    std::initializer_list<std::pair<std::string_view, std::string>> values) {
  auto key = registry.create_key(path);
  if (!key) {
    return key.error();
  }
  for (const auto& [name, text] : values) {
    if (auto written = key.value()->set_value(name, RegistryValue::text(text)); !written) {
      return written;
    }
  }
  return {};
}

}  // namespace

std::string scheme_key_path(std::string_view scheme) {
  return std::string(R"(Software\Classes\)") + std::string(scheme);
}

std::string scheme_open_command(std::string_view program_path) {
  // The raw literal starts with the path's closing quote: C:\q\app.exe gives "C:\q\app.exe" "%1",
  // where Windows puts the URL in place of %1.
  return '"' + std::string(program_path) + R"(" "%1")";
}

Win32Result<void> register_url_scheme(Registry& registry, std::string_view scheme,
                                         std::string_view app_identifier,
                                         std::string_view program_path) {
  const std::string key = scheme_key_path(scheme);
  if (auto done = write_text_values(
          registry, key,
          {{"", "URL:" + std::string(app_identifier) + " protocol"}, {"URL Protocol", ""}});
      !done) {
    return done;
  }
  if (auto done = write_text_values(registry, key + R"(\DefaultIcon)",
                                    {{"", std::string(program_path) + ",0"}});
      !done) {
    return done;
  }
  return write_text_values(registry, key + R"(\shell\open\command)",
                           {{"", scheme_open_command(program_path)}});
}

}  // namespace quillo::windows
