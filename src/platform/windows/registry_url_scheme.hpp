// URL-scheme registration for the current user: the keys under Software\Classes that
// make Windows start the program with a scheme URL as its only argument.
#pragma once

#include <string>
#include <string_view>

#include "registry.hpp"

namespace quillo::windows {

// "Software\Classes\" followed by the scheme.
std::string scheme_key_path(std::string_view scheme);

// The open command: the program path in double quotes, one space, then "%1" in
// double quotes. Quoting "%1" keeps a URL with blanks one argument; the host takes
// no options, so a URL that looks like one is never read as such.
std::string scheme_open_command(std::string_view program_path);

// Creates the missing keys and overwrites the values: the display text
// "URL:<identifier> protocol", the empty "URL Protocol" marker, the DefaultIcon
// "<path>,0" and the open command.
Win32Result<void> register_url_scheme(Registry& registry, std::string_view scheme,
                                         std::string_view app_identifier,
                                         std::string_view program_path);

}  // namespace quillo::windows
