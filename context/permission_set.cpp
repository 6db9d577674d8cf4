/*
 * Turns a compact table of command names, grouped by plugin prefix, into the flat list of entries
 * that the bridge checks "plugin:" commands against. permission_set joins each prefix with each of
 * its names and gives every entry the same two window labels. A framework command that is absent
 * from the table gets no entry. The host's own commands are not listed, since the bridge passes
 * them on without consulting this set.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "application_context.hpp"

namespace quillo::context {
namespace {

// One plugin's granted commands. The prefix carries its closing "|", because it is joined to the
// name with nothing in between. Both members view string literals, which live as long as the
// program.
struct Group {
  std::string_view prefix;
  std::vector<std::string_view> commands;
};

// The framework's default sets for application, event, image, menu, path, resources, tray,
// web-view and window queries, plus the few changing window commands, the message dialog,
// shell open and the current deep link. The dialog message command is granted twice (once
// by the default dialog set, once explicitly), as the decision lists it.
const std::array<Group, 13> kGranted{{
    {"plugin:app|",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
      "version", "framework_version"}},
    {"plugin:deep-link|", {"get_current"}},
    {"plugin:dialog|", {"message"}},
    {"plugin:dialog|", {"message"}},
    {"plugin:event|", {"emit", "emit_to", "listen", "unlisten"}},
    {"plugin:image|", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"plugin:menu|",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"plugin:path|",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"plugin:resources|", {"close"}},
    {"plugin:shell|", {"open"}},
    {"plugin:tray|",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"plugin:webview|", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"plugin:window|",
     {"activity_name",
      "available_monitors",
      "close",
      "current_monitor",
      "cursor_position",
      "get_all_windows",
      "hide",
      "inner_position",
      "inner_size",
      "internal_toggle_maximize",
      "is_always_on_top",
      "is_closable",
      "is_decorated",
      "is_enabled",
      "is_focused",
      "is_fullscreen",
      "is_maximizable",
      "is_maximized",
      "is_minimizable",
      "is_minimized",
      "is_resizable",
      "is_visible",
      "minimize",
      "monitor_from_point",
      "outer_position",
      "outer_size",
      "primary_monitor",
      "scale_factor",
      "scene_identifier",
      "set_fullscreen",
      "start_dragging",
      "theme",
      "title",
      "toggle_maximize"}},
}};

}  // namespace

fw::PermissionSet permission_set() {
  fw::PermissionSet set;
  // The table's size is fixed at 13, so adding a group means raising that number too, or the build
  // fails. Entries follow table order and are not merged, so the repeated dialog group yields two
  // equal entries.
  for (const Group& group : kGranted) {
    for (std::string_view command : group.commands) {
      // For example, "plugin:event|" and "emit" become "plugin:event|emit". The labels apply to
      // every command alike: a window with a new label needs adding here before it can use any of
      // them, and a command meant for one window only would need a different table layout.
      set.entries.push_back({std::string(group.prefix) + std::string(command), {"capture", "main"}, true});
    }
  }
  return set;
}

}  // namespace quillo::context
