/*
 * Filters the XDG folder variables down to their absolute paths and writes the result back into
 * the process environment. The filter itself only computes a value; the rewrite applies it to each
 * variable in the two tables.
 */
#include "xdg_environment.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quillo::linux_platform {
namespace {

constexpr std::array<const char*, 5> kFolderVariables = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                         "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};
constexpr std::array<const char*, 2> kListVariables = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};

bool is_list_variable(std::string_view variable) {
  return std::ranges::any_of(kListVariables, [variable](const char* list) { return variable == list; });
}

}  // namespace

// A variable outside the list table is treated as a single folder, so a colon in it has no special
// meaning.
std::optional<std::string> valid_xdg_value(std::string_view variable, std::string_view value) {
  if (!is_list_variable(variable)) {
    if (value.starts_with('/')) return std::string(value);
    return std::nullopt;
  }
  std::string kept;
  while (true) {
    const auto colon = value.find(':');
    const std::string_view entry = value.substr(0, colon);
    // Empty entries fail this test too: "rel:/usr/share::/opt" becomes "/usr/share:/opt".
    if (entry.starts_with('/')) {
      if (!kept.empty()) kept += ':';
      kept += entry;
    }
    if (colon == std::string_view::npos) break;
    value.remove_prefix(colon + 1);
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

void drop_relative_xdg_dirs() {
  auto apply = [](const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return;
    const std::optional<std::string> valid = valid_xdg_value(variable, value);
    if (!valid) {
      ::unsetenv(variable);
    } else if (*valid != value) {
      ::setenv(variable, valid->c_str(), 1);
    }
  };
  for (const char* variable : kFolderVariables) apply(variable);
  for (const char* variable : kListVariables) apply(variable);
}

}  // namespace quillo::linux_platform
