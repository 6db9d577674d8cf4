// Which of the framework's own commands a page may send, from which window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo::fw {

struct PermissionEntry {
  std::string command;               // e.g. "plugin:window|close"
  std::vector<std::string> windows;  // exact window labels
  bool local_only = true;            // only pages served from the app origin
};

struct PermissionSet {
  std::vector<PermissionEntry> entries;
};

// Allowed when an entry for the exact command names the calling window's label and the page
// is local (when the entry asks for it). Everything else is refused.
bool is_command_allowed(const PermissionSet& set, std::string_view command, std::string_view window_label,
                        bool is_local);

// The shell facility's open scope: mailto:, tel: and http(s) addresses only.
bool is_shell_open_allowed(std::string_view address);

}  // namespace quillo::fw
