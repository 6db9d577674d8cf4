/*
 * Gathers the constants, the main window's settings, the permissions, the icon and the client
 * files into one AppContext. The file table comes in as an argument and is moved through to the
 * result, so embedded_files can be called apart from the building, which may run on its own
 * thread.
 */
#include "application_context.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "embedded_data.hpp"

namespace quillo::context {

fw::WindowConfig main_window_config() {
  fw::WindowConfig config;
  // permission_set grants commands by this label, so renaming it here alone would leave the window
  // without them.
  config.label = "main";
  config.url = "index.html";
  config.title = std::string(kProductName);
  config.create_at_start = true;
  config.inner_size = {1280, 832};
  config.min_inner_size = fw::LogicalSize{1024, 700};
  config.center = true;
  config.decorations = false;
  config.transparent = true;
  config.webview_transparent = true;
  config.shadow = true;
  config.drag_drop = true;
  return config;
}

fw::AppContext build_application_context(fw::EmbeddedFiles files) {
  fw::AppContext context;
  context.product_name = std::string(kProductName);
  context.version = std::string(kVersion);
  context.identifier = std::string(kIdentifier);
  context.windows = {main_window_config()};
  context.url_schemes = {std::string(kUrlScheme)};
  const std::span<const std::uint8_t> icon = embedded_default_icon_rgba();
  // 32 x 32 pixels of 4 bytes make 4096. With any other size, including the empty span of a build
  // without an icon, default_window_icon stays unset.
  if (icon.size() == std::size_t{32} * 32 * 4) {
    context.default_window_icon = fw::IconImage{32, 32, std::vector<std::uint8_t>(icon.begin(), icon.end())};
  }
  context.package = {std::string(kProductName), std::string(kVersion), std::string(kDescription),
                     std::string(kPackageName)};
  context.permissions = permission_set();
  context.files = std::move(files);
  return context;
}

fw::AppContext build_context_thread(fw::EmbeddedFiles files) { return build_application_context(std::move(files)); }

fw::EmbeddedFiles embedded_files() { return fw::EmbeddedFiles(embedded_file_table()); }

}  // namespace quillo::context
