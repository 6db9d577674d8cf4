// Desktop Entry files (and mimeapps.list, which shares their key-file format): the
// building blocks the autostart entry and the URL-scheme handler entry are written with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/result.hpp"

namespace quillo::linux_platform {

// The user's configuration and data folders: $XDG_CONFIG_HOME or ~/.config, and
// $XDG_DATA_HOME or ~/.local/share (a relative value is ignored, as the base
// directory rules say).
std::optional<std::filesystem::path> xdg_config_home();
std::optional<std::filesystem::path> xdg_data_home();

inline constexpr const char* kNoProgramPath = "the program file could not be found";

// The path of the running program (/proc/self/exe).
fw::Result<std::string> running_program_path();

// A program path as the first word of an Exec value, after the Desktop Entry rules: bare
// when it holds no reserved character, else double-quoted with '"', '`', '$' and '\'
// escaped; "%" doubled either way; then escaped as a string value of the key file. Any
// path (blanks, quotes, "$", backslashes, line breaks) reaches exec intact.
std::string exec_program(std::string_view path);

// The value of `key` in `[group]` of a key file, as written (not unescaped).
std::optional<std::string> key_file_value(std::string_view text, std::string_view group,
                                          std::string_view key);

// The key-file text with `key=value` set in `[group]`: an existing line of that key
// is replaced, otherwise the line is added at the end of the group, and the group
// is added when missing. Every other line stays as it was.
std::string with_key_file_value(std::string_view text, std::string_view group,
                                std::string_view key, std::string_view value);

// Writes the whole file through a temporary file in the same folder that then
// replaces it, creating missing folders, so readers never see half a file. A
// symbolic link is written through, not replaced.
fw::Status replace_file_contents(const std::filesystem::path& file, std::string_view text);

// The file's text; none when it does not exist; an error when it cannot be read.
fw::Result<std::optional<std::string>> read_optional_file(const std::filesystem::path& file);

// The display text of a system error code: the system's message and the code.
std::string os_error_text(const std::error_code& error);

}  // namespace quillo::linux_platform
