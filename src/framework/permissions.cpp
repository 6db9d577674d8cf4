/*
 * Both checks refuse by default: a command needs a single entry that meets every condition, and an
 * address must fit the pattern.
 */
#include "framework/permissions.hpp"

#include <algorithm>
#include <regex>
#include <string>

namespace quillo::fw {

bool is_command_allowed(const PermissionSet& set, std::string_view command, std::string_view window_label,
                        bool is_local) {
  return std::any_of(set.entries.begin(), set.entries.end(), [&](const PermissionEntry& entry) {
    if (entry.command != command) return false;
    if (entry.local_only && !is_local) return false;
    return std::find(entry.windows.begin(), entry.windows.end(), window_label) != entry.windows.end();
  });
}

bool is_shell_open_allowed(std::string_view address) {
  // ECMAScript's \w is ASCII-only, as the scope intends.
  static const std::regex kScope(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(address.begin(), address.end(), kScope);
}

}  // namespace quillo::fw
