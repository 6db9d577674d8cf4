/*
 * Registers URL schemes by writing two files in turn: a desktop entry whose MimeType line lists
 * the schemes, then mimeapps.list, where each scheme's default becomes that entry's file name.
 * Both steps use one name derived from the application identifier, which ties the default to the
 * entry. The first error ends the run and is returned, and an entry already written stays.
 */
#include "platform/linux/url_scheme_xdg.hpp"

#include "platform/linux/launcher_link.hpp"
#include "platform/linux/xdg_desktop_entry.hpp"

namespace quillo::linux_platform {

XdgUrlSchemeRegistrar::XdgUrlSchemeRegistrar(std::optional<std::filesystem::path> applications_dir,
                                             std::optional<std::filesystem::path> mimeapps_file,
                                             std::string product_name,
                                             std::optional<std::filesystem::path> launcher_link)
    : applications_dir_(std::move(applications_dir)),
      mimeapps_file_(std::move(mimeapps_file)),
      product_name_(std::move(product_name)),
      launcher_link_(std::move(launcher_link)) {}

// A folder that can't be determined is passed on as an empty optional, so the error surfaces in
// register_schemes and not here. No launcher link is given.
XdgUrlSchemeRegistrar XdgUrlSchemeRegistrar::for_current_user(std::string product_name) {
  const auto data = xdg_data_home();
  const auto config = xdg_config_home();
  return {data ? std::optional(*data / "applications") : std::nullopt,
          config ? std::optional(*config / "mimeapps.list") : std::nullopt, std::move(product_name)};
}

std::string XdgUrlSchemeRegistrar::desktop_file_name(std::string_view app_identifier) {
  return std::string(app_identifier) + ".desktop";
}

fw::Status XdgUrlSchemeRegistrar::register_schemes(const std::vector<std::string>& schemes,
                                                   std::string_view app_identifier,
                                                   std::string_view program_path) {
  if (!applications_dir_ || !mimeapps_file_) {
    return fw::fail("the user's data and configuration folders are unknown (HOME is not set)");
  }
  if (program_path.empty()) return fw::fail(kNoProgramPath);
  const auto& applications_dir = *applications_dir_;
  const auto& mimeapps_file = *mimeapps_file_;
  std::string mime_types;
  // Each type ends with its own semicolon: "a" and "b" give
  // "x-scheme-handler/a;x-scheme-handler/b;".
  for (const auto& scheme : schemes) mime_types += "x-scheme-handler/" + scheme + ";";
  // %u hands the URL over as one argument, after the program path.
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + product_name_ +
                            "\nExec=" + exec_program(entry_program_path(program_path, launcher_link_)) +
                            " %u\nMimeType=" + mime_types + "\nNoDisplay=true\nTerminal=false\n";
  const std::string file_name = desktop_file_name(app_identifier);
  // Written before the defaults, so a failure here returns before mimeapps.list names this entry.
  if (auto written = replace_file_contents(applications_dir / file_name, entry); !written) {
    return written;
  }

  auto existing = read_optional_file(mimeapps_file);
  // Going on with empty text after a read error would overwrite the user's other defaults.
  if (!existing) return fw::fail(existing.error());
  std::string mimeapps = existing.value().value_or("");
  for (const auto& scheme : schemes) {
    // Each pass edits the previous one's text, so the file is replaced once, with every scheme in
    // it.
    mimeapps = with_key_file_value(mimeapps, "Default Applications", "x-scheme-handler/" + scheme, file_name);
  }
  return replace_file_contents(mimeapps_file, mimeapps);
}

}  // namespace quillo::linux_platform
