// The program path that desktop entries name. Launchers differ in how much of the Desktop
// Entry quoting they follow (xdg-open's generic mode splits at blanks, dex expands "$" and
// backticks, a "%" trips gio), so an entry names the program by a path that needs none: the
// program's own path when it is plain, else a link at a plain path that points at it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillo::linux_platform {

// Whether every launcher takes the path as written: letters, digits, "/._-+,@=:" and bytes of
// non-ASCII characters only.
bool is_plain_path(std::string_view path);

// The path to write into an entry for `program_path`: the program's own path when it is plain
// or no link is given; else `link`, made or renewed here to point at the program, when its
// own path is plain; the program's own path when the link cannot be made.
std::string entry_program_path(std::string_view program_path, const std::optional<std::filesystem::path>& link);

// Where the link lives for the current user: the data folder, then the application identifier.
std::optional<std::filesystem::path> launcher_link_for(const std::optional<std::filesystem::path>& data_home,
                                                       std::string_view app_identifier);

}  // namespace quillo::linux_platform
