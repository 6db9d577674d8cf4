// The XDG base-directory variables as the base-directory rules read them: a relative value is
// invalid and ignored, as if the variable were unset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo::linux_platform {

// The value `variable` keeps: a single folder only when absolute, a colon-separated list
// (XDG_DATA_DIRS, XDG_CONFIG_DIRS) with its relative entries left out; nothing when no
// valid value is left.
std::optional<std::string> valid_xdg_value(std::string_view variable, std::string_view value);

// Rewrites this process's environment by that rule before GLib, GTK or WebKit read it, so the
// settings, the autostart entry, the scheme handler, mimeapps.list, the web view's storage
// and the tray icons never land under the working folder. Call before any thread starts.
void drop_relative_xdg_dirs();

}  // namespace quillo::linux_platform
