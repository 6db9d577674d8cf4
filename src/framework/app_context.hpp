// The fixed description of the application that the framework is built from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/embedded_files.hpp"
#include "framework/geometry.hpp"
#include "framework/permissions.hpp"
#include "framework/window.hpp"

namespace quillo::fw {

struct PackageInfo {
  std::string name;
  std::string version;
  std::string description;
  std::string package_name;
};

struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;                // reverse-domain; names folders and system objects
  std::vector<WindowConfig> windows;     // configured windows
  std::vector<std::string> url_schemes;  // deep-link schemes of the desktop
  std::optional<IconImage> default_window_icon;
  PackageInfo package;
  PermissionSet permissions;
  EmbeddedFiles files;
};

}  // namespace quillo::fw
